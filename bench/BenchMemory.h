#pragma once
// The process's resident memory, for the benchmarks' memory figures.
#include <malloc.h>

#include <cstdio>

namespace bench {

// Resident set size in MiB, after handing freed heap memory back to the system.
inline double residentMiB() {
    malloc_trim(0);
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

}  // namespace bench

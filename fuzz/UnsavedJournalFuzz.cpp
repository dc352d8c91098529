// The unsaved-changes file read from any bytes: the journal finds its newest
// good slot, and every line of it, and every line of the input itself, is
// read back as a change record. Nothing may crash or read out of bounds.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/base/Log.h"
#include "host/ChangeRecord.h"
#include "host/UnsavedJournal.h"

namespace {

// One scratch file for the run, removed at its end.
struct ScratchFile {
    std::string path;
    ScratchFile() {
        char name[] = "/tmp/quiz-unsaved-fuzz-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd >= 0) ::close(fd);
        path = name;
    }
    ~ScratchFile() { ::unlink(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFile scratch;
    const std::string& path = scratch.path;
    engine::setLogSink([](const std::string&, const std::string&) {});
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    {
        host::UnsavedJournal journal(path);
        for (const std::string& line : journal.recovered()) {
            const size_t space = line.find(' ');
            if (space != std::string::npos) host::ChangeRecord::parse(line.substr(space + 1));
        }
    }
    std::istringstream lines(bytes);
    for (std::string line; std::getline(lines, line);) host::ChangeRecord::parse(line);
    engine::setLogSink(nullptr);
    return 0;
}

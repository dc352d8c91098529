// baked-compare: checks that a freshly baked folder matches the committed
// assets (see BakedCompare.h for the tolerance on images).
//
//   baked-compare <baked folder> <asset folder>
#include <cstdio>

#include "BakedCompare.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: baked-compare <baked folder> <asset folder>\n");
        return 2;
    }
    size_t files = 0;
    const auto problems = baker::compareBakedFolders(argv[1], argv[2], files);
    if (files == 0) {
        std::fprintf(stderr, "baked-compare: the baker produced no files\n");
        return 1;
    }
    if (!problems.empty()) {
        std::fprintf(stderr, "The committed assets are not what the baker makes; re-bake with "
                             "'asset-baker --out assets':\n");
        for (const auto& p : problems) std::fprintf(stderr, "  %s\n", p.c_str());
        return 1;
    }
    std::printf("baked-compare: all %zu baked files match the committed assets\n", files);
    return 0;
}

/*
 * renderSvg has rsvg-convert write a PNG into a scratch folder, reads it back with stb_image and
 * copies the RGBA bytes to the caller. The folder is made on first use and shared by later calls,
 * with a counter keeping the PNG names apart. The counter and the stylesheet are shared too, so
 * calls must come one at a time. The output image is changed only after the checks pass.
 */
#include "SvgRender.h"

#include <spawn.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

extern char** environ;

namespace baker {

namespace {

namespace fs = std::filesystem;

// A scratch folder of this process, removed at exit.
const fs::path& scratchFolder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "asset-baker-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern then holds the real name. An empty path
        // marks failure, and later calls get it as well.
        if (!mkdtemp(pattern.data())) return fs::path();
        return fs::path(pattern);
    }();
    // Constructed after folder, so it is destroyed first and can still read the path at exit.
    static const struct Cleaner {
        ~Cleaner() {
            std::error_code ec;
            if (!folder.empty()) fs::remove_all(folder, ec);
        }
    } cleaner;
    return folder;
}

int run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers borrow from args, which must stay unchanged until the spawn.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A child ended by a signal has no exit status and is reported as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool renderSvg(const std::string& svgPath, int width, int height, const std::string& color, Image& out) {
    const fs::path& scratch = scratchFolder();
    if (scratch.empty()) {
        std::fprintf(stderr, "asset-baker: cannot make a scratch folder\n");
        return false;
    }
    if (!fs::is_regular_file(svgPath)) {
        std::fprintf(stderr, "asset-baker: %s: no such SVG file\n", svgPath.c_str());
        return false;
    }
    static int counter = 0;
    const std::string png = (scratch / ("render-" + std::to_string(++counter) + ".png")).string();
    std::vector<std::string> args = {"rsvg-convert", "-w", std::to_string(width), "-h", std::to_string(height)};
    if (!color.empty()) {
        const std::string css = (scratch / "color.css").string();
        // The temporary stream closes at the end of this statement, so the stylesheet is on disk
        // before the tool starts.
        std::ofstream(css, std::ios::trunc) << "svg { color: " << color << "; }\n";
        args.insert(args.end(), {"-s", css});
    }
    args.insert(args.end(), {"-o", png, svgPath});
    const int status = run(args);
    if (status != 0) {
        std::fprintf(stderr, "asset-baker: rsvg-convert %s failed (%d); it comes with librsvg2-bin\n",
                     svgPath.c_str(), status);
        return false;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4);
    std::error_code ec;
    fs::remove(png, ec);
    if (!pixels || w != width || h != height) {
        std::fprintf(stderr, "asset-baker: %s: rsvg-convert wrote no %d x %d image\n", svgPath.c_str(), width,
                     height);
        stbi_image_free(pixels);
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace baker

/*
 * Builds small asset trees on disk for tests that need real files. The constructor makes an empty
 * root, the write methods put files below it, creating parent folders first, and the destructor
 * deletes the whole tree. A failed write is reported as a non-fatal test failure, so the test goes
 * on.
 */
#include "tests/harness/TempAssets.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <vector>

namespace harness {

namespace fs = std::filesystem;

TempAssets::TempAssets() {
    static std::atomic<int> counter{0};
    // The process id separates test processes running at once, the counter separates objects
    // within one process.
    root_ = fs::temp_directory_path() /
            ("quiz-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A dead process with the same id may have left this folder behind.
    fs::remove_all(root_);
    fs::create_directories(root_);
}

TempAssets::~TempAssets() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    fs::remove_all(root_, ec);
}

void TempAssets::write(const std::string& relative, const std::string& text) const {
    const fs::path file = root_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) ADD_FAILURE() << "TempAssets: cannot write " << file;
}

void TempAssets::writePng(const std::string& relative, int width, int height) const {
    const fs::path file = root_ / relative;
    fs::create_directories(file.parent_path());
    // Four bytes per pixel, all 255: white with full alpha.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
    if (stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4) == 0)
        ADD_FAILURE() << "TempAssets: cannot write " << file;
}

// The frame covers the whole picture: side 8 gives an 8 x 8 PNG and the frame {{0,0},{8,8}}.
void TempAssets::writeSquareAtlas(const std::string& base, const std::string& frameName, int side) const {
    writePng(base + ".png", side, side);
    const std::string s = std::to_string(side);
    write(base + ".plist",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>"
          "<key>" + frameName + "</key><dict><key>frame</key><string>{{0,0},{" + s + "," + s +
          "}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
          "<key>sourceSize</key><string>{" + s + "," + s + "}</string></dict>"
          "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>\n");
}

}  // namespace harness

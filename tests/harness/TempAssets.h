#pragma once
// A throw-away asset folder for one test: files are written under a fresh
// temporary directory that is removed again with the object.
#include <filesystem>
#include <string>

namespace harness {

class TempAssets {
public:
    TempAssets();
    ~TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::string path(const std::string& relative) const { return (root_ / relative).string(); }

    // Writes `text` to `relative`, making the folders on the way.
    void write(const std::string& relative, const std::string& text) const;
    // A white, opaque PNG of w x h pixels.
    void writePng(const std::string& relative, int width, int height) const;
    // An atlas "<base>.plist" + "<base>.png" holding one white square frame
    // `frameName` of side `side` pixels.
    void writeSquareAtlas(const std::string& base, const std::string& frameName, int side = 8) const;

private:
    std::filesystem::path root_;
};

}  // namespace harness

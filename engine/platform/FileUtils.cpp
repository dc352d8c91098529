#include "engine/platform/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

FileUtils& FileUtils::instance() {
    static FileUtils* f = new FileUtils();
    return *f;
}

void FileUtils::setAssetRoot(const std::string& root) { root_ = root; }

void FileUtils::addSearchPath(const std::string& path) { searchPaths_.push_back(path); }

void FileUtils::clearSearchPaths() { searchPaths_.clear(); }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    std::error_code ec;
    fs::path p(name);
    if (p.is_absolute()) return fs::is_regular_file(p, ec) ? name : "";
    if (!root_.empty()) {
        fs::path full = fs::path(root_) / p;
        if (fs::is_regular_file(full, ec)) return full.string();
    }
    for (const auto& s : searchPaths_) {
        fs::path full = fs::path(s) / p;
        if (fs::is_regular_file(full, ec)) return full.string();
    }
    if (root_.empty() && searchPaths_.empty() && fs::is_regular_file(p, ec)) return name;
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::optional<std::string> FileUtils::stringFromFile(const std::string& name) const {
    std::string full = fullPathForFilename(name);
    if (full.empty()) return std::nullopt;
    std::error_code ec;
    const auto size = fs::file_size(full, ec);
    if (!ec && size > kMaxFileSize) {
        log("file %s: %llu bytes, more than the %zu a file read whole may have; not read", full.c_str(),
            static_cast<unsigned long long>(size), kMaxFileSize);
        return std::nullopt;
    }
    std::ifstream in(full, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // One read of the whole file into a string of its size (the size as the open file has it).
    const std::streamoff length = in.tellg();
    if (length < 0 || static_cast<std::uintmax_t>(length) > kMaxFileSize) return std::nullopt;
    std::string text(static_cast<size_t>(length), '\0');
    in.seekg(0);
    if (length > 0 && !in.read(text.data(), length)) return std::nullopt;
    return text;
}

std::optional<std::vector<uint8_t>> FileUtils::dataFromFile(const std::string& name) const {
    auto s = stringFromFile(name);
    if (!s) return std::nullopt;
    return std::vector<uint8_t>(s->begin(), s->end());
}

}  // namespace engine

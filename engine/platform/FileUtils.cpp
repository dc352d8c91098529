#include "engine/platform/FileUtils.h"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/platform/AssetSource.h"

namespace engine {

namespace fs = std::filesystem;

FileUtils& FileUtils::instance() {
    static FileUtils* f = new FileUtils();
    return *f;
}

void FileUtils::setAssetRoot(const std::string& root) {
    root_ = root;
    forget();
}

void FileUtils::setAssetSource(std::shared_ptr<const AssetSource> source) {
    source_ = std::move(source);
    forget();
}

void FileUtils::addSearchPath(const std::string& path) {
    searchPaths_.push_back(path);
    forget();
}

void FileUtils::clearSearchPaths() {
    searchPaths_.clear();
    forget();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (auto it = found_.find(name); it != found_.end()) return it->second;
    std::string full = lookUp(name);
    // Bounded: a program naming endless distinct files (a fuzzer) starts over.
    if (found_.size() >= kMaxRemembered) forget();
    if (!full.empty()) found_.emplace(name, full);
    return full;
}

std::string FileUtils::lookUp(const std::string& name) const {
    std::error_code ec;
    fs::path p(name);
    if (source_ && source_->owns(name)) return source_->has(source_->relativeName(name)) ? name : "";
    if (p.is_absolute()) return fs::is_regular_file(p, ec) ? name : "";
    if (source_ && source_->has(name)) return source_->fullName(name);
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
    if (source_ && source_->owns(full)) {
        auto bytes = source_->read(source_->relativeName(full));
        if (bytes && bytes->size() > kMaxFileSize) {
            log("file %s: %zu bytes, more than the %zu a file read whole may have; not read", full.c_str(),
                bytes->size(), kMaxFileSize);
            return std::nullopt;
        }
        return bytes;
    }
    const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Remembered but gone (or moved behind another search path): look again once.
        if (found_.erase(name) == 0) return std::nullopt;
        ++generation_;
        return stringFromFile(name);
    }
    // One read of the whole file into a string of its size (the size as the open file has it).
    std::optional<std::string> text;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        const auto size = static_cast<std::uintmax_t>(st.st_size);
        if (size > kMaxFileSize) {
            log("file %s: %llu bytes, more than the %zu a file read whole may have; not read", full.c_str(),
                static_cast<unsigned long long>(size), kMaxFileSize);
        } else {
            std::string bytes(static_cast<size_t>(size), '\0');
            size_t done = 0;
            while (done < bytes.size()) {
                const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
            if (done == bytes.size()) text = std::move(bytes);
        }
    }
    ::close(fd);
    return text;
}

std::optional<std::vector<uint8_t>> FileUtils::dataFromFile(const std::string& name) const {
    auto s = stringFromFile(name);
    if (!s) return std::nullopt;
    return std::vector<uint8_t>(s->begin(), s->end());
}

}  // namespace engine

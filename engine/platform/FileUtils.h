#pragma once
// File access for assets. Relative names resolve against the search paths
// (the asset root first); absolute names are used as they are.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    // The asset root is the first search path.
    void setAssetRoot(const std::string& root);
    const std::string& assetRoot() const { return root_; }
    void addSearchPath(const std::string& path);
    void clearSearchPaths();  // keeps the root

    // The full path of an existing file, or "" when none is found.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // Files larger than this (64 MiB) are refused (logged) instead of read whole.
    static constexpr size_t kMaxFileSize = size_t{64} << 20;
    // Whole file; nullopt when it cannot be read or is too large.
    std::optional<std::string> stringFromFile(const std::string& name) const;
    std::optional<std::vector<uint8_t>> dataFromFile(const std::string& name) const;

    // Writable folder for the application's own files (settings database).
    const std::string& writablePath() const { return writable_; }
    void setWritablePath(const std::string& p) { writable_ = p; }

private:
    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string writable_;
};

}  // namespace engine

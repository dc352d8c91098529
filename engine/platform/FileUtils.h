#pragma once
// File access for assets. Relative names resolve against the search paths
// (the asset root first); absolute names are used as they are.
//
// A name once found is remembered with its full path, so a screen that names
// the same font or atlas a hundred times asks the file system once. Changing
// the root or the search paths forgets every name; so does a read that finds
// a remembered file gone (it is looked for again), and purgeCachedEntries()
// for whoever changes asset files under a running game.
//
// Reads are safe from any thread (the texture loader reads while the frame
// loop does): the remembered names sit behind a reader-writer lock, and a
// name found once costs a shared lock and a look-up. Setting the root, the
// search paths and the writable path happens at start-up and between tests,
// on the frame-loop thread, while no other thread reads.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetSource;

class FileUtils {
public:
    static FileUtils& instance();

    // The asset root is the first search path. A relative root is made
    // absolute here, against the working folder of the moment, so full paths
    // handed on (to the texture thread, say) stay full paths.
    void setAssetRoot(const std::string& root);
    const std::string& assetRoot() const { return root_; }
    // Packaged assets (engine/platform/AssetSource.h): looked in before the
    // folders; null takes it away. Full names it gives are read through it.
    void setAssetSource(std::shared_ptr<const AssetSource> source);
    void addSearchPath(const std::string& path);  // made absolute as the root is
    void clearSearchPaths();  // keeps the root

    // The full path of an existing file, or "" when none is found.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // Forgets every name found so far.
    void purgeCachedEntries() const { forget(); }
    // Moves on each time the names found so far are forgotten: whoever keeps
    // something by a name's resolution keeps it for one generation.
    uint64_t generation() const { return generation_.load(std::memory_order_acquire); }
    static constexpr size_t kMaxRemembered = 4096;
    // Files larger than this (64 MiB) are refused (logged) instead of read whole.
    static constexpr size_t kMaxFileSize = size_t{64} << 20;
    // Whole file; nullopt when it cannot be read or is too large.
    std::optional<std::string> stringFromFile(const std::string& name) const;
    std::optional<std::vector<uint8_t>> dataFromFile(const std::string& name) const;

    // Writable folder for the application's own files (settings database).
    const std::string& writablePath() const { return writable_; }
    void setWritablePath(const std::string& p) { writable_ = p; }

private:
    std::string lookUp(const std::string& name) const;  // under at least a shared lock
    void forget() const;
    // Forgets `name` if it still resolves to `full`; false when it did not.
    bool forgetGone(const std::string& name, const std::string& full) const;

    mutable std::shared_mutex mutex_;  // guards found_, root_, source_ and searchPaths_
    mutable std::unordered_map<std::string, std::string> found_;  // name -> full path, for names found
    mutable std::atomic<uint64_t> generation_{0};
    std::string root_;
    std::shared_ptr<const AssetSource> source_;
    std::vector<std::string> searchPaths_;
    std::string writable_;
};

}  // namespace engine

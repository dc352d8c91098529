/*
 * Turns asset names into full paths and reads whole files, from a packaged source or from folders.
 * A read first resolves its name through the remembered paths or a fresh search, then goes to the
 * source if that owns the result, else to the file system. The remembered names and the paths they
 * came from share one lock, and each change that drops names also moves a generation counter on.
 * That counter lets a search that overlapped such a change notice that its answer may be stale.
 */
#include "engine/platform/FileUtils.h"

#include <cerrno>
#include <filesystem>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/platform/AssetSource.h"

namespace engine {

namespace fs = std::filesystem;

FileUtils& FileUtils::instance() {
    // Allocated once and never deleted, so code still running while the process exits can use it.
    static FileUtils* f = new FileUtils();
    return *f;
}

namespace {

// A folder as an absolute path; "" stays "" (no root: names are used as given).
std::string absoluteFolder(const std::string& folder) {
    if (folder.empty()) return folder;
    // The folder need not exist. With /data as the working folder, "game/../assets" becomes
    // "/data/assets"; if the working folder cannot be had, the name is kept as given.
    std::error_code ec;
    fs::path full = fs::absolute(folder, ec);
    return ec ? folder : full.lexically_normal().string();
}

}  // namespace

void FileUtils::setAssetRoot(const std::string& root) {
    std::string full = absoluteFolder(root);
    std::unique_lock lock(mutex_);
    root_ = std::move(full);
    found_.clear();
    // Moved on under the same exclusive lock as the change itself, so a search sees either the old
    // paths with the old number or the new paths with the new one.
    generation_.fetch_add(1, std::memory_order_acq_rel);
}

void FileUtils::setAssetSource(std::shared_ptr<const AssetSource> source) {
    std::unique_lock lock(mutex_);
    source_ = std::move(source);
    found_.clear();
    generation_.fetch_add(1, std::memory_order_acq_rel);
}

void FileUtils::addSearchPath(const std::string& path) {
    std::string full = absoluteFolder(path);
    std::unique_lock lock(mutex_);
    searchPaths_.push_back(std::move(full));
    found_.clear();
    generation_.fetch_add(1, std::memory_order_acq_rel);
}

void FileUtils::clearSearchPaths() {
    std::unique_lock lock(mutex_);
    searchPaths_.clear();
    found_.clear();
    generation_.fetch_add(1, std::memory_order_acq_rel);
}

void FileUtils::forget() const {
    std::unique_lock lock(mutex_);
    found_.clear();
    generation_.fetch_add(1, std::memory_order_acq_rel);
}

// Drops one remembered name after its file failed to open. Comparing the path protects a newer
// entry: if another thread has meanwhile found the name elsewhere, that answer stays and the
// result is false.
bool FileUtils::forgetGone(const std::string& name, const std::string& full) const {
    std::unique_lock lock(mutex_);
    auto it = found_.find(name);
    if (it == found_.end() || it->second != full) return false;
    found_.erase(it);
    generation_.fetch_add(1, std::memory_order_acq_rel);
    return true;
}

// Searches under the shared lock, so several threads can resolve names at once, then takes the
// exclusive lock to remember the result. Between the two locks anything may change: a search begun
// in generation 5 that finds 6 afterwards returns its path but does not store it.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    std::string full;
    uint64_t lookedUpIn = 0;
    {
        std::shared_lock lock(mutex_);
        if (auto it = found_.find(name); it != found_.end()) return it->second;
        lookedUpIn = generation_.load(std::memory_order_acquire);
        full = lookUp(name);
    }
    // Misses are not remembered, so a file that appears later is found without purging.
    if (full.empty()) return full;
    std::unique_lock lock(mutex_);
    // Forgotten meanwhile (the paths changed, a file went): the answer is not kept.
    if (generation_.load(std::memory_order_acquire) != lookedUpIn) return full;
    // Bounded: a program naming endless distinct files (a fuzzer) starts over.
    if (found_.size() >= kMaxRemembered) {
        found_.clear();
        generation_.fetch_add(1, std::memory_order_acq_rel);
    }
    // Two threads may have searched for the same name at once; emplace keeps the entry that came
    // first.
    found_.emplace(name, full);
    return full;
}

// The order decides which file wins: packaged source, asset root, then search paths in the order
// they were added. The error code overload makes an unreadable path count as not found instead of
// throwing.
std::string FileUtils::lookUp(const std::string& name) const {
    std::error_code ec;
    fs::path p(name);
    // A name carrying the source's prefix is settled by the source alone. It looks like an
    // absolute path, so this test has to come before the one for absolute names.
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
    // The working folder counts only when neither a root nor a search path is set.
    if (root_.empty() && searchPaths_.empty() && fs::is_regular_file(p, ec)) return name;
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::optional<std::string> FileUtils::stringFromFile(const std::string& name) const {
    std::string full = fullPathForFilename(name);
    if (full.empty()) return std::nullopt;
    // The copied shared_ptr keeps the source alive during the read, which runs without the lock so
    // that a slow file does not hold up others.
    std::shared_ptr<const AssetSource> source;
    {
        std::shared_lock lock(mutex_);
        source = source_;
    }
    if (source && source->owns(full)) {
        auto bytes = source->read(source->relativeName(full));
        // The size is known only after the source has read the file, so the limit is applied to
        // the result; files in folders are measured before reading.
        if (bytes && bytes->size() > kMaxFileSize) {
            log("file %s: %zu bytes, more than the %zu a file read whole may have; not read", full.c_str(),
                bytes->size(), kMaxFileSize);
            return std::nullopt;
        }
        return bytes;
    }
    int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Remembered but gone (or moved behind another search path): look again, once.
        if (!forgetGone(name, full)) return std::nullopt;
        full = fullPathForFilename(name);
        if (full.empty()) return std::nullopt;
        fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return std::nullopt;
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
            // read() may deliver less than asked for, so the loop goes on from where it stopped
            // and retries when a signal interrupts it. If the file shrank after fstat, read()
            // returns 0 early, the count falls short and the result is nullopt rather than a
            // cut-off text.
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
    // An empty file gives an empty vector, which stays distinct from nullopt for a failed read.
    return std::vector<uint8_t>(s->begin(), s->end());
}

}  // namespace engine

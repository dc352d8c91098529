/*
 * Keeps two copies of a list of text lines in one file, so that a write cut short cannot destroy
 * the copy before it. The constructor opens the file, reads both slots back and then claims disk
 * room, and a failure to open or claim leaves fd_ at -1, which makes write() refuse. Reading and
 * writing are tied together by sequence_: readBack() sets it to the newest good slot's number, and
 * write() derives from it both the next number and the slot to overwrite.
 */
#include "host/UnsavedJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"

namespace host {

namespace {

constexpr size_t kFileBytes = 2 * UnsavedJournal::kSlotBytes;

// FNV-1a, 64 bits: enough to tell a whole slot from a torn one.
uint64_t checksum(const std::string& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// pwrite may store fewer bytes than asked or be interrupted by a signal, so the loop goes on from
// where the last call stopped.
bool writeAll(int fd, const char* data, size_t size, off_t at) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
        at += n;
    }
    return true;
}

}  // namespace

UnsavedJournal::UnsavedJournal(std::string path) : path_(std::move(path)) {
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        engine::log("host: cannot open \"%s\" for the changes that could not be saved (%s)", path_.c_str(),
                    std::strerror(errno));
        return;
    }
    // Reading comes before reserve(), so the recovered lines stay available even when no room can
    // be had and the file is closed.
    readBack();
    if (!reserve()) {
        engine::log("host: cannot make room for \"%s\" (%s); changes that cannot be saved are lost when the game "
                    "closes",
                    path_.c_str(), std::strerror(errno));
        ::close(fd_);
        fd_ = -1;
    }
}

UnsavedJournal::~UnsavedJournal() {
    if (fd_ >= 0) ::close(fd_);
}

// Real blocks for the whole file (a sparse file would need space when written).
bool UnsavedJournal::reserve() {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return false;
    // st_blocks counts units of 512 bytes, so the full 262144 bytes need at least 512 of them; a
    // sparse file has the size but fewer blocks.
    if (static_cast<size_t>(st.st_size) >= kFileBytes && static_cast<size_t>(st.st_blocks) * 512 >= kFileBytes)
        return true;
    const int rc = ::posix_fallocate(fd_, 0, static_cast<off_t>(kFileBytes));
    if (rc == 0) return ::fdatasync(fd_) == 0;
    if (rc != EINVAL && rc != EOPNOTSUPP) {
        // posix_fallocate returns its error instead of setting errno, which the constructor's log
        // line reads.
        errno = rc;
        return false;
    }
    // A file system without allocation: zeros written past what the file holds.
    const std::string zeros(kSlotBytes, '\0');
    // Starting at the present end leaves stored slots untouched. A 100-byte file gets 131072
    // zeros, then the remaining 130972.
    for (size_t at = static_cast<size_t>(st.st_size); at < kFileBytes; at += kSlotBytes)
        if (!writeAll(fd_, zeros.data(), std::min(kSlotBytes, kFileBytes - at), static_cast<off_t>(at))) return false;
    return ::fdatasync(fd_) == 0;
}

void UnsavedJournal::readBack() {
    for (size_t slot = 0; slot < 2; ++slot) {
        std::string bytes(kSlotBytes, '\0');
        const ssize_t n = ::pread(fd_, bytes.data(), kSlotBytes, static_cast<off_t>(slot * kSlotBytes));
        if (n < static_cast<ssize_t>(kHeaderBytes)) continue;
        bytes.resize(static_cast<size_t>(n));
        uint64_t sequence = 0, size = 0, sum = 0;
        int version = 0;
        if (std::sscanf(bytes.c_str(), "quiz-unsaved %d %" SCNu64 " %" SCNu64 " %" SCNx64, &version, &sequence,
                        &size, &sum) != 4 ||
            version != 1 || size > bytes.size() - kHeaderBytes)
            continue;
        const std::string body = bytes.substr(kHeaderBytes, static_cast<size_t>(size));
        // Equal or lower numbers lose, so slot 1 replaces slot 0's lines only when it is newer.
        if (checksum(body) != sum || sequence <= sequence_) continue;
        sequence_ = sequence;
        recovered_.clear();
        for (size_t at = 0; at < body.size();) {
            size_t end = body.find('\n', at);
            if (end == std::string::npos) end = body.size();
            if (end > at) recovered_.push_back(body.substr(at, end - at));
            at = end + 1;
        }
    }
}

// A line must hold no newline, because readBack() splits on it, and empty lines are dropped there.
// An empty list is still written, as its higher number must outrank the older copy.
bool UnsavedJournal::write(const std::vector<std::string>& lines) {
    if (fd_ < 0) return false;
    std::string body;
    for (const std::string& line : lines) body += line + "\n";
    if (body.size() > kSlotBytes - kHeaderBytes) {
        engine::log("host: the %zu changes waiting do not fit in \"%s\"; they are kept only while the game runs",
                    lines.size(), path_.c_str());
        return false;
    }
    const uint64_t sequence = sequence_ + 1;
    char header[kHeaderBytes];
    std::memset(header, ' ', sizeof header);
    const int used = std::snprintf(header, sizeof header, "quiz-unsaved 1 %" PRIu64 " %zu %016" PRIx64, sequence,
                                   body.size(), checksum(body));
    // snprintf ends its text with a zero byte; a space takes its place so that the header is plain
    // text up to its closing newline.
    header[used] = ' ';
    header[kHeaderBytes - 1] = '\n';
    const std::string slot = std::string(header, kHeaderBytes) + body;
    // Odd numbers go to the second slot, even ones to the first: after 4 in the first, 5 is
    // written at offset 131072.
    if (!writeAll(fd_, slot.data(), slot.size(), static_cast<off_t>((sequence % 2) * kSlotBytes)) ||
        ::fdatasync(fd_) != 0) {
        engine::log("host: cannot write \"%s\" (%s)", path_.c_str(), std::strerror(errno));
        return false;
    }
    // Advanced only after the sync, so a failed write is tried again on the same slot and the last
    // good copy is left alone.
    sequence_ = sequence;
    return true;
}

}  // namespace host

/*
 * Opens or creates the lock file and asks for an exclusive flock on it; success leaves the
 * descriptor in fd_, and a failure leaves fd_ at -1 with the reason in problem_.
 */
#include "desktop/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace desktop {

DataFolderLock::DataFolderLock(const std::string& folder) {
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem_ = "cannot open the lock file '" + path + "' (" + std::strerror(errno) +
                   "); the data folder must be writable";
        return;
    }
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        const int error = errno;
        ::close(fd);
        problem_ = error == EWOULDBLOCK
                       ? "another copy of the game is running on the data folder '" + folder +
                             "'; close it first, or start this one with another --data folder (its progress is safe)"
                       : "cannot lock '" + path + "' (" + std::strerror(error) + ")";
        return;
    }
    fd_ = fd;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

}  // namespace desktop

#pragma once
// One copy of the program on one data folder: a lock (flock) on the file
// "quiz.lock" in it, held for the life of the object. A second copy started
// on the same folder does not get it and stops before it reads anything, so
// two copies never serve the same questions or charge the same skip twice.
// The lock goes with the process: a copy that was killed leaves none behind.
#include <string>

namespace desktop {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "quiz.lock";

    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Why the lock is not held, for the player ("" when it is).
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;
    std::string problem_;
};

}  // namespace desktop

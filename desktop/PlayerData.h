#pragma once
// The folder that holds the player's files (settings.sqlite, host.sqlite and
// their journals) for one run of the program.
#include <iosfwd>
#include <string>

namespace desktop {

// A new, empty folder under the system's temporary folder, removed when the
// object goes; "" (logged) when none can be made.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Asks on `ask` whether to delete the player's progress in `dir` and reads
// the answer from `answer`: only "y" or "yes" deletes. True when the files
// are gone; false (nothing deleted) otherwise.
bool resetPlayerData(const std::string& dir, std::istream& answer, std::ostream& ask);

// Copies the player's files of `from` into `to` (made if need be; its old
// player files go first). False (logged) on failure.
bool copyPlayerData(const std::string& from, const std::string& to);

}  // namespace desktop

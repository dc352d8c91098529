/*
 * Finds, deletes and copies the player's files in a folder, and makes throwaway folders that
 * vanish with their object. One listing, filtered by file name, decides what counts as player
 * data, so reset and copy work on the same set and leave other files in the folder alone. The
 * filesystem calls report through an error_code, so a missing folder gives an empty list instead
 * of an exception.
 */
#include "desktop/PlayerData.h"

#include <stdlib.h>

#include <filesystem>
#include <istream>
#include <ostream>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"

namespace desktop {

namespace fs = std::filesystem;

namespace {

// settings.sqlite, host.sqlite and their -wal / -shm / -journal companions.
bool isPlayerFile(const fs::path& p) {
    const std::string name = p.filename().string();
    // A prefix match: "host.sqlite-wal" passes as well as "host.sqlite", while "my-host.sqlite"
    // does not.
    for (const char* base : {"settings.sqlite", "host.sqlite"})
        if (name.rfind(base, 0) == 0) return true;
    return false;
}

std::vector<fs::path> playerFiles(const std::string& dir) {
    // The paths are gathered before a caller deletes anything, so the folder does not change while
    // it is being walked.
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && isPlayerFile(it->path())) files.push_back(it->path());
    return files;
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "quiz-desktop-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
    // afterwards.
    if (!ec && mkdtemp(pattern.data())) path_ = pattern;
    else engine::log("quiz-desktop: cannot make a temporary folder for the player's data");
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
}

bool resetPlayerData(const std::string& dir, std::istream& answer, std::ostream& ask) {
    const std::vector<fs::path> files = playerFiles(dir);
    if (files.empty()) {
        ask << "quiz-desktop: no progress to delete in " << dir << "\n";
        return true;
    }
    ask << "Delete the player's progress, credits and settings in " << dir << "? Type 'yes' to delete: "
        << std::flush;
    std::string reply;
    // At end of input the reply stays empty, which counts as a no.
    std::getline(answer, reply);
    if (reply != "y" && reply != "yes") {
        ask << "quiz-desktop: nothing deleted\n";
        return false;
    }
    std::error_code ec;
    for (const fs::path& f : files) {
        fs::remove(f, ec);
        if (ec) {
            engine::log("quiz-desktop: cannot delete '%s' (%s)", f.c_str(), ec.message().c_str());
            return false;
        }
    }
    ask << "quiz-desktop: the player's progress is deleted; a new player starts\n";
    return true;
}

bool copyPlayerData(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::create_directories(to, ec);
    // A leftover host.sqlite-wal would belong to another database than the host.sqlite copied next
    // to it, so the old set goes first.
    for (const fs::path& old : playerFiles(to)) fs::remove(old, ec);
    for (const fs::path& f : playerFiles(from)) {
        fs::copy_file(f, fs::path(to) / f.filename(), fs::copy_options::overwrite_existing, ec);
        if (ec) {
            engine::log("quiz-desktop: cannot copy '%s' to '%s' (%s)", f.c_str(), to.c_str(), ec.message().c_str());
            return false;
        }
    }
    return true;
}

}  // namespace desktop

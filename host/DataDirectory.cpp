/*
 * Chooses the data folder from two environment variables and creates it only when the database
 * path is asked for; an empty string carries failure up to the caller.
 */
#include "host/DataDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace host {

std::string DataDirectory::gameDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/quiz";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/quiz";
    engine::log("host: neither XDG_DATA_HOME nor HOME names a folder; no place for the player's data");
    return "";
}

std::string DataDirectory::databasePath() {
    std::string dir = gameDirectory();
    if (dir.empty()) return "";
    std::error_code ec;
    // With ec passed, failure is reported there instead of thrown; a folder that already exists is
    // no error.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        engine::log("host: cannot create \"%s\": %s", dir.c_str(), ec.message().c_str());
        return "";
    }
    return dir + "/host.sqlite";
}

}  // namespace host

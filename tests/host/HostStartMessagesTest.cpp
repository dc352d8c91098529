// What the host says at the start about a player's file it finds in an
// unusual state: held by another program (healthy: never to be moved away),
// or empty.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/HostDatabase.h"
#include "tests/host/HostFixture.h"

namespace {

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

using HostStartMessagesTest = HostTest;

TEST_F(HostStartMessagesTest, AFileAnotherProgramHoldsIsReportedAsHeldNotAsDamaged) {
    struct Case {
        const char* what;
        const char* sql;  // what the other program runs and keeps
    } cases[] = {
        {"an exclusive lock", "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE player SET score = score"},
        {"a write under way", "BEGIN IMMEDIATE; UPDATE player SET score = score"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::SubstituteHost::Options o = options("1");
        o.busyTimeoutMs = 20;
        start(o).start();
        host.reset();
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(o.databasePath.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        const std::string before = readBytes(o.databasePath);
        h.clearLog();
        EXPECT_EQ(host::SubstituteHost::create(o), nullptr);
        EXPECT_TRUE(h.logged("\"" + o.databasePath + "\" is open in another program, which keeps it locked"));
        EXPECT_TRUE(h.logged("the progress in it is safe - close that program, or wait a moment, and start the game "
                             "again"));
        EXPECT_FALSE(h.logged("not a usable database"));
        EXPECT_FALSE(h.logged("move it away"));
        EXPECT_EQ(readBytes(o.databasePath), before);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        start(o).start();  // once the other program lets go, the game starts on the same progress
        EXPECT_EQ(askUser().credits, 30);
    }
}

TEST_F(HostStartMessagesTest, AnEmptyFileIsReportedAndANewPlayerStartsInIt) {
    host::SubstituteHost::Options o = options("1");
    std::filesystem::create_directories(std::filesystem::path(o.databasePath).parent_path());
    std::ofstream(o.databasePath, std::ios::binary).close();
    start(o).start();
    EXPECT_TRUE(h.logged("host: \"" + o.databasePath +
                         "\" was an empty file (0 bytes), with no player or progress in it; a new player starts with "
                         "30 credits"));
    EXPECT_EQ(askUser().credits, 30);
    h.clearLog();
    start(o).start();  // a file with a player in it says nothing
    EXPECT_FALSE(h.logged("empty file"));
}

}  // namespace

// Credits at the ends of int's range, from the core and in the database: the
// balance stays within 0..2147483647 and reads back as it was stored.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <limits>
#include <string>

#include "tests/host/HostFixture.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

using HostNumbersTest = HostTest;

// Sets the stored balance behind the host's back (as an older build could).
void storeCredits(const std::string& path, long long credits) {
    sqlite3* db = nullptr;
    // A failure here leaves only this helper, not the test that called it.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The value is a long long, so 5000000000 reaches the statement whole. There is no WHERE
    // clause: every player row gets it.
    const std::string sql = "UPDATE player SET credits = " + std::to_string(credits);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(HostNumbersTest, CreditsStayInsideTheIntRange) {
    struct Case {
        const char* what;
        int startingCredits;
        std::function<void(const std::string& dbPath)> feed;
        const char* logged;  // "" for none
        int creditsKept;
        int answeredKept;
    };
    // In the first case 2147483637 + 50 would be 2147483687, 40 above the limit, so the balance
    // stops at 2147483647. A negative balance reported by the core is refused and the old one
    // stays, while a negative one found in the database is read as 0.
    const Case cases[] = {
        {"a pack bought at INT_MAX - 10", kMax - 10, [](const std::string&) { Callbacks::buyProduct(0); },
         "host database: credits 2147483637 +50 are outside 0..2147483647; kept at 2147483647", kMax, 0},
        {"the core reports credits INT_MIN", 30, [](const std::string&) { Callbacks::updateUserCredits(kMin); },
         "host: the core reports credits -2147483648, below 0; the balance is kept", 30, 0},
        {"an answer with credits INT_MIN", 30,
         [](const std::string&) {
             // The bad balance does not cancel the answer sent with it: credits stay at 30 and the
             // answered total still becomes 1.
             Callbacks::Icon icon = HostTest::askIcon(1);
             Callbacks::answer("correct", icon.id, 0, kMin, false);
         },
         "host: the core reports credits -2147483648, below 0; the balance is kept", 30, 1},
        {"the core reports credits INT_MAX", 30, [](const std::string&) { Callbacks::updateUserCredits(kMax); }, "",
         kMax, 0},
        {"a stored balance past 32 bits", 30, [](const std::string& path) { storeCredits(path, 5000000000LL); }, "",
         kMax, 0},
        {"a stored negative balance", 30, [](const std::string& path) { storeCredits(path, -7); }, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::SubstituteHost::Options o = options("1");
        o.startingCredits = c.startingCredits;
        // With the old database gone, each case gets a new player with its own startingCredits;
        // otherwise the balance left by the case before would be read back.
        std::filesystem::remove_all(std::filesystem::path(o.databasePath).parent_path());
        const std::string path = o.databasePath;
        start(o).start();
        // Cleared after the start, so that only a message that follows it can match.
        h.clearLog();
        c.feed(path);
        // An empty text skips the check; it does not require the log to be silent.
        if (*c.logged) {
            EXPECT_TRUE(h.logged(c.logged));
        }
        Callbacks::User user = askUser();
        EXPECT_EQ(user.credits, c.creditsKept);
        EXPECT_EQ(user.answeredTotal, c.answeredKept);
    }
}

}  // namespace

namespace {

using HostPlayerRowTest = HostTest;

// A database whose player row was deleted behind the host's back: the player
// is made again, said in the log, and the answers stay.
TEST_F(HostPlayerRowTest, ADeletedPlayerRowIsReportedAndTheAnswersKept) {
    host::SubstituteHost::Options o = options("1");
    start(o).start();
    Callbacks::Icon icon = askIcon(1);
    Callbacks::answer("correct", icon.id, 0, icon.userCredits, false);
    ASSERT_EQ(askUser().answeredTotal, 1);
    // The host goes first, so the row is deleted with no host running and the next one has to find
    // out from the database.
    host.reset();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(o.databasePath.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "DELETE FROM player", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    h.clearLog();
    // The options are the same as before, so the player made again gets 30 credits from
    // startingCredits. The DELETE touched only the player table, which is why the answer is still
    // counted.
    start(o).start();
    EXPECT_TRUE(h.logged("holds 1 answers and 0 purchases but no player; a player is made again"));
    Callbacks::User user = askUser();
    EXPECT_EQ(user.credits, 30);
    EXPECT_EQ(user.answeredTotal, 1);
}

}  // namespace

// Writes the database refuses for a while (another process holding it, a full
// disk): each change is kept, seen by later reads, retried once a second and
// saved once the database takes it again, so nothing the player did is lost.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "host/HostDatabase.h"
#include "tests/host/HostFixture.h"

namespace {

// Another process's connection holding the write lock while it lives.
class WriteLock {
public:
    explicit WriteLock(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLock() { release(); }
    void release() {
        if (!db_) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

class HostWriteFailuresTest : public HostTest {
protected:
    host::SubstituteHost::Options quickOptions() const {
        host::SubstituteHost::Options o = options("1");
        o.busyTimeoutMs = 20;  // a blocked write gives up at once instead of stalling the frame
        return o;
    }
};

TEST_F(HostWriteFailuresTest, ChangesMadeWhileTheDatabaseIsHeldAreKeptAndSavedLater) {
    struct Case {
        const char* what;
        std::function<void()> feed;  // what the player does while the database is held
        const char* logged;
        int creditsKept, answeredKept;  // seen at once, and after a restart once saved
    };
    const Case cases[] = {
        {"an answer", [] {
             Callbacks::Icon icon = askIcon(1);
             Callbacks::answer("correct", icon.id, 0, icon.userCredits, false);
         },
         "the answer to icon", 30, 1},
        {"a hint bought", [] { Callbacks::updateUserCredits(askUser().credits - 4); },
         "a credits change of -4 could not be saved now; it is kept and tried again", 26, 0},
        {"a hint and then the answer", [] {
             Callbacks::Icon icon = askIcon(1);
             Callbacks::updateUserCredits(icon.userCredits - 4);
             Callbacks::answer("correct", icon.id, 0, icon.userCredits - 4, false);
         },
         "(2 changes wait)", 26, 1},
        {"a purchase", [] { Callbacks::buyProduct(0); }, "the purchase of \"50 credits\" could not be saved now", 80,
         0},
        {"ten answers", [] {
             for (int n = 0; n < 10; ++n) {
                 Callbacks::Icon icon = askIcon(1);
                 Callbacks::answer("correct", icon.id, 0, icon.userCredits, false);
             }
         },
         "(10 changes wait)", 30, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::SubstituteHost::Options o = quickOptions();
        std::filesystem::remove_all(std::filesystem::path(o.databasePath).parent_path());
        start(o).start();
        h.clearLog();
        {
            WriteLock lock(o.databasePath);
            c.feed();
            EXPECT_TRUE(h.logged(c.logged));
            EXPECT_GT(host->unsavedChanges(), 0u);
            Callbacks::User now = askUser();  // reads see what the player did
            EXPECT_EQ(now.credits, c.creditsKept);
            EXPECT_EQ(now.answeredTotal, c.answeredKept);
            h.advance(2.0);  // retried, still held
            EXPECT_GT(host->unsavedChanges(), 0u);
        }
        h.advance(1.1);
        EXPECT_EQ(host->unsavedChanges(), 0u);
        EXPECT_TRUE(h.logged("changes that waited are saved now"));

        start(o).start();  // a new host on the same file
        Callbacks::User saved = askUser();
        EXPECT_EQ(saved.credits, c.creditsKept);
        EXPECT_EQ(saved.answeredTotal, c.answeredKept);
    }
}

// Changes still blocked when the game closes outlive it in the unsaved-changes
// file and are saved at the next start, once each.
TEST_F(HostWriteFailuresTest, ChangesStillBlockedAtTheEndAreSavedAtTheNextStart) {
    host::SubstituteHost::Options o = quickOptions();
    start(o).start();
    {
        WriteLock lock(o.databasePath);
        Callbacks::Icon icon = askIcon(1);
        Callbacks::updateUserCredits(icon.userCredits - 4);
        Callbacks::answer("correct", icon.id, 0, icon.userCredits - 4, false);
        Callbacks::updateUserScore(99);
        EXPECT_EQ(askUser().score, 99);
        host.reset();
    }
    EXPECT_TRUE(h.logged("host: 3 changes could not be saved before the end; they are kept in \"" + o.databasePath +
                         "-unsaved\" and saved at the next start"));
    for (int run = 0; run < 2; ++run) {  // the second start finds nothing more to save
        SCOPED_TRACE(run);
        h.clearLog();
        start(o).start();
        EXPECT_EQ(h.logged("3 changes that could not be saved in an earlier run are taken back"), run == 0);
        EXPECT_EQ(host->unsavedChanges(), 0u);
        const Callbacks::User u = askUser();
        EXPECT_EQ(u.score, 99);
        EXPECT_EQ(u.credits, 26);
        EXPECT_EQ(u.answeredTotal, 1);
        EXPECT_EQ(host::HostDatabase::open(o.databasePath)->player().credits, 26);
    }
}

// A healthy database in a folder the game cannot write is reported as such,
// not as a damaged file. (Root writes everywhere: the case needs a plain user;
// the test host_read_only_data_folder_as_a_plain_user runs it as one for root.)
TEST_F(HostWriteFailuresTest, AReadOnlyDataFolderIsReportedAsNotWritable) {
    if (::geteuid() == 0) GTEST_SKIP() << "root can write to a read-only folder (see host/CMakeLists.txt)";
    host::SubstituteHost::Options o = quickOptions();
    start(o).start();
    host.reset();
    const std::filesystem::path folder = std::filesystem::path(o.databasePath).parent_path();
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    h.clearLog();
    EXPECT_EQ(host::HostDatabase::open(o.databasePath), nullptr);
    EXPECT_TRUE(h.logged("cannot be written (its folder"));
    EXPECT_FALSE(h.logged("not a usable database"));
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

}  // namespace

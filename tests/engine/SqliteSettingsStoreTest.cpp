// The settings file on disk: persistence, files that are not ours or are damaged, hostile rows, and
// surviving a process killed in the middle of writing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "tests/harness/FullDiskVfs.h"

using namespace engine;

namespace {

class SqliteSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = ::testing::TempDir() + "sqlite-settings-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        path_ = dir_ + "/settings.db";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void writeFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    std::string dir_, path_;
};

// The string the writer stores for step n: "v<n>;" repeated to about 3 KB (a value spanning pages).
std::string pattern(int n) {
    std::string unit = "v" + std::to_string(n) + ";";
    std::string s;
    while (s.size() < 3000) s += unit;
    return s;
}

// The step a stored pattern belongs to, or -1 when the text is not a whole pattern.
int patternStep(const std::string& s) {
    if (s.size() < 2 || s[0] != 'v') return -1;
    size_t semi = s.find(';');
    if (semi == std::string::npos) return -1;
    int n = std::atoi(s.c_str() + 1);
    return pattern(n) == s ? n : -1;
}

// A forked writer; killed (and reaped) at the latest when it goes out of scope.
struct Writer {
    pid_t pid = -1;
    ~Writer() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

}  // namespace

TEST_F(SqliteSettingsStoreTest, ValuesSurviveReopening) {
    {
        auto store = SqliteSettingsStore::open(path_);
        ASSERT_TRUE(store);
        store->setBool("muted", true);
        store->setInt("counters_4000", 3);
        store->setString("languageCode", "pt");
        store->setInt("gone", 1);
        store->remove("gone");
    }
    auto store = SqliteSettingsStore::open(path_);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->getBool("muted"));
    EXPECT_EQ(store->getInt("counters_4000"), 3);
    EXPECT_EQ(store->getString("languageCode"), "pt");
    EXPECT_FALSE(store->hasKey("gone"));
    EXPECT_TRUE(store->checkIntegrity());
}

TEST_F(SqliteSettingsStoreTest, FilesThatAreNotUsableAreReportedAndLeftAlone) {
    // A real settings file whose later pages are then overwritten.
    auto damaged = [&] {
        {
            auto store = SqliteSettingsStore::open(path_);
            for (int i = 0; i < 300; ++i) store->setString("key" + std::to_string(i), std::string(100, 'x'));
        }
        std::string bytes = readFile(path_);
        EXPECT_GT(bytes.size(), 3 * 4096u);
        for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
        return bytes;
    };
    std::string garbage;
    for (int i = 0; i < 8192; ++i) garbage += static_cast<char>(i * 131 + 7);

    struct Case {
        const char* name;
        std::function<std::string()> contents;
    } cases[] = {
        {"garbage bytes", [&] { return garbage; }},
        {"a text file", [] { return std::string("languageCode=pt\nmuted=1\n"); }},
        {"a database header over garbage", [&] { return std::string("SQLite format 3", 16) + garbage; }},
        {"a settings file with damaged pages", damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::string bytes = c.contents();
        writeFile(path_, bytes);

        LogCapture capture;
        EXPECT_FALSE(SqliteSettingsStore::open(path_));
        EXPECT_TRUE(capture.contains(path_));
        EXPECT_EQ(readFile(path_), bytes);  // never repaired, replaced or emptied
    }
}

// A file a newer game wrote is refused with what is wrong and left exactly as it is; an older one is taken.
TEST_F(SqliteSettingsStoreTest, AFileOfANewerSchemaIsRefusedAndLeftAlone) {
    {
        auto store = SqliteSettingsStore::open(path_);
        ASSERT_TRUE(store);
        store->setString("languageCode", "pt");
    }
    struct Case {
        int version;
        bool opens;
    } cases[] = {{0, true}, {SqliteSettingsStore::kSchemaVersion, true}, {SqliteSettingsStore::kSchemaVersion + 1, false},
                 {1000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, ("PRAGMA user_version = " + std::to_string(c.version)).c_str(), nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        const std::string before = readFile(path_);
        LogCapture capture;
        auto store = SqliteSettingsStore::open(path_);
        EXPECT_EQ(static_cast<bool>(store), c.opens);
        if (store) {
            EXPECT_EQ(store->getString("languageCode"), "pt");
            continue;
        }
        EXPECT_TRUE(capture.contains("\"" + path_ + "\" was written by a newer game (schema " +
                                     std::to_string(c.version) + ", this one knows 1); it is left untouched"));
        EXPECT_EQ(readFile(path_), before);
    }
}

// Writes refused by a full disk are told once, and so is the first one that goes through again.
TEST_F(SqliteSettingsStoreTest, WritesThatStartAndStopFailingAreTold) {
    harness::FullDiskVfs disk;
    auto store = SqliteSettingsStore::open(path_);
    ASSERT_TRUE(store);
    std::vector<bool> told;
    store->setSavingListener([&](bool saving) { told.push_back(saving); });
    EXPECT_TRUE(store->setInt("n", 1));
    disk.setFull(true);
    LogCapture capture;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(store->setString("k" + std::to_string(i), std::string(5000, 'x')));
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_FALSE(store->saving());
    EXPECT_TRUE(capture.contains("settings: \"" + path_ + "\" takes no changes now; they are lost"));
    disk.setFull(false);
    EXPECT_TRUE(store->setString("k0", std::string(5000, 'x')));
    EXPECT_TRUE(store->setInt("n", 2));
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    EXPECT_TRUE(store->saving());
}

TEST_F(SqliteSettingsStoreTest, UnopenablePathsAreReported) {
    for (std::string path : {std::string(""), dir_ + "/no/such/folder/settings.db", dir_}) {
        SCOPED_TRACE(path);
        LogCapture capture;
        EXPECT_FALSE(SqliteSettingsStore::open(path));
        EXPECT_FALSE(capture.lines().empty());
    }
}

TEST_F(SqliteSettingsStoreTest, HostileRowsReadAsTheDefault) {
    ASSERT_TRUE(SqliteSettingsStore::open(path_));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO settings VALUES ('odd', 'float', 1.5), ('bool7', 'bool', 7),"
                           " ('intText', 'int', 'abc'), ('huge', 'int', 1099511627776), ('strBlob', 'string', x'00ff'),"
                           " ('blobType', x'01', 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);

    auto store = SqliteSettingsStore::open(path_);
    ASSERT_TRUE(store);
    LogCapture capture;
    EXPECT_EQ(store->getInt("odd", -1), -1);
    EXPECT_TRUE(store->getBool("bool7", true));
    EXPECT_EQ(store->getInt("intText", -1), -1);
    EXPECT_EQ(store->getInt("huge", -1), -1);
    EXPECT_EQ(store->getString("strBlob", "d"), "d");
    EXPECT_EQ(store->getInt("blobType", -1), -1);
    EXPECT_TRUE(capture.contains("key \"odd\" in \"" + path_ + "\" has an unknown type"));
    EXPECT_TRUE(capture.contains("key \"huge\" in \"" + path_ + "\" holds a malformed int"));
    EXPECT_EQ(capture.lines().size(), 6u);
}

// A writer process is killed at arbitrary moments while it rewrites a 3 KB string and a counter in
// separate transactions. After every kill the file must open, pass the full integrity check, and hold
// whole values: the string is exactly one step's pattern and the counter is that step or the one before.
TEST_F(SqliteSettingsStoreTest, SurvivesWriterKilledMidWrite) {
    // Timed from the writer's start; the last kill is timed from its first commit of that run, so
    // however loaded the machine, a step has been saved and a kill still lands among writes. The
    // counter is -1 until the first step is saved (a loaded machine may kill the first few writers
    // before they save anything).
    const int delaysMs[] = {1, 4, 9, 17, 30, 48, 70, 100};
    int lastCounter = -1;
    for (int delay : delaysMs) {
        const bool afterACommit = delay == delaysMs[std::size(delaysMs) - 1];
        SCOPED_TRACE("killed after " + std::to_string(delay) + " ms");
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        Writer writer;
        writer.pid = fork();
        ASSERT_GE(writer.pid, 0);
        if (writer.pid == 0) {
            close(ready[0]);
            auto store = SqliteSettingsStore::open(path_);
            if (!store) _exit(3);
            int n = store->getInt("n", 0);
            if (write(ready[1], "r", 1) != 1) _exit(4);
            bool committed = false;
            auto start = std::chrono::steady_clock::now();
            for (;;) {
                ++n;
                store->setString("k", pattern(n));
                store->setInt("n", n);
                if (!committed) committed = write(ready[1], "c", 1) == 1;
                // Never outlive a parent that failed before killing us.
                if (n % 64 == 0 && std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) _exit(5);
            }
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the writer could not open the store";
        if (afterACommit) {
            ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the writer saved nothing";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        ASSERT_EQ(kill(writer.pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(writer.pid, &status, 0), writer.pid);
        close(ready[0]);  // open until the writer is gone: its "c" must not meet a closed pipe
        writer.pid = -1;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer status " << status;

        auto store = SqliteSettingsStore::open(path_);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->checkIntegrity());
        int counter = store->getInt("n", -1);
        EXPECT_GE(counter, lastCounter);
        if (store->hasKey("k")) {
            int step = patternStep(store->getString("k"));
            ASSERT_GE(step, 1) << "the string is not a whole pattern";
            EXPECT_TRUE(counter == step || counter == step - 1) << "counter " << counter << ", string step " << step;
        } else {
            EXPECT_EQ(counter, -1);  // killed before the first write ever committed
        }
        lastCounter = counter;
    }
    EXPECT_GT(lastCounter, 0) << "the writer never committed anything";
}

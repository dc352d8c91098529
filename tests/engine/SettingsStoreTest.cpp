// The contract every settings store keeps, run against the memory store and the SQLite store alike,
// and the process-wide current store.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SqliteSettingsStore.h"

using namespace engine;

namespace {

// One kind of store to run the contract against. The name becomes part of the test name, so it may
// hold only letters, digits and underscores.
struct StoreKind {
    const char* name;
    // Opens a new store; dir is the test's own folder, which the memory store ignores.
    std::function<Ptr<SettingsStore>(const std::string& dir)> make;
};

// Adding an entry here runs the whole contract against another store, with no change to the tests.
const StoreKind kinds[] = {
    {"Memory", [](const std::string&) -> Ptr<SettingsStore> { return MemorySettingsStore::create(); }},
    {"Sqlite", [](const std::string& dir) -> Ptr<SettingsStore> { return SqliteSettingsStore::open(dir + "/s.db"); }},
};

// Gives each test an empty store in a folder of its own, so values written by one test or kind
// cannot show up in another.
class SettingsStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the string must be writable and end
        // with them.
        std::string tmpl = ::testing::TempDir() + "settings-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        store_ = GetParam().make(dir_);
        ASSERT_TRUE(store_);
    }
    void TearDown() override {
        // The fixture lets go of the store before its folder is deleted, so that it does not hold
        // a database whose file has been removed.
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    std::string dir_;
    Ptr<SettingsStore> store_;
};

}  // namespace

TEST_P(SettingsStoreContract, MissingKeysGiveTheDefault) {
    EXPECT_FALSE(store_->hasKey("muted"));
    // Asking for true and getting it shows that the caller's default is used. Without one, the
    // fallbacks are false, 0 and the empty string.
    EXPECT_TRUE(store_->getBool("muted", true));
    EXPECT_FALSE(store_->getBool("muted"));
    EXPECT_EQ(store_->getInt("counters_1000", -7), -7);
    EXPECT_EQ(store_->getInt("counters_1000"), 0);
    EXPECT_EQ(store_->getString("languageCode", "en"), "en");
    EXPECT_EQ(store_->getString("languageCode"), "");
}

TEST_P(SettingsStoreContract, ValuesReadBackAsWritten) {
    // The length is given because a string built from the literal alone would end at the NUL and
    // hold just "a".
    const std::string withNul("a\0b", 3);
    EXPECT_TRUE(store_->setBool("hasRewardedVideo", true));
    EXPECT_TRUE(store_->setInt("min", INT32_MIN));
    EXPECT_TRUE(store_->setInt("max", INT32_MAX));
    EXPECT_TRUE(store_->setString("countryCode", "BR"));
    EXPECT_TRUE(store_->setString("empty", ""));
    EXPECT_TRUE(store_->setString("nul", withNul));
    EXPECT_TRUE(store_->setString("utf8", "ação"));

    EXPECT_TRUE(store_->getBool("hasRewardedVideo"));
    EXPECT_EQ(store_->getInt("min"), INT32_MIN);
    EXPECT_EQ(store_->getInt("max"), INT32_MAX);
    EXPECT_EQ(store_->getString("countryCode"), "BR");
    // An empty string is a stored value, not a missing one: the key exists and the default passed
    // below is not used.
    EXPECT_TRUE(store_->hasKey("empty"));
    EXPECT_EQ(store_->getString("empty", "default"), "");
    EXPECT_EQ(store_->getString("nul"), withNul);
    EXPECT_EQ(store_->getString("utf8"), "ação");
}

TEST_P(SettingsStoreContract, WrongTypeReadGivesTheDefaultAndLogs) {
    store_->setInt("n", 5);
    store_->setString("s", "1");
    store_->setBool("b", true);

    // Values are not converted between types, even where that would be easy: the string "1" does
    // not read as 1, nor does true. Each line names the key, the stored type and the type asked
    // for.
    struct Case {
        std::function<bool()> readsDefault;
        const char* line;
    } cases[] = {
        {[&] { return store_->getBool("n", false) == false; }, "key \"n\" is stored as int, read as bool"},
        {[&] { return store_->getString("n", "d") == "d"; }, "key \"n\" is stored as int, read as string"},
        {[&] { return store_->getInt("s", 9) == 9; }, "key \"s\" is stored as string, read as int"},
        {[&] { return store_->getInt("b", 9) == 9; }, "key \"b\" is stored as bool, read as int"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps a line logged by an earlier one from satisfying this
        // check.
        LogCapture capture;
        EXPECT_TRUE(c.readsDefault()) << c.line;
        EXPECT_TRUE(capture.contains(c.line)) << c.line;
    }
    EXPECT_EQ(store_->getInt("n"), 5);  // the stored value is untouched
}

TEST_P(SettingsStoreContract, SettingReplacesValueAndType) {
    store_->setInt("actual_level", 3);
    store_->setString("actual_level", "four");
    EXPECT_EQ(store_->getString("actual_level"), "four");
    // The type follows the last write, so the old 3 must not come back through getInt.
    EXPECT_EQ(store_->getInt("actual_level", -1), -1);
}

TEST_P(SettingsStoreContract, RemoveForgetsTheKeyOnly) {
    store_->setInt("a", 1);
    store_->setInt("b", 2);
    store_->remove("a");
    // Removing a key that does not exist must pass quietly and leave the others alone.
    store_->remove("never-there");
    EXPECT_FALSE(store_->hasKey("a"));
    EXPECT_EQ(store_->getInt("a", 42), 42);
    EXPECT_EQ(store_->getInt("b"), 2);
}

// Runs the contract once for each entry of kinds and uses its name as the suffix in place of an
// index, as in "/Sqlite".
INSTANTIATE_TEST_SUITE_P(Stores, SettingsStoreContract, ::testing::ValuesIn(kinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Settings, CurrentStoreIsMemoryUntilReplaced) {
    // The current store is shared by the whole process, so anything an earlier test left there is
    // dropped first.
    Settings::setStore(nullptr);
    EXPECT_NE(dynamic_cast<MemorySettingsStore*>(&Settings::instance()), nullptr);
    Settings::instance().setBool("muted", true);

    auto mine = MemorySettingsStore::create();
    Settings::setStore(mine);
    EXPECT_EQ(&Settings::instance(), mine.get());
    EXPECT_FALSE(Settings::instance().hasKey("muted"));

    Settings::setStore(nullptr);  // back to a fresh, empty memory store
    // The local pointer keeps the replaced store alive, so its address cannot be reused and the
    // comparison is meaningful.
    EXPECT_NE(&Settings::instance(), mine.get());
    EXPECT_FALSE(Settings::instance().hasKey("muted"));
}

// What the host keeps across runs, and what it does with a file it cannot trust.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/HostDatabase.h"
#include "tests/host/HostFixture.h"
#include "tests/harness/TempAssets.h"

namespace {

// Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
// cannot be opened gives an empty string.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

using HostPersistenceTest = HostTest;

TEST_F(HostPersistenceTest, PlayerAndProgressSurviveARestart) {
    int deviceIdCalls = 0;
    std::string deviceId;
    // Set before the host starts, because starting is what reports the id.
    Callbacks::setDeviceIdHook([&](const std::string& id) {
        ++deviceIdCalls;
        deviceId = id;
    });
    start(options("1")).start();
    ASSERT_EQ(deviceIdCalls, 1);
    EXPECT_EQ(deviceId.size(), 16u);

    Callbacks::Icon a = askIcon(1);
    Callbacks::answer("correct", a.id, 0, a.userCredits - 4, false);  // bought a hint first
    Callbacks::Icon b = askIcon(1);
    Callbacks::answer("wrong", b.id, 2, b.userCredits, false);
    Callbacks::updateUserScore(250);
    Callbacks::buyProduct(0);
    // Taken before the restart and compared as a whole with what the new host reports.
    Callbacks::User before = askUser();

    start(options("1")).start();  // a new host object on the same file
    EXPECT_EQ(askUser(), before);
    // 30 to start with, 4 spent on the hint and 50 from the product make 76; neither answer adds
    // any credits.
    EXPECT_EQ(before.credits, 30 - 4 + 50);
    EXPECT_EQ(before.answeredTotal, 1);
    EXPECT_EQ(before.score, 250);
    EXPECT_EQ(deviceIdCalls, 2);
    // deviceId now holds what the second start reported, while `before` dates from the first, so
    // equal values mean the id was kept.
    EXPECT_EQ(before.hostText3, deviceId) << "the device keeps its id";
    Callbacks::Icon again;
    // The test does not rely on the order in which icons are served: it asks up to 50 times until
    // the one answered wrongly comes back.
    for (int i = 0; i < 50 && again.id != b.id; ++i) again = askIcon(1);
    EXPECT_EQ(again.wrongAttempts, 2);
}

TEST_F(HostPersistenceTest, ACorruptDatabaseIsReportedAndLeftAsItIs) {
    host::SubstituteHost::Options o = options("1");
    // No host has run yet to make the folder, and the stream below would not create it.
    std::filesystem::create_directories(std::filesystem::path(o.databasePath).parent_path());
    std::string garbage;
    // 300 copies of 38 characters make 11,400 bytes, far more than the 100-byte header of an
    // SQLite file, so the file is refused for its content and not for being short.
    for (int i = 0; i < 300; ++i) garbage += "this is not a database, it is a note. ";
    {
        // The inner block closes the stream, so the bytes are on file before the host opens it.
        std::ofstream out(o.databasePath, std::ios::binary);
        out << garbage;
    }
    EXPECT_EQ(host::SubstituteHost::create(o), nullptr);
    EXPECT_TRUE(h.logged("is not a usable database"));
    EXPECT_TRUE(h.logged("cannot start without the player's database"));
    EXPECT_EQ(readBytes(o.databasePath), garbage);
    // A leftover write-ahead log would mean the refused file had been opened for writing.
    EXPECT_FALSE(std::filesystem::exists(o.databasePath + "-wal"));
}

TEST_F(HostPersistenceTest, AnOutsideTextIsStoredAsDataNotAsSql) {
    start(options("1"));
    // Pasted into a statement, this text would close the value and start a second command. It must
    // come back unchanged, and the player must still be readable afterwards.
    const std::string hostile = "en'); DROP TABLE player; --";
    Callbacks::setLanguage(hostile, "US");
    EXPECT_EQ(host->database().player().language, hostile);
    EXPECT_EQ(askUser().credits, 30);
}

TEST_F(HostPersistenceTest, ANewPlayerTakesTheDeviceLanguageAndNoFileMeansNoHost) {
    auto o = options("1");
    o.language = "pt";
    o.country = "BR";
    start(o);
    EXPECT_EQ(host->database().player().language, "pt");
    EXPECT_EQ(host->database().player().country, "BR");
    o.databasePath = "";
    EXPECT_EQ(host::SubstituteHost::create(o), nullptr);
    EXPECT_TRUE(h.logged("no file named for the player's database"));
}

}  // namespace

namespace {

// The player, the progress and the settings are kept between reads; every
// change shows at the next read, made on this connection or committed by
// another one on the same file.
TEST(HostDatabaseReadsTest, KeptReadsFollowEveryChange) {
    // Declared before the connections, so it is destroyed after them and the folder is removed
    // last.
    harness::TempAssets temp;
    const std::string path = temp.path("host.sqlite");
    auto mine = host::HostDatabase::open(path);
    auto other = host::HostDatabase::open(path);
    ASSERT_TRUE(mine && other);
    host::HostDatabase::Player p;
    p.credits = 10;
    p.gameMode = "1";
    ASSERT_TRUE(mine->createPlayer(p));
    // These first reads matter: they give the connection something to keep, which the later
    // changes must replace.
    EXPECT_EQ(mine->player().credits, 10);
    // Nothing is stored under this name yet, so the fallback 7 comes back.
    EXPECT_EQ(mine->setting("iconsPerLevel", 7), 7);
    EXPECT_TRUE(mine->progress().empty());

    // This connection's own changes.
    ASSERT_TRUE(mine->addCredits(5));
    EXPECT_EQ(mine->player().credits, 15);
    // The last two arguments are the wrong attempts and the credits earned: 15 + 2 gives 17.
    ASSERT_TRUE(mine->recordAnswer(3, true, host::HostDatabase::Outcome::Right, 1, 2));
    EXPECT_EQ(mine->player().credits, 17);
    ASSERT_EQ(mine->progress().count(3), 1u);
    EXPECT_EQ(mine->progress().at(3).wrongAttempts, 1);
    ASSERT_TRUE(mine->restartGame());
    EXPECT_TRUE(mine->progress().empty());

    // Another connection's, seen without anything done here.
    ASSERT_TRUE(other->setGameMode("2"));
    ASSERT_TRUE(other->recordAnswer(4, false, host::HostDatabase::Outcome::Wrong, 3, 0));
    EXPECT_EQ(mine->player().gameMode, "2");
    ASSERT_EQ(mine->progress().count(4), 1u);
    EXPECT_EQ(mine->progress().at(4).wrongAttempts, 3);
    host::Catalogue none;
    // Storing a catalogue, even an empty one, also stores its icons per level, so the fallback 7
    // no longer applies.
    ASSERT_TRUE(other->replaceCatalogue(none));
    EXPECT_EQ(mine->setting("iconsPerLevel", 7), none.iconsPerLevel());
}

}  // namespace

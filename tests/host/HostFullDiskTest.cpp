// A disk that fills up during a session: what the player does is kept in the
// unsaved-changes file, the player is told that progress is not being saved
// (and told again when it is), and everything is saved once there is room,
// in this run or the next, and only once.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "host/ChangeRecord.h"
#include "host/HostDatabase.h"
#include "host/UnsavedJournal.h"
#include "tests/harness/FullDiskVfs.h"
#include "tests/host/HostFixture.h"

namespace {

using Status = host::SubstituteHost::SaveStatus;

class HostFullDiskTest : public HostTest {
protected:
    host::SubstituteHost::Options fullDiskOptions() {
        host::SubstituteHost::Options o = options("1");
        o.onSaveStatus = [this](const Status& s) { told.push_back(s); };
        return o;
    }
    void answerOne() {
        Callbacks::Icon icon = askIcon(1);
        Callbacks::answer("correct", icon.id, 0, icon.userCredits, false);
    }
    static size_t savedAnswers(const std::string& path) { return host::HostDatabase::open(path)->progress().size(); }

    harness::FullDiskVfs disk;
    std::vector<Status> told;
};

TEST_F(HostFullDiskTest, AnswersGivenOnAFullDiskOutliveTheSessionAndAreSavedOnceThereIsRoom) {
    host::SubstituteHost::Options o = fullDiskOptions();
    start(o).start();
    EXPECT_TRUE(told.empty()) << "nothing to tell while saving works";
    const std::string journal = o.databasePath + host::SubstituteHost::kJournalSuffix;
    const auto journalSize = std::filesystem::file_size(journal);
    EXPECT_EQ(journalSize, 2 * host::UnsavedJournal::kSlotBytes) << "its room is taken at the start";

    answerOne();
    answerOne();
    disk.setFull(true);  // full from the 3rd of 40 answers to the end of the session
    for (int n = 3; n <= 40; ++n) answerOne();
    EXPECT_GT(disk.refusedWrites(), 0);
    ASSERT_EQ(told.size(), 1u) << "told once when saving stops";
    EXPECT_FALSE(told[0].saving);
    EXPECT_EQ(told[0].problem, host::HostDatabase::Problem::DiskFull);
    EXPECT_TRUE(told[0].kept);
    EXPECT_EQ(host->unsavedChanges(), 38u);
    EXPECT_EQ(askUser().answeredTotal, 40);
    h.advance(3.0);  // retried, still full
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(journal), journalSize) << "the file never grows";
    host.reset();
    EXPECT_TRUE(h.logged("host: 38 changes could not be saved before the end; they are kept in"));
    EXPECT_FALSE(h.logged("are lost"));

    disk.setFull(false);
    told.clear();
    start(o).start();
    EXPECT_EQ(host->unsavedChanges(), 0u);
    EXPECT_EQ(askUser().answeredTotal, 40);
    EXPECT_EQ(savedAnswers(o.databasePath), 40u);
    EXPECT_TRUE(told.empty()) << "saving works from the start";
}

TEST_F(HostFullDiskTest, ThePlayerIsToldWhenSavingWorksAgain) {
    host::SubstituteHost::Options o = fullDiskOptions();
    start(o).start();
    disk.setFull(true);
    answerOne();
    Callbacks::updateUserCredits(askUser().credits - 4);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_FALSE(told[0].saving);
    EXPECT_EQ(told[0].waiting, 1u);
    disk.setFull(false);
    h.advance(1.1);  // the next retry goes through
    ASSERT_EQ(told.size(), 2u);
    EXPECT_TRUE(told[1].saving);
    EXPECT_EQ(told[1].problem, host::HostDatabase::Problem::None);
    EXPECT_EQ(host->unsavedChanges(), 0u);
    EXPECT_EQ(savedAnswers(o.databasePath), 1u);
    EXPECT_EQ(host::HostDatabase::open(o.databasePath)->player().credits, 26);
}

// A crash after a kept change was saved but before the file was emptied: the
// next start finds it in the file and does not save it a second time.
TEST_F(HostFullDiskTest, AKeptChangeSavedJustBeforeACrashIsNotSavedTwice) {
    host::SubstituteHost::Options o = fullDiskOptions();
    const std::string journal = o.databasePath + host::SubstituteHost::kJournalSuffix;
    start(o).start();
    disk.setFull(true);
    Callbacks::updateUserCredits(askUser().credits - 4);
    const std::filesystem::path copy = journal + ".copy";
    std::filesystem::copy_file(journal, copy);
    disk.setFull(false);
    h.advance(1.1);
    ASSERT_EQ(host->unsavedChanges(), 0u);
    host.reset();
    std::filesystem::copy_file(copy, journal, std::filesystem::copy_options::overwrite_existing);
    start(o).start();
    EXPECT_TRUE(h.logged("1 changes that could not be saved in an earlier run are taken back"));
    EXPECT_EQ(host->unsavedChanges(), 0u);
    EXPECT_EQ(askUser().credits, 26);
    EXPECT_EQ(host::HostDatabase::open(o.databasePath)->player().credits, 26);
}

// A disk already too full at the start for the file's room: the player is
// told that what cannot be saved is lost when the game closes.
TEST_F(HostFullDiskTest, WithoutRoomForTheFileThePlayerIsToldChangesAreLostAtTheEnd) {
    host::SubstituteHost::Options o = fullDiskOptions();
    start(o).start();
    host.reset();
    const std::string journal = o.databasePath + host::SubstituteHost::kJournalSuffix;
    std::filesystem::remove(journal);
    std::filesystem::create_directory(journal);  // a name that cannot be opened as a file
    start(o).start();
    EXPECT_TRUE(h.logged("cannot open \"" + journal + "\""));
    disk.setFull(true);
    answerOne();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_FALSE(told[0].saving);
    EXPECT_FALSE(told[0].kept);
    host.reset();
    EXPECT_TRUE(h.logged("host: 1 changes could not be saved before the end and are lost"));
    std::filesystem::remove(journal);
}

// Every kind of change comes back from its record as it was made; a damaged
// or unknown record is left out with a line naming it.
TEST(ChangeRecordTest, EveryChangeComesBackFromItsRecord) {
    using host::ChangeRecord;
    const ChangeRecord::Change made[] = {
        ChangeRecord::language("en'); DROP TABLE player; --", "U S\n"),
        ChangeRecord::newGame(),
        ChangeRecord::forgetLevel(3, {101, 102, 103}),
        ChangeRecord::answer(false, 7, true, host::HostDatabase::Outcome::Right, 2, -4),
        ChangeRecord::answer(true, 8, true, host::HostDatabase::Outcome::Skipped, 0, -10),
        ChangeRecord::score(-5),
        ChangeRecord::credits(2147483647),
        ChangeRecord::purchase(1, 120, "120 créditos"),
    };
    for (const ChangeRecord::Change& c : made) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(c.record.find('\n'), std::string::npos);
        auto back = ChangeRecord::parse(c.record);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->record, c.record);
        EXPECT_EQ(back->what, c.what);
        EXPECT_EQ(back->creditsDelta, c.creditsDelta);
        EXPECT_EQ(back->score, c.score);
        EXPECT_EQ(back->forget, c.forget);
        EXPECT_EQ(back->forgetAll, c.forgetAll);
        EXPECT_EQ(back->progress.has_value(), c.progress.has_value());
    }
    engine::LogCapture log;
    for (const char* bad : {"", "answer 7 1 right 2", "answer 7 2 right 0 0", "credits 99999999999", "language zz -",
                            "fly 1", "score x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ChangeRecord::parse(bad));
        EXPECT_TRUE(log.contains("cannot read the kept change \"" + std::string(bad) + "\""));
    }
}

// A write cut short leaves the slot written before it; a damaged file reads as empty.
TEST(UnsavedJournalTest, ATornWriteLeavesTheCopyBeforeIt) {
    harness::TempAssets temp;
    const std::string path = temp.path("journal");
    {
        host::UnsavedJournal j(path);
        ASSERT_TRUE(j.usable());
        EXPECT_TRUE(j.recovered().empty());
        EXPECT_TRUE(j.write({"1 score 5"}));
        EXPECT_TRUE(j.write({"1 score 5", "2 credits -4"}));
    }
    EXPECT_EQ(host::UnsavedJournal(path).recovered(), (std::vector<std::string>{"1 score 5", "2 credits -4"}));
    {
        // The newest copy's body damaged, as by a write the process did not finish.
        std::FILE* f = std::fopen(path.c_str(), "r+b");
        ASSERT_TRUE(f);
        std::fseek(f, 0 * static_cast<long>(host::UnsavedJournal::kSlotBytes) + host::UnsavedJournal::kHeaderBytes + 3,
                   SEEK_SET);
        std::fputc('X', f);
        std::fclose(f);
    }
    EXPECT_EQ(host::UnsavedJournal(path).recovered(), (std::vector<std::string>{"1 score 5"}));
    {
        host::UnsavedJournal j(path);
        EXPECT_TRUE(j.write({}));
    }
    EXPECT_TRUE(host::UnsavedJournal(path).recovered().empty());
    std::vector<std::string> many(10000, "12345 answer 123456 1 wrong 3 -10");
    EXPECT_FALSE(host::UnsavedJournal(path).write(many)) << "more than its room";
}

}  // namespace

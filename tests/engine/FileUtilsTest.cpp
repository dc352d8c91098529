#include <gtest/gtest.h>

#include "engine/base/Log.h"

#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <map>

#include "engine/platform/AssetSource.h"
#include "engine/platform/FileUtils.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process in the name: other runs of the suite (another build, another checkout) may go side by side.
        base = fs::temp_directory_path() / ("quiz-files-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(base / "root" / "app assets");
        fs::create_directories(base / "extra");
        write(base / "root" / "app assets" / "a.txt", "root copy");
        write(base / "extra" / "a.txt", "extra copy");
        write(base / "extra" / "b.bin", std::string("\0\1\2", 3));
        previous = FileUtils::instance().assetRoot();
        FileUtils::instance().setAssetRoot((base / "root").string());
        FileUtils::instance().clearSearchPaths();
    }
    void TearDown() override {
        FileUtils::instance().clearSearchPaths();
        FileUtils::instance().setAssetRoot(previous);
        fs::remove_all(base);
    }
    static void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    fs::path base;
    std::string previous;
};

TEST_F(FileUtilsTest, NamesResolveAgainstTheRootFirstThenTheSearchPaths) {
    FileUtils& files = FileUtils::instance();
    files.addSearchPath((base / "extra").string());
    EXPECT_EQ(files.stringFromFile("app assets/a.txt").value_or(""), "root copy");
    // No a.txt lies directly in the root, only one in its subfolder, so the search goes on to the
    // extra folder.
    EXPECT_EQ(files.stringFromFile("a.txt").value_or(""), "extra copy");
    EXPECT_TRUE(files.isFileExist("b.bin"));
    auto bytes = files.dataFromFile("b.bin");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 3u);
    // The leading zero byte survives, so the data is not handled as a C string.
    EXPECT_EQ((*bytes)[0], 0);
    EXPECT_EQ(files.fullPathForFilename("app assets/a.txt"), (base / "root" / "app assets" / "a.txt").string());
}

TEST_F(FileUtilsTest, AbsoluteNamesAreUsedAsTheyAre) {
    const std::string absolute = (base / "extra" / "a.txt").string();
    // No search path is set here, so only the absolute name itself can lead to the file.
    EXPECT_EQ(FileUtils::instance().stringFromFile(absolute).value_or(""), "extra copy");
}

TEST_F(FileUtilsTest, MissingFilesAndFoldersGiveNothing) {
    FileUtils& files = FileUtils::instance();
    EXPECT_FALSE(files.isFileExist("nowhere.txt"));
    EXPECT_EQ(files.fullPathForFilename("nowhere.txt"), "");
    EXPECT_FALSE(files.stringFromFile("nowhere.txt"));
    EXPECT_FALSE(files.stringFromFile("app assets")) << "a folder is no file";
    EXPECT_FALSE(files.stringFromFile(""));
}

// Names found once are remembered; what changes where a name resolves must not
// leave the old answer behind.
TEST_F(FileUtilsTest, ARememberedNameFollowsTheSearchPathsAndTheFilesOnDisk) {
    FileUtils& files = FileUtils::instance();
    files.addSearchPath((base / "extra").string());
    // Makes the name remembered; without this first read the checks below would not test an
    // outdated entry.
    ASSERT_EQ(files.stringFromFile("a.txt").value_or(""), "extra copy");

    // A folder put in front of the others: the name resolves there from now on.
    fs::create_directories(base / "front");
    write(base / "front" / "a.txt", "front copy");
    // Paths are searched in the order added, so the list is rebuilt to get the new folder ahead of
    // extra.
    files.clearSearchPaths();
    files.addSearchPath((base / "front").string());
    files.addSearchPath((base / "extra").string());
    EXPECT_EQ(files.stringFromFile("a.txt").value_or(""), "front copy");

    // The remembered file is deleted: a read looks again and finds the next one.
    fs::remove(base / "front" / "a.txt");
    EXPECT_EQ(files.stringFromFile("a.txt").value_or(""), "extra copy");
    fs::remove(base / "extra" / "a.txt");
    EXPECT_FALSE(files.stringFromFile("a.txt"));
    EXPECT_EQ(files.fullPathForFilename("a.txt"), "");

    // A name not found is not remembered: the file written later is found.
    EXPECT_FALSE(files.stringFromFile("late.txt"));
    // The folder is already a search path and no setting changes, so only a new look at the disk
    // can find the file.
    write(base / "extra" / "late.txt", "late");
    EXPECT_EQ(files.stringFromFile("late.txt").value_or(""), "late");
    // A new asset root forgets every name.
    write(base / "extra" / "root-only.txt", "extra");
    ASSERT_EQ(files.stringFromFile("root-only.txt").value_or(""), "extra");
    // The root copy would win a fresh search, but the name is remembered as the one in extra.
    write(base / "root" / "root-only.txt", "root");
    // The path is the same as before; setting it is enough to forget the names.
    files.setAssetRoot((base / "root").string());
    EXPECT_EQ(files.stringFromFile("root-only.txt").value_or(""), "root");
}

// A relative root or search path is taken against the working folder once:
// full paths handed on stay usable wherever the program goes.
TEST_F(FileUtilsTest, ARelativeRootIsMadeAbsolute) {
    FileUtils& files = FileUtils::instance();
    const fs::path cwd = fs::current_path();
    fs::current_path(base);
    files.setAssetRoot("root");
    files.addSearchPath("./extra/");
    fs::current_path(cwd);
    EXPECT_EQ(files.assetRoot(), (base / "root").string());
    const std::string full = files.fullPathForFilename("app assets/a.txt");
    EXPECT_EQ(full, (base / "root" / "app assets" / "a.txt").string());
    EXPECT_EQ(files.fullPathForFilename(full), full) << "a full path resolves to itself";
    EXPECT_EQ(files.stringFromFile("b.bin").value_or("").size(), 3u);
}

TEST_F(FileUtilsTest, FilesPastTheSizeLimitAreRefusedUnread) {
    FileUtils& files = FileUtils::instance();
    struct Case {
        const char* name;
        uintmax_t size;  // sparse: no disk is used
        bool read;
    };
    // The limit itself is still allowed. The last size, 8 times 2^30 or 2^33, has all its low 32
    // bits zero, so it would pass as 0 if the size were cut to 32 bits.
    const Case cases[] = {{"at-limit.bin", FileUtils::kMaxFileSize, true},
                          {"past-limit.bin", FileUtils::kMaxFileSize + 1, false},
                          {"huge.bin", uintmax_t{8} << 30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = base / "root" / c.name;
        // Creates the file first, because resize_file only works on an existing one.
        std::ofstream(file).put('x');
        fs::resize_file(file, c.size);
        // A new capture for each case, so a message from an earlier one cannot count.
        engine::LogCapture log;
        auto data = files.stringFromFile(c.name);
        EXPECT_EQ(data.has_value(), c.read);
        if (data) {
            EXPECT_EQ(data->size(), c.size);
        }
        // The message has to appear exactly when the read is refused.
        EXPECT_EQ(log.contains("more than the 67108864 a file read whole may have; not read"), !c.read);
        fs::remove(file);
    }
}

}  // namespace

namespace {
// Packaged assets held in memory, as a phone's would be in its package.
class MemoryAssets : public AssetSource {
public:
    std::map<std::string, std::string> files;
    const std::string& prefix() const override { return prefix_; }
    bool has(const std::string& relative) const override { return files.count(relative) > 0; }
    std::optional<std::string> read(const std::string& relative) const override {
        auto it = files.find(relative);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }

private:
    std::string prefix_ = "/packaged/";
};
}  // namespace

TEST_F(FileUtilsTest, AnAssetSourceIsAskedBeforeTheFoldersAndReadThroughItsOwnNames) {
    auto assets = std::make_shared<MemoryAssets>();
    assets->files["app assets/a.txt"] = "packaged copy";
    assets->files["only/packaged.bin"] = std::string("\0\1", 2);
    FileUtils& f = FileUtils::instance();
    f.setAssetSource(assets);
    f.addSearchPath((base / "extra").string());
    EXPECT_EQ(f.fullPathForFilename("app assets/a.txt"), "/packaged/app assets/a.txt");
    EXPECT_EQ(f.stringFromFile("app assets/a.txt"), "packaged copy");
    EXPECT_EQ(f.stringFromFile("/packaged/only/packaged.bin"), std::string("\0\1", 2));  // a full name read again
    EXPECT_EQ(f.stringFromFile("b.bin"), std::string("\0\1\2", 3));  // not packaged: the folders as before
    EXPECT_FALSE(f.isFileExist("/packaged/missing.txt"));
    EXPECT_FALSE(f.isFileExist("missing.txt"));

    // Taken away, the folders answer again (and nothing remembered points into the source).
    f.setAssetSource(nullptr);
    EXPECT_EQ(f.stringFromFile("app assets/a.txt"), "root copy");
    EXPECT_FALSE(f.isFileExist("/packaged/only/packaged.bin"));
}

TEST_F(FileUtilsTest, APackagedFilePastTheSizeLimitIsRefused) {
    auto assets = std::make_shared<MemoryAssets>();
    assets->files["big.bin"] = std::string(FileUtils::kMaxFileSize + 1, 'x');
    FileUtils::instance().setAssetSource(assets);
    EXPECT_FALSE(FileUtils::instance().stringFromFile("big.bin"));
    FileUtils::instance().setAssetSource(nullptr);
}

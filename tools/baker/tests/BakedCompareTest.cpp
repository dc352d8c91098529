// The reproduction check: images match by their pixels within a tolerance,
// everything else byte for byte.
#include "BakedCompare.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace baker {
namespace {

namespace fs = std::filesystem;

// Gives a test its own pair of folders, "made" and "committed", under the temporary folder. The
// process id in the name keeps test processes running at the same time apart, and the destructor
// removes the whole tree.
class BakedCompareTest : public ::testing::Test {
protected:
    BakedCompareTest() : root(fs::temp_directory_path() / ("baked-compare-" + std::to_string(::getpid()))) {
        fs::create_directories(root / "made");
        fs::create_directories(root / "committed");
    }
    ~BakedCompareTest() override { fs::remove_all(root); }

    // A 4 x 4 grey picture with pixel (1, 2) set to `value` in every channel.
    std::string png(const std::string& relative, int width, unsigned char value) {
        // Four rows of `width` pixels with four channels each. For width 4 the changed pixel
        // starts at byte (2 * 4 + 1) * 4 = 36; the rest stays at 128.
        std::vector<unsigned char> px(static_cast<size_t>(width) * 4 * 4, 128);
        for (int c = 0; c < 4; ++c) px[(2 * static_cast<size_t>(width) + 1) * 4 + static_cast<size_t>(c)] = value;
        const std::string path = (root / relative).string();
        stbi_write_png(path.c_str(), width, 4, 4, px.data(), width * 4);
        return path;
    }
    void text(const std::string& relative, const std::string& content) {
        // The temporary stream is closed at the end of the statement, so the content is on disk
        // before a comparison reads it.
        std::ofstream(root / relative, std::ios::binary) << content;
    }

    fs::path root;
};

TEST_F(BakedCompareTest, PicturesMatchWithinTheTolerance) {
    struct Case {
        int width;
        unsigned char value;
        bool matches;
    };
    const std::string committed = png("committed/a.png", 4, 128);
    // A difference equal to the limit still matches and one step more does not. The 5-wide picture
    // has the same grey throughout, so only its size can make it fail.
    for (const Case c : {Case{4, 128, true}, Case{4, 128 + kMaxChannelDifference, true},
                         Case{4, 128 + kMaxChannelDifference + 1, false}, Case{5, 128, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + " wide, value " + std::to_string(c.value));
        const std::string made = png("made/a.png", c.width, c.value);
        EXPECT_EQ(comparePng(made, committed).empty(), c.matches) << comparePng(made, committed);
    }
    // Bytes that do not decode must be reported as a problem, not pass as a picture without
    // differences.
    text("made/broken.png", "not a picture");
    EXPECT_EQ(comparePng((root / "made/broken.png").string(), committed), "not a readable PNG");
}

TEST_F(BakedCompareTest, FoldersReportMissingAndDifferingFiles) {
    // The pixel differs by 2, which the tolerance accepts for a picture, while the one changed
    // letter in other.plist is reported.
    png("made/same.png", 4, 130);
    png("committed/same.png", 4, 128);
    text("made/same.plist", "<plist/>");
    text("committed/same.plist", "<plist/>");
    text("made/other.plist", "<plist>a</plist>");
    text("committed/other.plist", "<plist>b</plist>");
    text("made/new.fnt", "info");
    size_t files = 0;
    const auto problems = compareBakedFolders((root / "made").string(), (root / "committed").string(), files);
    // Counts the files in the made folder: two named same, other.plist and new.fnt, which counts
    // although it has no committed partner.
    EXPECT_EQ(files, 4u);
    // Comparing whole vectors also fixes the order of the messages, here by file name, and shows
    // that the matching files add none.
    EXPECT_EQ(problems, (std::vector<std::string>{"missing from the assets: new.fnt", "differs: other.plist"}));
}

}  // namespace
}  // namespace baker

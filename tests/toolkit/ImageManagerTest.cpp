/*
 * Checks a manager that loads sprite atlases under chosen names and hands out their frames as
 * "atlas::frame". The fixture writes two small atlases to a temporary directory, and the tests
 * load, look up, replace and unload them, checking the manager's answers and often the engine's
 * own frame cache as well. The manager and the engine's caches are shared by the whole process, so
 * they are emptied after each test. Both atlases contain a "square.png", which lets the tests tell
 * a lookup by atlas from one by plain frame name.
 */
#include "toolkit/ImageManager.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace fs = std::filesystem;

namespace {

// An atlas written at test time: a 16 x 8 PNG holding two 8 x 8 frames.
void writeAtlas(const fs::path& dir, const std::string& base, const std::string& firstFrame,
                const std::string& secondFrame) {
    // Four bytes for each pixel, all 255, make an opaque white image; the last argument below is
    // the row length, 16 * 4 = 64 bytes. The pixels are alike everywhere, so tests tell frames
    // apart by rectangle or texture and not by colour.
    std::vector<unsigned char> pixels(16 * 8 * 4, 255);
    ASSERT_NE(stbi_write_png((dir / (base + ".png")).c_str(), 16, 8, 4, pixels.data(), 16 * 4), 0);
    // Each frame is 8 x 8 and starts at x, with no offset, rotation or trimming, so a sprite's
    // size equals its rectangle in the atlas.
    auto frame = [](const std::string& name, int x) {
        return "<key>" + name + "</key><dict><key>frame</key><string>{{" + std::to_string(x) +
               ",0},{8,8}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
               "<key>sourceSize</key><string>{8,8}</string></dict>";
    };
    // The metadata names no image file, so only the shared base name ties the plist to its PNG.
    // The temporary stream closes the file at the end of the statement, before anything loads it.
    std::ofstream(dir / (base + ".plist"))
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>"
        << frame(firstFrame, 0) << frame(secondFrame, 8)
        << "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>\n";
}

class ImageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The director is reset first so that each test starts from a fresh engine and not from
        // what the previous test left behind.
        engine::Director::instance().reset();
        dir = fs::temp_directory_path() / ("toolkit-images-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        writeAtlas(dir, "common", "square.png", "circle.png");
        writeAtlas(dir, "other", "square.png", "star.png");
        commonPlist = (dir / "common.plist").string();
        otherPlist = (dir / "other.plist").string();
    }
    void TearDown() override {
        // The manager is emptied first, then the frames and then the textures, going from the
        // users to what they use. An atlas left in any of them could satisfy a lookup in the next
        // test.
        images().purge();
        engine::SpriteFrameCache::instance().removeAll();
        engine::TextureCache::instance().purge();
        fs::remove_all(dir);
    }
    static toolkit::ImageManager& images() { return toolkit::ImageManager::instance(); }

    fs::path dir;
    std::string commonPlist, otherPlist;
};

TEST_F(ImageManagerTest, LoadedAtlasGivesSpritesOfItsFrames) {
    ASSERT_TRUE(images().loadAtlas(commonPlist, "common-images"));
    EXPECT_TRUE(images().isLoaded("common-images"));
    // The names come in the order of the plist, not sorted: "square.png" was written first.
    EXPECT_EQ(images().frameNames("common-images"), (std::vector<std::string>{"square.png", "circle.png"}));

    engine::Ptr<engine::Sprite> sprite = images().frameSprite("common-images::circle.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->contentSize(), engine::Size(8, 8));
    // "circle.png" is the second frame, so its rectangle starts at x = 8.
    EXPECT_EQ(sprite->textureRect(), engine::Rect(8, 0, 8, 8));
    // The engine's cache knows the frames by their plain names too.
    EXPECT_TRUE(engine::SpriteFrameCache::instance().spriteFrameByName("circle.png"));
}

TEST_F(ImageManagerTest, SameFrameNameInTwoAtlasesStaysApart) {
    ASSERT_TRUE(images().loadAtlas(commonPlist, "common-images"));
    ASSERT_TRUE(images().loadAtlas(otherPlist, "other-images"));
    engine::Ptr<engine::SpriteFrame> a = images().frame("common-images::square.png");
    engine::Ptr<engine::SpriteFrame> b = images().frame("other-images::square.png");
    ASSERT_TRUE(a && b);
    // Each atlas has its own PNG, so different textures prove that the part before "::" chose the
    // atlas.
    EXPECT_NE(a->texture(), b->texture());
}

TEST_F(ImageManagerTest, UnloadReleasesTheFrames) {
    ASSERT_TRUE(images().loadAtlas(commonPlist, "common-images"));
    images().unloadAtlas("common-images");
    EXPECT_FALSE(images().isLoaded("common-images"));
    // Unloading also takes the frames out of the engine's cache, where they were known by their
    // plain names.
    EXPECT_FALSE(engine::SpriteFrameCache::instance().spriteFrameByName("square.png"));
    // The capture starts after the unload, so the message checked below comes from the failed
    // lookup.
    engine::LogCapture log;
    EXPECT_FALSE(images().frameSprite("common-images::square.png"));
    EXPECT_TRUE(log.contains("common-images"));
    images().unloadAtlas("never-loaded");  // does nothing
}

TEST_F(ImageManagerTest, UnloadAllReservedUnloadsOnlyReservedNamesOnce) {
    ASSERT_TRUE(images().loadAtlas(commonPlist, "common-images"));
    ASSERT_TRUE(images().loadAtlas(otherPlist, "other-images"));
    images().reserveForUnloading("common-images");
    // Reserving a name twice keeps one entry, in the place of the first, and a name that is not
    // loaded is accepted too.
    images().reserveForUnloading("common-images");
    images().reserveForUnloading("not-loaded");
    EXPECT_EQ(images().reservedNames(), (std::vector<std::string>{"common-images", "not-loaded"}));

    images().unloadAllReserved();
    EXPECT_FALSE(images().isLoaded("common-images"));
    EXPECT_TRUE(images().isLoaded("other-images"));
    // The list is emptied along with the unloading, so a reservation counts for one round only.
    EXPECT_TRUE(images().reservedNames().empty());

    // A reloaded atlas survives the next round unless reserved again.
    ASSERT_TRUE(images().loadAtlas(commonPlist, "common-images"));
    images().unloadAllReserved();
    EXPECT_TRUE(images().isLoaded("common-images"));
}

TEST_F(ImageManagerTest, LoadingANameAgainReplacesItsAtlas) {
    ASSERT_TRUE(images().loadAtlas(commonPlist, "images"));
    ASSERT_TRUE(images().loadAtlas(commonPlist, "images"));  // same file: nothing changes
    ASSERT_TRUE(images().loadAtlas(otherPlist, "images"));
    // Loading another file under a used name succeeds and replaces the old atlas; it is not
    // refused as a duplicate.
    EXPECT_EQ(images().atlasPath("images"), otherPlist);
    EXPECT_TRUE(images().frame("images::star.png"));
    // "circle.png" exists only in the first atlas, so its absence shows that the old frames were
    // removed and not merely hidden.
    EXPECT_FALSE(engine::SpriteFrameCache::instance().spriteFrameByName("circle.png"));
}

TEST_F(ImageManagerTest, BadNamesAreLoggedAndGiveNothing) {
    ASSERT_TRUE(images().loadAtlas(commonPlist, "common-images"));
    struct Case {
        const char* name;
        const char* logged;
    };
    // One case for each way a lookup can fail: an atlas that is not loaded, a frame its atlas
    // lacks, and a name without "::", which is taken as an image file that does not exist.
    const Case cases[] = {
        {"unknown-atlas::square.png", "unknown-atlas"},
        {"common-images::missing.png", "missing.png"},
        {"no-such-image.png", "no-such-image.png"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps a message from an earlier one from satisfying the
        // check.
        engine::LogCapture log;
        EXPECT_FALSE(images().frameSprite(c.name)) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
    }
    engine::LogCapture log;
    EXPECT_FALSE(images().loadAtlas((dir / "absent.plist").string(), "absent"));
    // A failed load leaves no entry behind under the name.
    EXPECT_FALSE(images().isLoaded("absent"));
    EXPECT_TRUE(log.contains("absent"));
}

TEST_F(ImageManagerTest, NameWithoutSeparatorIsAnImageFile) {
    engine::Ptr<engine::Sprite> sprite = images().frameSprite((dir / "common.png").string());
    ASSERT_TRUE(sprite);
    // The sprite shows the whole 16 x 8 image, not one of its 8 x 8 frames, and no atlas has to be
    // loaded for it.
    EXPECT_EQ(sprite->contentSize(), engine::Size(16, 8));
}

}  // namespace

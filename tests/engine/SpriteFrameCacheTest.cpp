/*
 * Writes small atlas files with matching images to a temporary folder, loads them through the
 * shared frame cache, and checks the frames, textures and log lines that result. The path of an
 * atlas file is its identity: the same string is used to load it, to ask whether it is loaded, to
 * list its frames and to remove them. Frames are looked up by name across all loaded files, so a
 * later file can take over a name. One bad frame is skipped, while a file that cannot be used as a
 * whole adds nothing.
 */
#include "engine/sprites/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "SpriteFixtures.h"

using namespace engine;
using spritetest::atlasXml;
using spritetest::EngineFixture;
using spritetest::frameEntry;

class SpriteFrameCacheTest : public EngineFixture {
protected:
    static SpriteFrameCache& frames() { return SpriteFrameCache::instance(); }

    // A 64 x 32 sheet with a plain, a trimmed and a rotated frame.
    std::string writeSheet(const std::string& base, const std::string& textureName = "") {
        // The image is named after the metadata texture if there is one, otherwise after the
        // plist: "pages.png" is cut to "pages" and gets ".png" again, while an empty name gives
        // base + ".png".
        png((textureName.empty() ? base : textureName.substr(0, textureName.find('.'))) + ".png", 64, 32);
        // The trimmed frame keeps 10 x 12 of an original 20 x 16 and is shifted by (2, -1); the
        // turned one takes 8 x 24 of the sheet for a 24 x 8 picture.
        std::string entries = frameEntry("plain.png", "{{0,0},{16,16}}", "{0,0}", false, "{16,16}") +
                              frameEntry("trimmed.png", "{{16,0},{10,12}}", "{2,-1}", false, "{20,16}") +
                              frameEntry("turned.png", "{{32,0},{8,24}}", "{0,0}", true, "{24,8}");
        spritetest::writeText(dir / (base + ".plist"), atlasXml(entries, textureName));
        return path(base + ".plist");
    }
};

TEST_F(SpriteFrameCacheTest, CommonLayoutGivesRectOffsetRotationAndUntrimmedSize) {
    std::string plist = writeSheet("sheet");
    ASSERT_TRUE(frames().addSpriteFramesWithFile(plist));
    EXPECT_TRUE(frames().isSpriteFramesWithFileLoaded(plist));
    EXPECT_EQ(frames().frameNamesFromFile(plist), (std::vector<std::string>{"plain.png", "trimmed.png", "turned.png"}));

    auto trimmed = frames().spriteFrameByName("trimmed.png");
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(trimmed->rect(), Rect(16, 0, 10, 12));
    EXPECT_EQ(trimmed->offset(), Vec2(2, -1));
    EXPECT_EQ(trimmed->originalSize(), Size(20, 16));
    EXPECT_FALSE(trimmed->isRotated());
    ASSERT_TRUE(trimmed->texture());
    EXPECT_EQ(trimmed->texture()->path(), path("sheet.png"));  // the plist's name with .png

    auto turned = frames().spriteFrameByName("turned.png");
    ASSERT_TRUE(turned);
    EXPECT_TRUE(turned->isRotated());
    // The rectangle of a rotated frame is reported as the file lists it, with width and height not
    // swapped.
    EXPECT_EQ(turned->rect(), Rect(32, 0, 8, 24));
    // Frames from one file share a single texture object.
    EXPECT_EQ(turned->texture(), trimmed->texture());
}

TEST_F(SpriteFrameCacheTest, PointValuesFollowTheContentScaleFactor) {
    // The factor is set before loading. Dividing the pixel values by 2 turns the size 10 x 12 into
    // 5 x 6, the offset (2, -1) into (1, -0.5) and the original size 20 x 16 into 10 x 8, while
    // rectInPixels stays as written.
    Director::instance().setContentScaleFactor(2.f);
    ASSERT_TRUE(frames().addSpriteFramesWithFile(writeSheet("hd")));
    auto f = frames().spriteFrameByName("trimmed.png");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->rectInPixels(), Rect(16, 0, 10, 12));
    EXPECT_EQ(f->rect(), Rect(8, 0, 5, 6));
    EXPECT_EQ(f->offset(), Vec2(1, -0.5f));
    EXPECT_EQ(f->originalSize(), Size(10, 8));
}

TEST_F(SpriteFrameCacheTest, TextureNamedInTheMetadataIsFoundBesideThePlist) {
    // Only pages.png is written, so falling back to the plist's own name would find no image.
    std::string plist = writeSheet("named", "pages.png");
    ASSERT_TRUE(frames().addSpriteFramesWithFile(plist));
    EXPECT_EQ(frames().spriteFrameByName("plain.png")->texture()->path(), path("pages.png"));
}

TEST_F(SpriteFrameCacheTest, BinaryPlistAtlasIsRead) {
    png("bin.png", 8, 8);
    // The binary file is made from the same XML layout, so the two formats are held to the same
    // meaning.
    auto tree = PropertyList::parse(atlasXml(frameEntry("f.png", "{{0,0},{8,8}}", "{0,0}", false, "{8,8}"), ""), "x");
    ASSERT_TRUE(tree);
    auto bin = PropertyList::toBinary(*tree);
    // Building the string from a range keeps zero bytes, which binary data may contain.
    spritetest::writeText(dir / "bin.plist", std::string(bin.begin(), bin.end()));
    ASSERT_TRUE(frames().addSpriteFramesWithFile(path("bin.plist")));
    EXPECT_TRUE(frames().spriteFrameByName("f.png"));
}

TEST_F(SpriteFrameCacheTest, MalformedFramesAreLoggedAndTheRestIsKept) {
    struct Case {
        const char* frame;
        std::string entry;
        const char* problem;
    };
    // Each entry has one flaw: a size with one number, a word for a rectangle, a negative width,
    // an incomplete offset, a letter in the source size, a number too large for a double, no
    // rectangle, or a string where a dictionary belongs.
    const Case cases[] = {
        {"shortrect", frameEntry("shortrect", "{{1,2},{3}}", "{0,0}", false, "{3,3}"), "frame"},
        {"wordrect", frameEntry("wordrect", "left", "{0,0}", false, "{3,3}"), "frame"},
        {"negative", frameEntry("negative", "{{0,0},{-4,4}}", "{0,0}", false, "{4,4}"), "frame"},
        {"badoffset", frameEntry("badoffset", "{{0,0},{4,4}}", "{1}", false, "{4,4}"), "offset"},
        {"badsource", frameEntry("badsource", "{{0,0},{4,4}}", "{0,0}", false, "{4,x}"), "sourceSize"},
        {"huge", frameEntry("huge", "{{0,0},{1e999,4}}", "{0,0}", false, "{4,4}"), "frame"},
        {"norect", "<key>norect</key><dict><key>offset</key><string>{0,0}</string></dict>", "no \"frame\""},
        {"notdict", "<key>notdict</key><string>{{0,0},{4,4}}</string>", "not a dictionary"},
    };
    png("mixed.png", 16, 16);
    // The good frame goes into the same file as the bad ones, to show that they do not take it
    // down with them.
    std::string entries = frameEntry("good.png", "{{0,0},{4,4}}", "{0,0}", false, "{4,4}");
    for (const Case& c : cases) entries += c.entry;
    spritetest::writeText(dir / "mixed.plist", atlasXml(entries, ""));

    LogCapture logs;
    ASSERT_TRUE(frames().addSpriteFramesWithFile(path("mixed.plist")));
    EXPECT_TRUE(frames().spriteFrameByName("good.png"));
    for (const Case& c : cases) {
        EXPECT_FALSE(frames().spriteFrameByName(c.frame)) << c.frame;
        bool named = false;
        // A single line must hold the file, the quoted frame name and the problem together;
        // finding them spread over several lines would not count.
        for (const auto& line : logs.lines())
            named = named || (line.find(path("mixed.plist")) != std::string::npos &&
                              line.find(std::string("\"") + c.frame + "\"") != std::string::npos &&
                              line.find(c.problem) != std::string::npos);
        EXPECT_TRUE(named) << c.frame;
    }
}

TEST_F(SpriteFrameCacheTest, UnusableAtlasFilesAreRefusedWithTheFileNamed) {
    // This file gets its image, so the missing frame list is the one thing wrong with it. In
    // notexture.plist it is the reverse: the frame is sound and no image exists.
    png("noframes.png", 4, 4);
    spritetest::writeText(dir / "noframes.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>");
    spritetest::writeText(dir / "garbage.plist", "\x01\x02 not xml");
    spritetest::writeText(dir / "notexture.plist", atlasXml(frameEntry("a", "{{0,0},{1,1}}", "{0,0}", false, "{1,1}"), ""));
    struct Case {
        const char* file;
        const char* problem;
    };
    const Case cases[] = {{"noframes.plist", "frames"},
                          {"garbage.plist", "malformed"},
                          {"notexture.plist", "notexture.png"},
                          {"absent.plist", "not found"}};
    for (const Case& c : cases) {
        // Logs are captured per file, so a message about one cannot pass for another's.
        LogCapture logs;
        EXPECT_FALSE(frames().addSpriteFramesWithFile(path(c.file))) << c.file;
        EXPECT_TRUE(logs.contains(path(c.file))) << c.file;
        EXPECT_TRUE(logs.contains(c.problem)) << c.file;
        EXPECT_FALSE(frames().isSpriteFramesWithFileLoaded(path(c.file))) << c.file;
    }
    // A refused file must leave nothing behind, not even the valid frame of notexture.plist.
    EXPECT_EQ(frames().frameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, RemovingAFileKeepsFramesAnotherFileReplaced) {
    std::string a = writeSheet("a");
    ASSERT_TRUE(frames().addSpriteFramesWithFile(a));
    png("b.png", 8, 8);
    spritetest::writeText(dir / "b.plist", atlasXml(frameEntry("plain.png", "{{0,0},{8,8}}", "{0,0}", false, "{8,8}"), ""));
    // Both files define plain.png, and the one loaded later now owns that name.
    ASSERT_TRUE(frames().addSpriteFramesWithFile(path("b.plist")));

    // Removing the first file takes away the frames it still owns, such as trimmed.png, but must
    // not remove plain.png by name alone, since that now belongs to the second file.
    frames().removeSpriteFramesFromFile(a);
    EXPECT_FALSE(frames().spriteFrameByName("trimmed.png"));
    auto plain = frames().spriteFrameByName("plain.png");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->texture()->path(), path("b.png"));
    EXPECT_FALSE(frames().isSpriteFramesWithFileLoaded(a));
}

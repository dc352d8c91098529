/*
 * Writes small PNG files through the fixture, turns them into textures by way of Image or
 * TextureCache, and checks the size, format and bytes that come back. Later tests feed in bad
 * buffers, broken files and files that change on disk, where the expected answer is a refusal and,
 * for unreadable images, a log line with the name. The default pixel format and the content scale
 * factor are shared settings, so a test sets them before it makes the texture they should affect.
 */
#include "engine/textures/Texture2D.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/textures/Image.h"
#include "engine/textures/TextureCache.h"
#include "SpriteFixtures.h"

using namespace engine;
using spritetest::EngineFixture;

namespace {
// Binary mode keeps PNG bytes free of newline translation. A file that cannot be opened gives an
// empty string.
std::string readAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

class TextureTest : public EngineFixture {};

TEST_F(TextureTest, PngIsDecodedWithItsSizeAndPixels) {
    // Width and height differ so that swapping them would show.
    auto image = Image::createWithFile(png("grad.png", 5, 3));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 5);
    EXPECT_EQ(image->height(), 3);
    auto texture = Texture2D::createWithImage(*image);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->pixelsWide(), 5);
    EXPECT_EQ(texture->pixelsHigh(), 3);
    EXPECT_EQ(texture->pixelFormat(), PixelFormat::RGBA8888);
    EXPECT_EQ(texture->pixels(), spritetest::gradient(5, 3));  // rows from the top, unchanged
}

TEST_F(TextureTest, ContentSizeIsPixelsOverTheContentScaleFactor) {
    Director::instance().setContentScaleFactor(2.f);
    auto image = Image::createWithFile(png("big.png", 40, 20));
    ASSERT_TRUE(image);
    auto texture = Texture2D::createWithImage(*image);
    EXPECT_EQ(texture->contentSize(), Size(20, 10));
    EXPECT_EQ(texture->contentSizeInPixels(), Size(40, 20));
}

// The upper four bits of a channel are kept and repeated in the lower four: 0x1F keeps 1 and reads
// back as 0x11, 0xEF keeps E and gives 0xEE. Nothing is rounded, so 0x0F drops to 0x00. The inputs
// sit on both sides of the steps between levels.
TEST_F(TextureTest, SixteenBitFormatKeepsFourBitsPerChannel) {
    struct Case {
        uint8_t in, out;
    };
    const Case cases[] = {{0x00, 0x00}, {0x0F, 0x00}, {0x10, 0x11}, {0x1F, 0x11}, {0x80, 0x88}, {0xEF, 0xEE},
                          {0xF0, 0xFF}, {0xFF, 0xFF}};
    for (const Case& c : cases) {
        std::vector<uint8_t> px = {c.in, c.in, c.in, c.in};
        auto t = Texture2D::createWithRGBA(px, 1, 1, PixelFormat::RGBA4444, 1.f);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->pixels(), std::vector<uint8_t>(4, c.out)) << "input " << int(c.in);
    }
}

TEST_F(TextureTest, DefaultPixelFormatAppliesToTexturesFromImages) {
    Texture2D::setDefaultPixelFormat(PixelFormat::RGBA4444);
    auto t = TextureCache::instance().addImage(png("g.png", 20, 2));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->pixelFormat(), PixelFormat::RGBA4444);
    // Four bytes per pixel put the red of column 19 in the top row at index 76. 19 is 0x13, whose
    // upper half is 1, hence 0x11.
    EXPECT_EQ(t->pixels()[4 * 19], 0x11);  // red 19 reduced to 4 bits
    Texture2D::setDefaultPixelFormat(PixelFormat::RGBA8888);
    EXPECT_EQ(Texture2D::defaultPixelFormat(), PixelFormat::RGBA8888);
}

TEST_F(TextureTest, BadPixelBuffersAreRefused) {
    // A 2 by 2 RGBA buffer needs 16 bytes, so this one is a byte short.
    EXPECT_FALSE(Texture2D::createWithRGBA(std::vector<uint8_t>(15), 2, 2, PixelFormat::RGBA8888, 1.f));
    EXPECT_FALSE(Texture2D::createWithRGBA({}, 0, 0, PixelFormat::RGBA8888, 1.f));
    // Two negative sides multiply to a positive 4, so the sign of the product alone would not give
    // them away.
    EXPECT_FALSE(Texture2D::createWithRGBA(std::vector<uint8_t>(4), -1, -4, PixelFormat::RGBA8888, 1.f));
}

TEST_F(TextureTest, UnreadableImagesAreLoggedWithTheirName) {
    spritetest::writeText(dir / "text.png", "this is not a picture");
    std::string full = png("whole.png", 8, 8);
    auto bytes = readAll(full);
    // Half of the file still starts with the PNG signature, so the failure comes from data that
    // ends early and not from an unknown format.
    spritetest::writeText(dir / "cut.png", bytes.substr(0, bytes.size() / 2));
    for (const char* name : {"text.png", "cut.png", "missing.png"}) {
        // A new capture for each name, so a line logged for an earlier file cannot satisfy this
        // check.
        LogCapture logs;
        EXPECT_FALSE(Image::createWithFile(path(name))) << name;
        EXPECT_TRUE(logs.contains(name)) << name;
    }
    LogCapture logs;
    EXPECT_FALSE(Image::createWithData(nullptr, 0, "empty"));
    EXPECT_TRUE(logs.contains("empty"));
}

// A GL renderer lets the CPU copy go after upload; a new GL context needs the
// pixels again: a texture from a file decodes it again, one made in memory
// keeps its copy.
TEST_F(TextureTest, ReleasedPixelsAreDecodedAgainFromTheTexturesFile) {
    const std::string file = png("reload.png", 4, 2);
    auto texture = TextureCache::instance().addImage(file);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->sourceFile(), file);
    // A copy taken before the release, since releasing empties the texture's own buffer.
    const auto pixels = texture->pixels();
    const uint32_t generation = texture->generation();
    texture->releasePixels();
    ASSERT_TRUE(texture->pixelsReleased());
    EXPECT_TRUE(texture->pixels().empty());
    ASSERT_TRUE(texture->reloadPixels());
    EXPECT_FALSE(texture->pixelsReleased());
    EXPECT_EQ(texture->pixels(), pixels);
    EXPECT_NE(texture->generation(), generation);  // a backend uploads it again

    auto made = Texture2D::createWithRGBA(spritetest::gradient(2, 2), 2, 2, PixelFormat::RGBA4444, 1.f);
    ASSERT_TRUE(made);
    made->releasePixels();
    EXPECT_FALSE(made->pixelsReleased());
    // 2 x 2 pixels of 4 bytes: even in RGBA4444 the kept copy has one byte per channel.
    EXPECT_EQ(made->pixels().size(), 16u);
}

TEST_F(TextureTest, AFileThatChangedSizeIsNotReloaded) {
    const std::string file = png("resized.png", 4, 2);
    auto texture = TextureCache::instance().addImage(file);
    ASSERT_TRUE(texture);
    texture->releasePixels();
    // Overwrites the same path with 9 pixels where the texture was made for 8. The refused reload
    // must leave the texture marked as released.
    png("resized.png", 3, 3);
    EXPECT_FALSE(texture->reloadPixels());
    EXPECT_TRUE(texture->pixelsReleased());
}

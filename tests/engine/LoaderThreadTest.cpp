// The texture thread and the frame loop at once, in real time: the frame loop
// steps without waiting for the decodes, reads files and forgets the names
// found while the worker resolves and reads the pictures through the same file
// layer. Built with -DQUIZ_TSAN=ON (`./quiz test` runs it so), any unguarded
// state the two share is reported.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "SpriteFixtures.h"
#include "engine/platform/FileUtils.h"

using namespace engine;
using spritetest::EngineFixture;

namespace {

class LoaderThreadTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        previousRoot = FileUtils::instance().assetRoot();
        FileUtils::instance().setAssetRoot(dir.string());
        TextureCache::instance().setAsyncDecoding(true);
    }
    void TearDown() override {
        FileUtils::instance().setAssetRoot(previousRoot);
        EngineFixture::TearDown();
    }
    std::string previousRoot;
};

TEST_F(LoaderThreadTest, TheFrameLoopReadsFilesWhileTheTextureThreadDecodes) {
    constexpr int kPictures = 40;
    for (int i = 0; i < kPictures; ++i) png("p" + std::to_string(i) + ".png", 16, 16);
    for (int i = 0; i < 20; ++i) spritetest::writeText(dir / ("t" + std::to_string(i) + ".txt"), "text");

    int arrived = 0, loaded = 0;
    for (int i = 0; i < kPictures; ++i)
        TextureCache::instance().addImageAsync("p" + std::to_string(i) + ".png", [&](Texture2D* t) {
            ++arrived;
            if (t) ++loaded;
        });
    FileUtils& files = FileUtils::instance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int frame = 0; arrived < kPictures && std::chrono::steady_clock::now() < deadline; ++frame) {
        // What a screen does in its frames: names resolved, files read, the names forgotten now and then.
        EXPECT_TRUE(files.stringFromFile("t" + std::to_string(frame % 20) + ".txt")) << frame;
        EXPECT_FALSE(files.fullPathForFilename("p" + std::to_string(frame % kPictures) + ".png").empty());
        if (frame % 7 == 0) files.purgeCachedEntries();
        Director::instance().mainLoop(1.f / 60);
    }
    EXPECT_EQ(arrived, kPictures);
    EXPECT_EQ(loaded, kPictures);
}

}  // namespace

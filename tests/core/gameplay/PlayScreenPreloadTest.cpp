// The play screen's keyboard atlas decoded ahead: the preload starts a
// background decode only when the atlas is missing, and the frames are there
// after the step that delivers it, never inside the call.
#include "core/gameplay/PlayScreenPreload.h"

#include <gtest/gtest.h>

#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "tests/harness/Harness.h"
#include "toolkit/ResolutionSuffix.h"

namespace {

TEST(PlayScreenPreloadTest, DecodesTheKeyboardAtlasInTheBackgroundAndRegistersItInALaterStep) {
    harness::Harness h;
    toolkit::setResolutionSuffix("-lowres");
    auto& frames = engine::SpriteFrameCache::instance();
    const std::string atlas = playScreenKeyboardAtlas();
    EXPECT_EQ(atlas, "app assets/images/playScreen/keyboard-lowres.plist");
    ASSERT_FALSE(frames.isSpriteFramesWithFileLoaded(atlas));

    preloadPlayScreen();
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded(atlas)) << "nothing is decoded inside the call";
    engine::TextureCache::instance().waitForPendingDecodes();
    h.step();
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded(atlas));
    EXPECT_TRUE(frames.spriteFrameByName("A.png"));

    preloadPlayScreen();  // already there: nothing more to load
    EXPECT_EQ(engine::TextureCache::instance().pendingLoadCount(), 0u);
    toolkit::setResolutionSuffix("");
}

}  // namespace

// The play screen's keyboard atlas, background and font pages decoded ahead:
// the preload starts background decodes only for what is missing, and all of
// it is there after the step that delivers it, never inside the call.
#include "core/gameplay/PlayScreenPreload.h"

#include <gtest/gtest.h>

#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "tests/harness/GameScreens.h"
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

    auto& textures = engine::TextureCache::instance();
    const std::string background = "app assets/images/backgrounds/bg-main-lowres.png";
    preloadPlayScreen();
    const size_t asked = textures.pendingLoadCount();
    preloadPlayScreen();
    EXPECT_EQ(textures.pendingLoadCount(), asked) << "what is already loading is not asked for twice";
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded(atlas)) << "nothing is decoded inside the call";
    EXPECT_FALSE(textures.textureForKey(background));
    textures.waitForPendingDecodes();
    h.step();
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded(atlas));
    EXPECT_TRUE(frames.spriteFrameByName("A.png"));
    EXPECT_TRUE(textures.textureForKey(background));
    const size_t decoded = textures.textureCount();
    EXPECT_GE(decoded, 4u) << "keyboard, background and the pages of the screen's fonts";

    preloadPlayScreen();  // already there: nothing more to load
    EXPECT_EQ(engine::TextureCache::instance().pendingLoadCount(), 0u);
    toolkit::setResolutionSuffix("");
}

// The level list starts it, after its own first frame: the list's build pays nothing for it.
TEST(PlayScreenPreloadTest, TheLevelListStartsItOnceItIsOnScreen) {
    harness::GameScreens game("2");
    auto& textures = engine::TextureCache::instance();
    textures.removeUnusedTextures();
    const std::string background = "app assets/images/backgrounds/bg-main-lowres.png";
    ASSERT_FALSE(textures.textureForKey(background));

    engine::Ptr<engine::Node> levels = harness::buildScreen("levels");
    ASSERT_TRUE(levels);
    EXPECT_FALSE(textures.isLoading(background)) << "not inside the build";
    harness::runScreen(game.h, levels);
    game.h.step(2);
    textures.waitForPendingDecodes();
    game.h.step();
    EXPECT_TRUE(textures.textureForKey(background));
}

}  // namespace

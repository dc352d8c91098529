// A question's pictures are decoded on the loader thread before its screen is
// built: the screen waits for them, and the step that builds it decodes none.
#include "core/gameplay/QuestionPictures.h"

#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/TextureCache.h"
#include "tests/core/gameplay/PlayFlowFixture.h"
#include "tests/harness/GameScreens.h"

namespace {

bridge::Icon fiveImagesIcon() {
    bridge::Icon icon;
    icon.id = 201;
    icon.questionType = "image";
    icon.answerType = "selectFiveImages";
    icon.option1 = "HEART";
    icon.option2 = "MOON";
    icon.option3 = "STAR";
    icon.option4 = "../../secret";  // names no file: shown as text by the screen
    icon.option5 = "SUN";
    icon.rightOption = "MOON";
    return icon;
}

TEST(QuestionPicturesTest, AQuestionNamesItsPictureAndItsImageOptions) {
    bridge::Icon typed;
    typed.id = 102;
    typed.questionType = "jpg";
    typed.answerType = "write";
    EXPECT_EQ(questionPictures(typed), std::vector<std::string>{"app assets/icons/102.jpg"});
    typed.questionType = "text";
    EXPECT_TRUE(questionPictures(typed).empty());
    EXPECT_EQ(questionPictures(fiveImagesIcon()),
              (std::vector<std::string>{"app assets/icons/201.png", "app assets/icons/opts/201-HEART.png",
                                        "app assets/icons/opts/201-MOON.png", "app assets/icons/opts/201-STAR.png",
                                        "app assets/icons/opts/201-SUN.png"}));
}

// The game's order: the screen's own images decoded ahead (the level list's preload), then the question.
class QuestionPicturesPlayTest : public PlayFlowTest {
protected:
    void SetUp() override {
        PlayFlowTest::SetUp();
        harness::preloadPlayScreen();
        engine::TextureCache::instance().setAsyncDecoding(true);  // as in the game
    }
};

TEST_F(QuestionPicturesPlayTest, TheScreenIsBuiltOnceItsPicturesAreDecodedOffTheFrameLoop) {
    engine::TextureCache& cache = engine::TextureCache::instance();
    bridge::Icon icon = fiveImagesIcon();
    icon.id = 103;  // a picture of the game's, with no option images: those show as text
    host.setIcon(icon);
    const std::string picture = "app assets/icons/103.png";
    ASSERT_FALSE(cache.textureForKey(picture));

    start();
    ASSERT_TRUE(play());
    EXPECT_FALSE(play()->isBuilt()) << "the screen waits for its pictures";
    EXPECT_TRUE(cache.isLoading(picture));
    cache.waitForPendingDecodes();
    const uint64_t decodedBefore = engine::Image::decodesOnThisThread();
    h->step();
    EXPECT_EQ(engine::Image::decodesOnThisThread(), decodedBefore) << "no picture decoded in the frame";
    ASSERT_TRUE(play()->isBuilt());
    auto* sprite = dynamic_cast<engine::Sprite*>(node("iconTypeImageHolder/icon"));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), cache.textureForKey(picture).get());
    EXPECT_EQ(play()->currentRightOptionName(), "answerOption2");
}

TEST_F(QuestionPicturesPlayTest, ImageOptionsArriveBeforeTheBuildToo) {
    engine::TextureCache& cache = engine::TextureCache::instance();
    bridge::Icon icon = fiveImagesIcon();
    icon.questionType = "text";
    icon.questionText = "Which one shines at night?";
    host.setIcon(icon);
    start();
    EXPECT_FALSE(play()->isBuilt());
    EXPECT_TRUE(cache.isLoading("app assets/icons/opts/201-MOON.png"));
    cache.waitForPendingDecodes();
    const uint64_t decodedBefore = engine::Image::decodesOnThisThread();
    h->step();
    EXPECT_EQ(engine::Image::decodesOnThisThread(), decodedBefore);
    EXPECT_TRUE(play()->isBuilt());
    EXPECT_TRUE(cache.textureForKey("app assets/icons/opts/201-SUN.png"));
}

TEST_F(QuestionPicturesPlayTest, AScreenGoneBeforeItsPicturesArriveIsLeftAlone) {
    engine::TextureCache& cache = engine::TextureCache::instance();
    host.setIcon(fiveImagesIcon());
    {
        engine::Ptr<engine::Scene> scene = PlayScene::createScene(3, 1, false);
        ASSERT_TRUE(scene);
    }
    cache.waitForPendingDecodes();
    h->step();  // the delivery finds no screen
    EXPECT_EQ(host.count("getUser"), 0) << "nothing is asked for a screen that is gone";
}

}  // namespace

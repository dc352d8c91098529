// The multiplayer scene from creation to the rotating options: the player
// layers, the screen's atlas, the countdown, a question's arrival, the timing
// of the options and the timer bar.

#include "engine/textures/Texture2D.h"
#include "tests/core/multiplayer/MultiplayerFixture.h"
#include "toolkit/EventLog.h"
#include "toolkit/SceneElement.h"
#include "toolkit/SceneTemplate.h"
#include "toolkit/XmlProblem.h"

namespace {

// One row per supported number of players. The shown layer is the one for that number; the two
// hidden ones belong to the other numbers and must stay invisible even after the first question.
struct LayerCase {
    int players;
    const char* shown;
    const char* hidden1;
    const char* hidden2;
};

class MultiplayerLayersTest : public MultiplayerTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(MultiplayerLayersTest, TheLayerForTheNumberOfPlayersShowsWhenTheFirstQuestionArrives) {
    const LayerCase& c = GetParam();
    open(c.players);
    ASSERT_TRUE(scene());
    EXPECT_EQ(MultiplayerScene::_numberOfPlayers, c.players);
    EXPECT_EQ(MultiplayerScene::_refInstance, scene());
    ASSERT_TRUE(scene()->getPlayerLayer());
    EXPECT_EQ(scene()->getPlayerLayer()->name(), c.shown);
    // The layer is already picked when the scene opens but stays invisible until the first
    // question arrives, so the start menu and the countdown are seen without scores.
    EXPECT_FALSE(visible(c.shown));

    startGame();
    EXPECT_TRUE(visible(c.shown));
    EXPECT_FALSE(visible(c.hidden1));
    EXPECT_FALSE(visible(c.hidden2));
    // Players count from 1 and the path is built from the layer, so for three players the labels
    // run from multiplayerLayer3/scorePlayer1 to multiplayerLayer3/scorePlayer3.
    for (int player = 1; player <= c.players; ++player)
        EXPECT_EQ(labelText(std::string(c.shown) + "/scorePlayer" + std::to_string(player)), "0");
}

INSTANTIATE_TEST_SUITE_P(Players, MultiplayerLayersTest,
                         ::testing::Values(LayerCase{2, "multiplayerLayer2", "multiplayerLayer3", "multiplayerLayer4"},
                                           LayerCase{3, "multiplayerLayer3", "multiplayerLayer2", "multiplayerLayer4"},
                                           LayerCase{4, "multiplayerLayer4", "multiplayerLayer2", "multiplayerLayer3"}));

TEST_F(MultiplayerTest, CreationHidesTheBannerAndWaitsForStart) {
    // Emptied before the scene opens, so the first operation in the log at the end is the first
    // one the creation made.
    h->audio().clear();
    open(2);
    EXPECT_EQ(host.count("hideBanner"), 1);
    EXPECT_EQ(host.count("changeBgColors"), 0);  // nothing to do on this platform
    EXPECT_EQ(host.count("getIconForMultiplayer"), 0);
    EXPECT_TRUE(h->ranEvent("onEnter"));
    EXPECT_TRUE(visible("initialMenu"));
    EXPECT_FALSE(h->audio().ops().empty());
    EXPECT_EQ(h->audio().ops().front(), "stopAllEffects");

    // Ten seconds without a tap: the countdown must not start by itself, so the host is still not
    // asked for an icon.
    h->advance(10);
    EXPECT_EQ(host.count("getIconForMultiplayer"), 0);
}

TEST_F(MultiplayerTest, AnotherNumberOfPlayersHasNoPlayerLayer) {
    open(5);
    EXPECT_EQ(scene()->getPlayerLayer(), nullptr);
    // The layer is looked up by a name made from the count, so five players ask for a node the
    // scene file does not have. The miss is logged and the layer pointer stays null, which the
    // start of the game has to cope with.
    EXPECT_TRUE(h->logged("multiplayerLayer5"));
    startGame();  // still plays, without scores on screen
    EXPECT_EQ(scene()->game().round(), 1);
}

TEST_F(MultiplayerTest, TheScreensAtlasIsLoadedInSixteenBitTexturesAndReserved) {
    // With the cache purged, the atlas can be loaded afterwards only if opening the scene loaded
    // it.
    toolkit::ImageManager::instance().purge();
    open(2);
    EXPECT_TRUE(toolkit::ImageManager::instance().isLoaded("common-images"));
    const auto& reserved = toolkit::ImageManager::instance().reservedNames();
    EXPECT_NE(std::find(reserved.begin(), reserved.end(), "common-images"), reserved.end());
    engine::Ptr<engine::SpriteFrame> frame = toolkit::ImageManager::instance().frame("common-images::square.png");
    ASSERT_TRUE(frame && frame->texture());
    EXPECT_EQ(frame->texture()->pixelFormat(), engine::PixelFormat::RGBA4444);
    // The default format is shared by later texture loads. It has to be back at 32 bits after the
    // scene's own atlas, or other pictures would lose colour depth too.
    EXPECT_EQ(engine::Texture2D::defaultPixelFormat(), engine::PixelFormat::RGBA8888);
}

TEST_F(MultiplayerTest, BadResourceEntriesAreLoggedAndSkipped) {
    open(2);
    toolkit::XmlProblem problem;
    // Two different failures: x has no path at all, while y has a path to a file that is not
    // there. Each leaves its own message in the log.
    const auto doc = toolkit::SceneTemplate::compile(
        "<resources><atlas name=\"x\"/><atlas name=\"y\" path=\"app assets/none.plist\"/></resources>", problem);
    ASSERT_TRUE(doc);
    h->clearLog();
    // True means the element was recognised, even though both of its entries failed. An element
    // name the scene does not handle, such as params, gives false.
    EXPECT_TRUE(scene()->onCustomEntity("resources", doc->root()));
    EXPECT_TRUE(h->logged("needs a \"name\" and a \"path\""));
    EXPECT_TRUE(h->logged("the atlas \"y\""));
    EXPECT_FALSE(toolkit::ImageManager::instance().isLoaded("y"));
    // A failed load must put the default texture format back just as a successful one does.
    EXPECT_EQ(engine::Texture2D::defaultPixelFormat(), engine::PixelFormat::RGBA8888);
    EXPECT_FALSE(scene()->onCustomEntity("params", doc->root()));
}

TEST_F(MultiplayerTest, TheCountdownLastsThreeAndAHalfSecondsThenAsksForAQuestion) {
    open(2);
    h->audio().clear();
    ASSERT_TRUE(h->tap("initialMenu/menu/btnStart"));
    EXPECT_TRUE(playedEffect("countdown"));
    EXPECT_FALSE(visible("initialMenu"));
    EXPECT_TRUE(visible("popupCountdown"));
    EXPECT_TRUE(h->ranEvent("onShowCountdown"));
    EXPECT_TRUE(scene()->game().isPaused());

    // The two advances add up to 3.5 s and pin the end from both sides: nothing is asked at 3.4 s,
    // and the question is asked once at 3.5 s.
    h->advance(3.4);
    EXPECT_EQ(host.count("getIconForMultiplayer"), 0);
    EXPECT_FALSE(h->ranEvent("onHideCountdown"));
    h->advance(0.1);
    EXPECT_EQ(host.count("getIconForMultiplayer"), 1);
    EXPECT_FALSE(visible("popupCountdown"));
    EXPECT_TRUE(h->ranEvent("onHideCountdown"));
    EXPECT_TRUE(h->ranEvent("onChangeMusic"));
    EXPECT_FALSE(scene()->game().isPaused());
}

TEST_F(MultiplayerTest, AQuestionShowsItsHeadingTwiceCapitalisesItsOptionsAndPlaysItsSound) {
    // The number 31 comes back in the expected playLevelAudio call. The icon is handed to the host
    // before the game starts, because the scene asks for it as soon as the countdown ends.
    bridge::Icon icon = soundIcon(31);
    icon.questionType = "audioi18n";
    host.setMultiplayerIcon(icon);
    open(2);
    startGame();

    const MultiplayerScene& s = *scene();
    EXPECT_EQ(s.game().round(), 1);
    EXPECT_EQ(s.game().icon().option1, "Yellow Submarine");
    EXPECT_EQ(s.game().icon().option4, "Hey Jude");
    EXPECT_EQ(s.game().icon().rightOption, "Let It Be");
    EXPECT_EQ(s.game().icon().option5, "never shown");
    EXPECT_TRUE(visible("iconTypeAudioHolder"));
    EXPECT_TRUE(visible("iconTypeAudioHolder/playerPlaying"));
    EXPECT_EQ(labelText("iconTypeAudioHolder/categoryNormal"), "Name the song");
    EXPECT_EQ(labelText("iconTypeAudioHolder/categoryInverted"), "Name the song");
    ASSERT_TRUE(host.last("playLevelAudio"));
    EXPECT_EQ(host.last("playLevelAudio")->text(), "playLevelAudio(31,true)");
}

TEST_F(MultiplayerTest, OptionsTakeTurnsEveryNinetyTicksOfTheBarAfterAOneSecondWait) {
    open(2);
    startGame();
    EXPECT_EQ(scene()->game().shownOption(), 0);
    // 0.98 s and then 0.02 s make the one-second wait. Until it is over there is neither an option
    // nor a timer bar.
    h->advance(0.98);
    EXPECT_EQ(scene()->game().shownOption(), 0);
    EXPECT_EQ(scene()->getTimerBar(), nullptr);
    h->advance(0.02);
    EXPECT_EQ(scene()->game().shownOption(), 1);
    EXPECT_EQ(labelText("answerNormal"), "Yellow Submarine");
    EXPECT_EQ(labelText("answerInverted"), "Yellow Submarine");
    ASSERT_TRUE(scene()->getTimerBar());
    EXPECT_TRUE(scene()->isBarTicking());

    // 60 ticks of 0.015 s: the bar shrinks, then the next option comes.
    h->advance(0.45);
    EXPECT_EQ(scene()->game().shownOption(), 1);
    // 0.45 s is 30 of the 60 ticks, so half of the bar is left. The tolerance of 0.05 allows for
    // about three ticks.
    EXPECT_NEAR(scene()->getTimerBar()->scaleX(), 0.5f, 0.05f);
    h->advance(0.45);
    EXPECT_EQ(scene()->game().shownOption(), 2);
    EXPECT_EQ(labelText("answerNormal"), "Let It Be");
    EXPECT_EQ(scene()->getTimerBar()->scaleX(), 1.f);

    // Options 3 and 4, then round again to 1; the fifth option never shows.
    h->advance(0.9);
    EXPECT_EQ(scene()->game().shownOption(), 3);
    h->advance(0.9);
    EXPECT_EQ(scene()->game().shownOption(), 4);
    h->advance(0.9);
    EXPECT_EQ(scene()->game().shownOption(), 1);
    EXPECT_EQ(labelText("answerNormal"), "Yellow Submarine");
    EXPECT_FALSE(h->logged("MultiplayerScene:")) << "the scene file lacks a node the game uses";
}

TEST_F(MultiplayerTest, TheNextQuestionGoesOnFromTheOptionAfterTheLastOneShown) {
    open(2);
    startGame();
    ASSERT_TRUE(waitForOption("Help"));  // option 3
    ASSERT_TRUE(press(1));
    // An answer does not bring the next question at once; it comes after this delay, and only then
    // does the round go up to 2.
    h->advance(MultiplayerGame::kNextQuestionDelay);
    EXPECT_EQ(scene()->game().round(), 2);
    EXPECT_EQ(scene()->game().shownOptionText(), "");
    EXPECT_EQ(labelText("answerNormal"), "");  // the last question's option went with it
    // One frame short of the wait the turn still stands at option 3. The single step after it
    // brings option 4, so the turn carries on instead of going back to 1.
    h->advance(MultiplayerGame::kFirstOptionDelay - harness::Harness::kFrame);
    EXPECT_EQ(scene()->game().shownOption(), 3);
    h->step();
    EXPECT_EQ(scene()->game().shownOption(), 4);
    EXPECT_EQ(labelText("answerNormal"), "Hey Jude");
}

TEST_F(MultiplayerTest, OnlyOneTimerBarIsInTheSceneAtATime) {
    open(2);
    startGame();
    // One second of waiting and five turns of 0.9 s give 5.5 s, enough for several options to come
    // and go. A bar left behind by an earlier option would be counted below as a second DrawNode.
    h->advance(1 + 0.9 * 5);
    int bars = 0;
    for (const auto& child : scene()->children())
        if (dynamic_cast<engine::DrawNode*>(child.get())) ++bars;
    EXPECT_EQ(bars, 1);
}

// The expected green and blue of the bar, from 0 to 255; red stays at 255. A shade of 0.5 at round
// 11 gives 127.5, hence 128 in the table and a tolerance of 1 in the check.
struct BarColourCase {
    int round;
    uint8_t greenAndBlue;
};

class MultiplayerBarColourTest : public MultiplayerTest, public ::testing::WithParamInterface<BarColourCase> {};

TEST_P(MultiplayerBarColourTest, TheBarTurnsRedderWithEachQuestion) {
    open(2);
    startGame();
    // Starting the game already gives round 1, so reaching round 11 takes ten more questions. Each
    // comes from a sound that ends without a press.
    for (int round = 1; round < GetParam().round; ++round) soundEnds();
    ASSERT_EQ(scene()->game().round(), GetParam().round);
    h->advance(MultiplayerGame::kFirstOptionDelay);
    engine::DrawNode* bar = scene()->getTimerBar();
    ASSERT_TRUE(bar);
    ASSERT_FALSE(bar->vertices().empty());
    for (const auto& v : bar->vertices()) {
        EXPECT_EQ(v.color.r, 255);
        EXPECT_NEAR(v.color.g, GetParam().greenAndBlue, 1);
        EXPECT_NEAR(v.color.b, GetParam().greenAndBlue, 1);
        EXPECT_EQ(v.color.a, 255);
    }
}

// Round 30 lies past the end of the fade at 21 and checks that the colour stays at 0 and does not
// wrap round to a bright value.
INSTANTIATE_TEST_SUITE_P(Rounds, MultiplayerBarColourTest,
                         ::testing::Values(BarColourCase{1, 255}, BarColourCase{11, 128}, BarColourCase{21, 0},
                                           BarColourCase{30, 0}));

TEST_F(MultiplayerTest, TheBarSitsLowerWithLowResolutionAssets) {
    for (const char* suffix : {"-lowres", ""}) {
        SCOPED_TRACE(suffix);
        toolkit::setResolutionSuffix(suffix);
        // The application sets the content scale factor of the density with its suffix; the
        // scene's own atlas then shows its icon buttons at their size in points.
        engine::Director::instance().setContentScaleFactor(std::string(suffix).empty() ? 4.26f : 1.f);
        open(2);
        startGame();
        h->advance(MultiplayerGame::kFirstOptionDelay);
        ASSERT_TRUE(scene()->getTimerBar());
        EXPECT_EQ(scene()->getTimerBar()->position().x, 240.f);
        // The low resolution bar sits 4.5 points lower; its horizontal place and its anchor are
        // the same in both passes.
        EXPECT_EQ(scene()->getTimerBar()->position().y, std::string(suffix) == "-lowres" ? 155.5f : 160.f);
        EXPECT_EQ(scene()->getTimerBar()->anchorPoint().x, 70.f);
        engine::Director::instance().popScene();
        h->step();
    }
    // The director is shared by the whole process, and the last pass left the factor at 4.26.
    engine::Director::instance().setContentScaleFactor(1.f);
}

}  // namespace

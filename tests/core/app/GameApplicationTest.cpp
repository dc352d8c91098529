/*
 * Drives GameApplication through construction, run() and the background and foreground calls, then
 * reads the results back from the application and from process-wide objects such as the director,
 * the settings, the audio engine and the resolution suffix. Those objects outlive a single
 * application, so the fixture puts them back to a known state before and after each test, and
 * loops over cases do so again for each row. Order matters in most tests: the player, the device
 * id, the frame size and the hooks are set first, because run() reads them while it starts up.
 */
#include "core/app/GameNavigation.h"
#include "core/app/GameApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "core/util/DebugIDs.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/lang/Language.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "toolkit/ResolutionSuffix.h"
#include "toolkit/TextHook.h"

namespace {

// Holds no data of its own. The helpers are static and work on the shared singletons, so a test
// body can call them at any point, reset() included.
class GameApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset() {
        engine::Director::instance().reset();
        engine::Settings::setStore(nullptr);
        // A new recorder starts with an empty operation list, so sounds from an earlier test or
        // loop turn cannot turn up in audio().ops().
        engine::AudioEngine::setInstance(std::make_unique<engine::RecordingAudioEngine>());
        DebugIDs::getInstance()->resetForTesting();
        MyUser::getInstance()->resetForTesting();
        GameNavigation::install();
        Callbacks::resetForTesting();
        // "unset" is a value that no test expects, so a suffix check passes only if run() really
        // chose one.
        toolkit::setResolutionSuffix("unset");
        toolkit::setTextHook({});
    }

    // Feeds the player cache through the same function that takes a user reply. Call it before
    // run(), which looks at the cached mode when it decides whether to start the hearts counter.
    static void cachePlayerWithMode(const std::string& mode) {
        bridge::User user;
        user.gameMode = mode;
        MyUser::getInstance()->getUserCallback(user);
    }

    // Needs a GameApplication built first, since its constructor fills the list; with an empty
    // list there would be no element to dereference.
    static std::string firstTestDevice() { return *DebugIDs::getInstance()->testDevices().begin(); }
    // Fetch this anew after each reset(), which replaces the engine it refers to.
    static engine::RecordingAudioEngine& audio() { return *engine::RecordingAudioEngine::current(); }
};

TEST_F(GameApplicationTest, AsksForAnEightBitSurfaceWithDepthAndStencil) {
    GameApplication app;
    app.run();
    EXPECT_EQ(app.glContextAttrs(), (engine::GLContextAttrs{8, 8, 8, 8, 24, 8, 0}));
}

// Being listed is not enough to be a test device: the device's own id stays empty until the host
// reports one, so isTestDevice() is still false here.
TEST_F(GameApplicationTest, ConstructionRegistersThreeHexTestDevices) {
    GameApplication app;
    const auto& ids = DebugIDs::getInstance()->testDevices();
    ASSERT_EQ(ids.size(), 3u);
    for (const auto& id : ids)
        EXPECT_TRUE(id.size() == 16 && id.find_first_not_of("0123456789abcdef") == std::string::npos) << id;
    EXPECT_EQ(DebugIDs::getInstance()->deviceID(), "");
    EXPECT_FALSE(GameApplication::isTestDevice());
}

// Neighbouring rows sit on either side of a limit. The design height depends on height divided by
// width: 2280 / 1080 is exactly 19:9 and gives 320 / 0.87, about 367.8, while 2279 falls just
// short and gives 320 / 0.92, about 347.8. The 2400 x 1080 row has a ratio of 0.45 and so keeps
// 320.
TEST_F(GameApplicationTest, StartUpChoosesDesignHeightAndDensityFromTheFrame) {
    struct Case {
        float width, height;
        float designHeight;
        const char* suffix;
        float scale;
    };
    const Case cases[] = {
        {1080, 2400, 320.f / 0.87f, "", 4.26f},         // taller than 19:9
        {1080, 2280, 320.f / 0.87f, "", 4.26f},         // exactly 19:9
        {1080, 2279, 320.f / 0.92f, "", 4.26f},
        {1080, 2160, 320.f / 0.92f, "", 4.26f},         // exactly 2:1
        {1080, 2159, 320.f, "", 4.26f},
        {1080, 1920, 320.f, "", 4.26f},                 // exactly 1080 wide is high density
        {1079, 1920, 320.f, "-midres", 2.13f},
        {720, 1280, 320.f, "-midres", 2.13f},
        {480, 800, 320.f, "-midres", 2.13f},            // exactly 480 wide is medium density
        {479, 800, 320.f, "-lowres", 1.0f},
        {320, 480, 320.f, "-lowres", 1.0f},
        {2400, 1080, 320.f, "", 4.26f},                 // landscape
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        reset();
        // Stored as true beforehand, so the checks at the end of the turn show that starting up
        // writes false over a value left from an earlier run.
        engine::Settings::instance().setBool("hasRewardedVideo", true);
        GameApplication app;
        app.setFrameSize(c.width, c.height);
        ASSERT_TRUE(app.run());
        // The function's result and the height in use differ for tall portrait frames: 1080 x 2400
        // yields about 367.8 here, yet the view is laid out with 320.
        EXPECT_FLOAT_EQ(GameApplication::designHeightFor(c.width, c.height), c.designHeight);
        // The game is landscape: a portrait frame shows the 480 x 320 design area whole, letterboxed.
        const bool portrait = c.height > c.width;
        EXPECT_EQ(app.designResolution().width, 480.f);
        EXPECT_FLOAT_EQ(app.designResolution().height, portrait ? 320.f : c.designHeight);
        EXPECT_EQ(engine::Director::instance().view().policy(),
                  portrait ? engine::View::Policy::ShowAll : engine::View::Policy::NoBorder);
        EXPECT_EQ(toolkit::resolutionSuffix(), c.suffix);
        EXPECT_FLOAT_EQ(app.contentScaleFactor(), c.scale);
        EXPECT_FLOAT_EQ(app.animationInterval(), 0.016666668f);
        EXPECT_TRUE(engine::Settings::instance().hasKey("hasRewardedVideo"));
        // The default passed is true, so false can only come from a stored value, not from a
        // missing key.
        EXPECT_FALSE(engine::Settings::instance().getBool("hasRewardedVideo", true));
    }
}

TEST_F(GameApplicationTest, NoBorderCoversALandscapeFrameAndAPortraitOneIsLetterboxed) {
    {
        GameApplication app;
        app.setFrameSize(1024, 768);
        app.run();
        // Scaled to cover: the height fits exactly, the width overflows and is cut off.
        EXPECT_FLOAT_EQ(app.visibleSize().height, 320.f);
        // Covering takes the larger of 1024 / 480 = 2.13 and 768 / 320 = 2.4, so 1024 / 2.4, about
        // 426.7 points, of the 480 remain visible.
        EXPECT_LT(app.visibleSize().width, 480.f);
    }
    reset();
    GameApplication app;
    app.setFrameSize(720, 1280);
    app.run();
    // Nothing is cut off: the whole design area shows, 1.5 pixels a point, with bars above and below.
    const engine::View& view = engine::Director::instance().view();
    EXPECT_EQ(app.visibleSize(), engine::Size(480, 320));
    EXPECT_FLOAT_EQ(view.scaleX(), 1.5f);
    const engine::Rect frame = view.frameRect();
    EXPECT_FLOAT_EQ(frame.size.width, 480.f);
    // The frame is measured in design points: 1280 / 1.5 is about 853.3, which leaves bars of
    // about 266.7 points above and below the 320 in use.
    EXPECT_FLOAT_EQ(frame.size.height, 1280.f / 1.5f);
    EXPECT_FLOAT_EQ(frame.midY(), 160.f);
    EXPECT_EQ(view.frameToDesign({360, 640}), engine::Vec2(240, 160));
}

// The id has to arrive before run(), where the density is picked. Without it a 320 x 480 frame
// would get "-lowres" and a scale of 1.
TEST_F(GameApplicationTest, TestDeviceKnownAtLaunchGetsHighDensity) {
    GameApplication app;
    Callbacks::callback_setDeviceID(firstTestDevice());  // the host's device-id call
    EXPECT_TRUE(GameApplication::isTestDevice());
    app.setFrameSize(320, 480);
    app.run();
    EXPECT_EQ(toolkit::resolutionSuffix(), "");
    EXPECT_FLOAT_EQ(app.contentScaleFactor(), 4.26f);
    EXPECT_FLOAT_EQ(app.designResolution().height, 320.f);  // the design height still follows the frame
}

TEST_F(GameApplicationTest, TestDeviceArrivingAfterLaunchKeepsTheChosenDensity) {
    GameApplication app;
    app.setFrameSize(720, 1280);
    app.run();
    GameApplication::setDeviceID(firstTestDevice());
    EXPECT_TRUE(GameApplication::isTestDevice());
    EXPECT_EQ(toolkit::resolutionSuffix(), "-midres");
    EXPECT_FLOAT_EQ(app.contentScaleFactor(), 2.13f);
}

TEST_F(GameApplicationTest, RecognisesOnlyListedNonEmptyIdentifiers) {
    GameApplication app;
    // Read before the empty entry is added, because the first element could then be that one.
    const std::string listed = firstTestDevice();
    DebugIDs::getInstance()->addTestDevice("");  // even a list holding "" never matches an unknown device
    GameApplication::setDeviceID("");
    EXPECT_FALSE(GameApplication::isTestDevice());
    GameApplication::setDeviceID("0000000000000000");
    EXPECT_FALSE(GameApplication::isTestDevice());
    std::string upper = listed;  // identifiers compare exactly: upper case is another device
    // The cast to unsigned char is required: std::toupper is undefined for negative values other
    // than EOF, and plain char may be signed.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    GameApplication::setDeviceID(upper);
    // An id made only of digits is unchanged by upper-casing, so the expected result is worked out
    // rather than fixed at false.
    EXPECT_EQ(GameApplication::isTestDevice(), upper == listed);
    GameApplication::setDeviceID(listed);
    EXPECT_TRUE(GameApplication::isTestDevice());
}

// The counter shows that the factory runs once over start-up and a frame, and the local pointer
// keeps the scene alive for the comparison.
TEST_F(GameApplicationTest, RunsTheFirstSceneFromTheFactory) {
    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    int made = 0;
    GameApplication app;
    app.setFirstSceneFactory([&] {
        ++made;
        return scene;
    });
    EXPECT_TRUE(app.run());
    engine::Director::instance().mainLoop(1.f / 60.f);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(engine::Director::instance().runningScene(), scene.get());
}

// A factory that returns null is not a failed start: run() still returns true, and the log is the
// only sign of it.
TEST_F(GameApplicationTest, NoFirstSceneLeavesTheEngineWithoutOne) {
    GameApplication app;
    app.setFirstSceneFactory([] { return engine::Ptr<engine::Scene>(); });
    engine::LogCapture log;
    EXPECT_TRUE(app.run());
    engine::Director::instance().mainLoop(1.f / 60.f);
    EXPECT_EQ(engine::Director::instance().runningScene(), nullptr);
    EXPECT_TRUE(log.contains("no first scene"));
}

TEST_F(GameApplicationTest, HeartsCounterStartsOnlyInTheHeartsMode) {
    struct Case {
        const char* mode;
        int starts;
    };
    // The mode is compared as a whole string: "22" would pass a prefix test and "2 " would pass a
    // numeric parse, and neither may start the counter.
    const Case cases[] = {{"2", 1}, {"", 0}, {"1", 0}, {"22", 0}, {"2 ", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        reset();
        cachePlayerWithMode(c.mode);
        int starts = 0;
        GameApplication app;
        app.setHeartsCounterStart([&] { ++starts; });
        app.run();
        EXPECT_EQ(starts, c.starts);
    }
}

TEST_F(GameApplicationTest, ColdStartWithAnEmptyCacheCreatesNoHeartsCounter) {
    int starts = 0;
    GameApplication app;
    app.setHeartsCounterStart([&] { ++starts; });
    app.run();
    EXPECT_EQ(starts, 0);
}

TEST_F(GameApplicationTest, BackgroundStopsTheLoopAndPausesSound) {
    GameApplication app;
    app.run();
    // Drops what start-up recorded, so the list below holds only what going to the background did.
    audio().clear();
    app.applicationDidEnterBackground();
    EXPECT_FALSE(app.isAnimating());
    EXPECT_EQ(audio().ops(), std::vector<std::string>{"pauseAll"});
    EXPECT_TRUE(audio().isPaused());
}

TEST_F(GameApplicationTest, ForegroundRestartsTheLoopCatchesUpThenResumesSound) {
    cachePlayerWithMode("2");
    bool animatingDuringCatchUp = false, pausedDuringCatchUp = false;
    int catchUps = 0;
    GameApplication app;
    // The flags are sampled inside the hook, which pins the order: the loop already runs and the
    // sound is still paused while hearts are caught up.
    app.setHeartsCatchUp([&] {
        ++catchUps;
        animatingDuringCatchUp = engine::Director::instance().isAnimating();
        pausedDuringCatchUp = audio().isPaused();
    });
    app.run();
    app.applicationDidEnterBackground();
    // Empties the list of operations only; the engine has to stay paused, as the hook checks.
    audio().clear();
    app.applicationWillEnterForeground();
    EXPECT_EQ(catchUps, 1);
    EXPECT_TRUE(animatingDuringCatchUp);
    EXPECT_TRUE(pausedDuringCatchUp);
    EXPECT_TRUE(app.isAnimating());
    EXPECT_EQ(audio().ops(), std::vector<std::string>{"resumeAll"});
    EXPECT_FALSE(audio().isPaused());
}

TEST_F(GameApplicationTest, ForegroundOutsideTheHeartsModeDoesNotCatchUp) {
    cachePlayerWithMode("1");
    int catchUps = 0;
    GameApplication app;
    app.setHeartsCatchUp([&] { ++catchUps; });
    app.run();
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_EQ(catchUps, 0);
    EXPECT_TRUE(app.isAnimating());
}

TEST_F(GameApplicationTest, FrameStepsStopWhileInTheBackground) {
    GameApplication app;
    app.run();
    app.applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::instance().isAnimating());
}

TEST_F(GameApplicationTest, ConstructionPlugsTheCatalogueIntoSceneTexts) {
    // The asset root is shared and reset() does not touch it, so it is remembered here and put
    // back at the end.
    const std::string previousRoot = engine::FileUtils::instance().assetRoot();
    engine::FileUtils::instance().setAssetRoot(QUIZ_ASSET_DIR);
    // Reloaded after the root has changed, so that the catalogue is read from the new place.
    Language::reloadInstanceForTesting();
    Language::getInstance()->setLanguage("pt", "BR");
    EXPECT_EQ(toolkit::applyTextHook("#level# 3"), "#level# 3");  // not plugged in yet
    GameApplication app;
    EXPECT_EQ(toolkit::applyTextHook("#level# 3"), "N\xc3\xadvel 3");
    engine::FileUtils::instance().setAssetRoot(previousRoot);
}

TEST_F(GameApplicationTest, CreationHookLogsUnderMainAndReplacesTheOldApplication) {
    std::vector<std::string> tags;
    engine::setLogSink([&](const std::string& tag, const std::string&) { tags.push_back(tag); });
    quizCreateApplication(nullptr);
    GameApplication* first = quizCreatedApplication();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine::Application::instance(), first);
    quizCreateApplication(nullptr);
    // From here on first must not be used, as its application has been replaced. The pointers are
    // not compared with each other, because a new object may get the old address.
    GameApplication* second = quizCreatedApplication();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(engine::Application::instance(), second);
    // The sink writes to the local tags, so it is taken out once both creations have been logged.
    engine::setLogSink({});
    EXPECT_EQ(std::count(tags.begin(), tags.end(), "main"), 2);
    quizDestroyCreatedApplication();
    EXPECT_EQ(quizCreatedApplication(), nullptr);
    EXPECT_EQ(engine::Application::instance(), nullptr);
}

}  // namespace

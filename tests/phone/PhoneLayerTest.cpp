// The game through the engine's phone layer in a real Java VM: the Java side
// of host/java (GlThreadDriver, PhoneHost, GameAudio) drives the natives of
// libquizcore.so on a surfaceless EGL pbuffer, as a phone's GL view would.
// One VM and one game per process: ctest runs each test in its own
// (tests/phone/CMakeLists.txt).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/bridge/Callbacks.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "toolkit/NodePath.h"
#include "engine/textures/TextureCache.h"
#include "tests/phone/PbufferContext.h"
#include "tests/phone/PhoneJvm.h"

namespace {

namespace fs = std::filesystem;
using phonetest::PbufferContext;
using phonetest::PhoneJvm;

constexpr int kWidth = 480, kHeight = 320;
constexpr float kStep = 1.f / 60.f;
constexpr long long kClockStart = 1'700'000'000;

std::string scratch(const std::string& name) {
    const fs::path dir = fs::path(PHONE_TEST_OUT_DIR) / name;
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    return dir.string();
}

// A started VM and game, a current GL context, nothing drawn yet.
class PhoneLayerTest : public ::testing::Test {
protected:
    void startGame(const std::string& name, std::vector<std::string> properties, int width = kWidth,
                   int height = kHeight) {
        width_ = width;
        height_ = height;
        dir_ = scratch(name);
        properties.push_back(std::string("quiz.catalogue=") + PHONE_TEST_CATALOGUE);
        properties.push_back("quiz.videoReadyAfterMs=100000000");  // no advert ready: no timer in the frames
        std::string why;
        ASSERT_TRUE(PhoneJvm::start(properties, why)) << why;
        context_ = PbufferContext::create(width, height, why);
        ASSERT_TRUE(context_) << why;
        JNIEnv* env = PhoneJvm::env();
        jstring assets = env->NewStringUTF(QUIZ_ASSET_DIR), data = env->NewStringUTF((dir_ + "/data").c_str()),
                en = env->NewStringUTF("en"), us = env->NewStringUTF("US");
        PhoneJvm::call("create", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", assets,
                       data, en, us);
        for (jstring s : {assets, data, en, us}) env->DeleteLocalRef(s);
    }

    void stepped(long long clockStart, int seed) { PhoneJvm::call("steppedTime", "(JI)V", clockStart, seed); }

    void surface() {
        PhoneJvm::call("surfaceCreated", "()V");
        PhoneJvm::call("surfaceChanged", "(II)V", width_, height_);
    }

    void step(float seconds) { PhoneJvm::call("step", "(F)V", static_cast<double>(seconds)); }
    void run(float seconds) {
        step(0.f);
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) step(kStep);
    }

    // The activity stopped: the GL context goes with the surface, and a new one comes on return.
    void loseContext() {
        context_.reset();
        std::string why;
        context_ = PbufferContext::create(width_, height_, why);
        ASSERT_TRUE(context_) << why;
    }

    // The screen shown: the running scene's name, else its first named child's (as the tour names screens).
    static std::string runningScene() {
        engine::Director& director = engine::Director::instance();
        engine::Scene* scene = director.isInTransition() ? nullptr : director.runningScene();
        if (!scene) return "";
        if (!scene->name().empty()) return scene->name();
        for (const auto& child : scene->children())
            if (!child->name().empty()) return child->name();
        return "scene";
    }

    static bool plain(const std::vector<uint8_t>& rgba) {
        for (size_t i = 4; i < rgba.size(); ++i)
            if (rgba[i] != rgba[i % 4]) return false;
        return true;
    }

    int width_ = kWidth, height_ = kHeight;
    std::string dir_;
    std::unique_ptr<PbufferContext> context_;
};

std::vector<std::string> lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A hearts-mode level played by touches to its report, recorded by quiz-desktop (with the Java host) and
// played again through the phone entry points: every frame's pixels hashed on
// both sides must be the same (same renderer, same GL driver, stepped time).
TEST_F(PhoneLayerTest, ALevelPlayedByTouchesHasTheDesktopFramesPixelForPixel) {
    const std::string session = PHONE_TEST_SESSION;
    std::ifstream in(session);
    ASSERT_TRUE(in) << "no session " << session << " (made by the PhoneLayerDesktopSession test)";
    int width = 0, height = 0;
    long long seed = 0, start = 0;
    for (std::string line; std::getline(in, line) && line != "---";) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "frame") std::sscanf(line.c_str(), "frame %dx%d", &width, &height);
        if (word == "seed") words >> seed;
        if (word == "start") words >> start;
    }
    ASSERT_GT(width, 0);
    startGame("level", {"quiz.mode=2", "quiz.forceMode=true"}, width, height);
    stepped(start, static_cast<int>(seed));
    surface();
    const std::string phoneHashes = dir_ + "/phone.hashes";
    JNIEnv* env = PhoneJvm::env();
    jstring s = env->NewStringUTF(session.c_str()), h = env->NewStringUTF(phoneHashes.c_str());
    const long long frames = PhoneJvm::callLong("replay", "(Ljava/lang/String;Ljava/lang/String;)J", s, h);
    env->DeleteLocalRef(s);
    env->DeleteLocalRef(h);

    const std::vector<std::string> desktop = lines(PHONE_TEST_DESKTOP_HASHES), phone = lines(phoneHashes);
    ASSERT_GT(frames, 600) << "the session is too short to be a level";
    ASSERT_EQ(phone.size(), desktop.size());
    for (size_t i = 0; i < phone.size(); ++i) ASSERT_EQ(phone[i], desktop[i]) << "frame " << i + 1 << " differs";
    EXPECT_FALSE(PhoneJvm::callBoolean("finished"));
}

// Pause, the GL context destroyed, a new one, resume: every texture, program
// and buffer is made again (released texture pixels decoded again from their
// files), and the next frame is the one the game draws without the loss. The
// game's effects move with the frame count, so the frame is compared with the
// same frame of a run that keeps its context: ContextLoss.cmake runs this
// test twice (PHONE_LAYER_KEEP_CONTEXT=1 the second time) and compares the
// frames it writes.
TEST_F(PhoneLayerTest, AContextLostWhilePausedDrawsTheSameFrameOnResume) {
    const bool keep = std::getenv("PHONE_LAYER_KEEP_CONTEXT") != nullptr;
    startGame(keep ? "context-kept" : "context-lost", {});
    stepped(kClockStart, 1);
    surface();
    run(8.f);
    ASSERT_EQ(runningScene(), "HomeScene");
    const std::vector<uint8_t> before = PhoneJvm::frame();
    ASSERT_EQ(before.size(), static_cast<size_t>(width_) * height_ * 4);
    ASSERT_FALSE(plain(before));

    PhoneJvm::call("pause", "()V");
    step(kStep);  // paused: nothing moves, nothing is drawn
    if (!keep) {
        loseContext();
        surface();
    }
    PhoneJvm::call("resume", "()V");
    step(0.f);
    const std::vector<uint8_t> after = PhoneJvm::frame();
    ASSERT_EQ(after.size(), before.size());
    std::ofstream(dir_ + "/../" + (keep ? "kept" : "lost") + ".rgba", std::ios::binary)
        .write(reinterpret_cast<const char*>(after.data()), static_cast<std::streamsize>(after.size()));

    // The game goes on in the new context.
    run(1.f);
    EXPECT_FALSE(plain(PhoneJvm::frame()));
}

// In the hearts mode the foreground hook makes the hearts counter catch up the
// time spent away (across a lost context too).
TEST_F(PhoneLayerTest, ResumeMakesTheHeartsCounterCatchUpTheTimeAway) {
    startGame("hearts", {"quiz.mode=2", "quiz.forceMode=true"});
    stepped(kClockStart, 1);
    surface();
    run(8.f);
    ASSERT_TRUE(PlayHeartsCounter::hasInstance()) << "no hearts counter in the hearts mode";
    PlayHeartsCounter* hearts = PlayHeartsCounter::getInstance();
    const int mainTimer = hearts->getCounter(PlayHeartsCounter::kMainTimer);
    ASSERT_GT(mainTimer, 1000);

    PhoneJvm::call("pause", "()V");
    step(kStep);
    engine::Clock::advance(900);  // a quarter of an hour away
    loseContext();
    surface();
    PhoneJvm::call("resume", "()V");
    step(0.f);
    // The 900 s away, and the seconds played since the counter last saved its time (at most the 8 s played).
    const int caughtUp = hearts->getCounter(PlayHeartsCounter::kMainTimer);
    EXPECT_LE(caughtUp, mainTimer - 900);
    EXPECT_GE(caughtUp, mainTimer - 900 - 9);
}

// Quitting from home (the back key) ends the game, and the Java side hears of it
// to close the activity; nothing is stepped after.
TEST_F(PhoneLayerTest, TheBackKeyOnHomeAsksJavaToFinish) {
    startGame("finish", {});
    stepped(kClockStart, 1);
    surface();
    run(8.f);
    ASSERT_EQ(runningScene(), "HomeScene");
    EXPECT_FALSE(PhoneJvm::callBoolean("finished"));
    PhoneJvm::call("back", "()V");
    run(0.5f);
    EXPECT_TRUE(PhoneJvm::callBoolean("finished"));
    EXPECT_TRUE(engine::Director::instance().isEnded());
}

// The phone's screen reader: what the game announces reaches the host's speech
// (View.announceForAccessibility on a phone), and a tap with two fingers says
// the screen again without pressing the button under the first finger.
TEST_F(PhoneLayerTest, AnnouncementsReachTheSpeechAndATwoFingerTapRepeats) {
    startGame("speech", {});
    stepped(kClockStart, 1);
    surface();
    run(8.f);
    ASSERT_EQ(runningScene(), "HomeScene");
    EXPECT_NE(PhoneJvm::callString("spoken").find("Home screen"), std::string::npos);

    engine::Scene* scene = engine::Director::instance().runningScene();
    // The play button, wherever its menu is below the scene.
    std::function<engine::Node*(engine::Node*)> find = [&](engine::Node* at) -> engine::Node* {
        if (engine::Node* hit = toolkit::findNodeByPath(at, "mainMenu/play")) return hit;
        for (const auto& child : at->children())
            if (engine::Node* hit = find(child.get())) return hit;
        return nullptr;
    };
    engine::Node* play = scene ? find(scene) : nullptr;
    ASSERT_NE(play, nullptr);
    const engine::Vec2 centre = play->convertToWorldSpace({play->contentSize().width / 2, play->contentSize().height / 2});
    const double x = centre.x, y = kHeight - centre.y;  // one pixel a point at 480 x 320, from the top
    PhoneJvm::call("twoFingerTap", "(FFFF)V", x, y, x + 120.0, y);
    run(1.5f);
    EXPECT_EQ(PhoneJvm::callString("spoken"), "Home screen");
    EXPECT_EQ(runningScene(), "HomeScene");  // the play button was not pressed
    PhoneJvm::call("tap", "(FF)V", x, y);    // one finger presses it
    run(2.f);
    EXPECT_NE(runningScene(), "HomeScene");
}

// Pause and resume and the question sounds reach the Java sound output, and a
// question sound's end comes back as the bridge expects; low memory lets unused textures go.
TEST_F(PhoneLayerTest, SoundGoesThroughJavaAndLowMemoryPurgesUnusedTextures) {
    startGame("sound", {});
    stepped(kClockStart, 1);
    surface();
    run(8.f);
    PhoneJvm::call("pause", "()V");
    step(kStep);
    PhoneJvm::call("resume", "()V");
    step(kStep);
    const std::string calls = PhoneJvm::callString("audioCalls");
    EXPECT_NE(calls.find("pauseAll"), std::string::npos) << calls;
    EXPECT_NE(calls.find("resumeAll"), std::string::npos) << calls;

    // A question's sound: the core asks the host, the host plays it through
    // GameAudio, and its end comes back to the core in the next frame.
    int ended = 0;
    Callbacks::getInstance()->levelAudioObserver.add(4242, [&ended] { ++ended; });
    Callbacks::playLevelAudio(301, false);
    const std::string played = PhoneJvm::callString("audioCalls");
    EXPECT_NE(played.find(std::string("question ") + QUIZ_ASSET_DIR + "/host assets/sounds/301.ogg"), std::string::npos)
        << played;
    ASSERT_TRUE(PhoneJvm::callBoolean("endQuestionSound"));
    EXPECT_EQ(ended, 0);  // posted to the GL thread's queue, not run inside the output's callback
    step(kStep);
    EXPECT_EQ(ended, 1);
    Callbacks::getInstance()->levelAudioObserver.remove(4242);

    engine::TextureCache& cache = engine::TextureCache::instance();
    const std::string unused = "app assets/images/playScreen/keyboard.png";  // the high-density one: not used here
    ASSERT_TRUE(cache.addImage(unused));
    PhoneJvm::call("lowMemory", "()V");
    step(kStep);
    EXPECT_EQ(cache.textureForKey(unused), nullptr);
    EXPECT_EQ(runningScene(), "HomeScene");
}

}  // namespace

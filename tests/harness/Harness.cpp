/*
 * Drives the engine without a window for tests: it swaps in recording and in-memory services,
 * steps frames by hand and sends simulated input. The engine lives in process-wide singletons, so
 * resetProcessState() runs both before the constructor configures them and again in the
 * destructor. Between the two, a test runs a scene, advances time, taps nodes found by path and
 * reads the recorded events and sounds. Misuse such as a missing scene or node is reported as a
 * test failure and not by an exception.
 */
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/events/KeyCode.h"
#include "engine/events/KeyInput.h"
#include "engine/events/TouchInput.h"
#include "engine/labels/BitmapFontCache.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/ProgramCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "toolkit/ImageManager.h"
#include "toolkit/Macros.h"
#include "toolkit/NodePath.h"
#include "toolkit/ResolutionSuffix.h"
#include "toolkit/SceneAudio.h"
#include "toolkit/TextHook.h"

namespace harness {

namespace {

// A static inside the function exists from the first call on, so steps can be registered even
// during static initialisation. The map runs them in order of name, not of registration.
std::map<std::string, std::function<void()>>& resetSteps() {
    static std::map<std::string, std::function<void()>> steps;
    return steps;
}

}  // namespace

std::string gameAssetDir() { return QUIZ_ASSET_DIR; }
std::string testDataDir() { return QUIZ_TEST_DATA_DIR; }

void Harness::addResetStep(const std::string& name, std::function<void()> step) {
    // A second step under the same name replaces the first, and an empty function removes it.
    if (step) resetSteps()[name] = std::move(step);
    else resetSteps().erase(name);
}

Harness::Harness() : Harness(Options()) {}

Harness::Harness(Options options) : options_(std::move(options)) {
    // Clears whatever earlier code in the process left behind, even if it didn't use a Harness.
    resetProcessState();

    engine::Director& director = engine::Director::instance();
    auto renderer = std::make_unique<engine::RecordingRenderer>();
    // The plain pointer is taken before ownership moves to the director. It stays valid until the
    // renderer is replaced.
    renderer_ = renderer.get();
    director.setRenderer(std::move(renderer));
    director.view().setFrameSize(options_.frameSize);
    director.view().setDesignResolution(options_.designResolution, engine::View::Policy::NoBorder);

    engine::FileUtils& files = engine::FileUtils::instance();
    files.setAssetRoot(options_.assetRoot);
    files.clearSearchPaths();
    files.setWritablePath(std::filesystem::temp_directory_path().string());

    settings_ = engine::MemorySettingsStore::create();
    engine::Settings::setStore(settings_);
    // A fixed seed and a fake clock make random choices and times of day repeat from run to run.
    engine::Random::seed(options_.randomSeed);
    engine::Clock::setFake(options_.clockStart);
}

Harness::~Harness() {
    // The captured log is printed only for a failed test, so passing runs stay quiet.
    if (::testing::Test::HasFailure() && !log_.lines().empty()) {
        std::fprintf(stderr, "--- log of the failed test ---\n");
        for (const std::string& line : log_.lines()) std::fprintf(stderr, "%s\n", line.c_str());
    }
    resetProcessState();
    // The reset doesn't touch the clock, so it is handed back separately, after the reset steps
    // have run under the test's clock.
    engine::Clock::useSystem();
}

void Harness::resetProcessState() {
    // Scenes first: nodes let go of textures, frames and programs.
    engine::Director& director = engine::Director::instance();
    director.reset();
    engine::TouchInput::reset();
    // Replacing the renderer destroys the one renderer_ points to, so the pointer is cleared right
    // after.
    director.setRenderer(std::make_unique<engine::RecordingRenderer>());
    renderer_ = nullptr;

    // Caches are emptied from the users down: the image manager and the sprite frames go before
    // the textures they refer to.
    toolkit::ImageManager::instance().purge();
    engine::SpriteFrameCache::instance().removeAll();
    engine::TextureCache::instance().purge();
    // Decoding on the calling thread keeps results from depending on worker timing. A test that
    // wants the worker has to switch it on after the harness is built.
    engine::TextureCache::instance().setAsyncDecoding(false);
    engine::BitmapFontCache::instance().clear();
    engine::ProgramCache::instance().removeAll();

    // A new recorder starts with no sounds from the previous test, and audio() relies on one being
    // installed.
    engine::AudioEngine::setInstance(std::make_unique<engine::RecordingAudioEngine>());
    toolkit::SceneAudio::reset();
    engine::Settings::setStore(nullptr);
    engine::UrlOpener::instance().setHandler(nullptr);
    engine::UrlOpener::instance().clear();

    toolkit::EventLog::clear();
    toolkit::setResolutionSuffix("");
    toolkit::setLanguageCodeHook({});
    toolkit::setTextHook({});

    // Registered steps come last and so find the engine already reset. They must not add or remove
    // steps themselves, because the map is being walked here.
    for (auto& [name, step] : resetSteps())
        if (step) step();
}

// --- scenes ---

void Harness::runScene(engine::Ptr<engine::Scene> scene) {
    if (!scene) {
        ADD_FAILURE() << "Harness::runScene: no scene";
        return;
    }
    engine::Director& director = engine::Director::instance();
    // The director starts its first scene differently from later ones. Checking the count as well
    // covers a scene that is on the stack but not running yet.
    if (director.runningScene() || director.sceneCount() > 0) director.replaceScene(std::move(scene));
    else director.runWithScene(std::move(scene));
    // A frame of zero seconds lets the scene become current before this returns, without using up
    // any time.
    director.mainLoop(0.f);
}

engine::Scene* Harness::runningScene() const { return engine::Director::instance().runningScene(); }

std::string Harness::runningSceneName() const {
    engine::Scene* scene = runningScene();
    // During a fade the incoming scene is the one named. A scene without a name of its own is
    // known by its first named direct child, and otherwise the result is empty.
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene)) scene = fade->inScene();
    if (!scene) return "";
    if (!scene->name().empty()) return scene->name();
    for (const engine::Ptr<engine::Node>& child : scene->children())
        if (!child->name().empty()) return child->name();
    return "";
}

size_t Harness::sceneCount() const { return engine::Director::instance().sceneCount(); }

// --- time ---

void Harness::advance(double seconds) {
    // Written as a negation so that NaN is refused along with negative values.
    if (!(seconds >= 0)) {
        ADD_FAILURE() << "Harness::advance: cannot go back in time (" << seconds << " s)";
        return;
    }
    // Time is rounded to the nearest whole frame: at 60 frames per second, 0.51 s would be 30.6
    // frames and step 31. An interval under half a frame steps none.
    step(static_cast<int>(std::lround(seconds * kFramesPerSecond)));
}

void Harness::step(int frames) {
    engine::Director& director = engine::Director::instance();
    for (int i = 0; i < frames; ++i) director.mainLoop(kFrame);
}

uint64_t Harness::frameCount() const { return engine::Director::instance().totalFrames(); }

void Harness::setClock(int64_t secondsSinceEpoch) { engine::Clock::setFake(secondsSinceEpoch); }

void Harness::advanceClock(int64_t seconds) { engine::Clock::advance(seconds); }

// --- input ---

engine::Node* Harness::find(const std::string& path) const {
    engine::Node* scene = runningScene();
    if (!scene) return nullptr;
    // The path is first tried from the scene itself; the search below then tries it from one node
    // after another, so a test can give just the tail of a path.
    if (engine::Node* direct = toolkit::findNodeByPath(scene, path)) return direct;
    // Breadth first, front-most (last drawn) children first.
    std::deque<engine::Node*> queue{scene};
    while (!queue.empty()) {
        engine::Node* n = queue.front();
        queue.pop_front();
        const auto& children = n->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            // A child is tested before its own children are queued for a visit, so a match
            // starting nearer the scene wins over a deeper one. Among siblings the last drawn
            // wins.
            if (engine::Node* hit = toolkit::findNodeByPath(it->get(), path)) return hit;
            queue.push_back(it->get());
        }
    }
    return nullptr;
}

engine::Vec2 Harness::worldCentre(const engine::Node* node) {
    // The centre is worked out in the node's own space and then converted, so position, scale and
    // rotation of the node and its parents are taken into account.
    const engine::Size size = node->contentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

bool Harness::tap(const std::string& path) {
    engine::Node* node = find(path);
    if (!node) {
        ADD_FAILURE() << "Harness::tap: no node at '" << path << "' in scene '" << runningSceneName() << "'";
        return false;
    }
    return tap(node);
}

bool Harness::tap(engine::Node* node) {
    if (!node) {
        ADD_FAILURE() << "Harness::tap: no node";
        return false;
    }
    // The tap goes to a point on the screen and not to the node itself, so a node that is covered
    // or blocked may not receive it. The true returned means that the tap was sent, not that it
    // was handled.
    tapAt(worldCentre(node));
    return true;
}

void Harness::tapAt(engine::Vec2 worldPoint) { engine::TouchInput::tap(worldPoint); }

void Harness::back() {
    // Press and release are both sent before this returns, with no frame between them.
    engine::KeyInput::pressed(engine::KeyCode::Back);
    engine::KeyInput::released(engine::KeyCode::Back);
}

// --- what happened ---

const std::vector<toolkit::EventRecord>& Harness::events() const { return toolkit::EventLog::entries(); }

std::vector<std::string> Harness::eventNames(const std::string& node) const { return toolkit::EventLog::names(node); }

bool Harness::ranEvent(const std::string& event) const { return toolkit::EventLog::contains(event); }

void Harness::clearEvents() { toolkit::EventLog::clear(); }

engine::RecordingAudioEngine& Harness::audio() const { return *engine::RecordingAudioEngine::current(); }

}  // namespace harness

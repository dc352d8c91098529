#pragma once
// The headless test harness: boots the engine without a window on an asset
// folder and gives tests a player's hands and eyes.
//
//   harness::Harness h;                       // assets of the game, 480 x 320
//   h.runScene(HomeScene::createScene());     // enters at once, no time passes
//   h.tap("utilMenu/mute");                   // a real touch at the node's centre
//   h.advance(1.0);                           // 60 frames of 1/60 s
//   EXPECT_EQ(h.runningSceneName(), "...");
//
// Everything process-wide is reset when a harness is made and again when it
// goes: the director and its scene stack, caches of textures, frames, fonts
// and programs, the event log, touches, audio, the settings store (a fresh
// in-memory one), the random generator (seeded), the clock (frozen) and the
// toolkit's hooks. Tests stay independent of each other and of their order.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Scene.h"
#include "toolkit/EventLog.h"

namespace harness {

// The asset folders the build knows.
std::string gameAssetDir();  // the game's assets/
std::string testDataDir();   // tests/data/

struct Options {
    std::string assetRoot = gameAssetDir();
    engine::Size designResolution{480, 320};
    engine::Size frameSize{480, 320};
    uint32_t randomSeed = 1;
    // The frozen wall clock at start (seconds since the epoch).
    int64_t clockStart = 1'700'000'000;
};

class Harness {
public:
    static constexpr float kFrame = 1.f / 60.f;
    static constexpr int kFramesPerSecond = 60;

    Harness();
    explicit Harness(Options options);
    virtual ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // --- extension ---
    // Extra clean-up of other parts' singletons (the game's host, caches of the
    // core), run when every harness starts and ends, after the engine's own
    // reset. Kept for the rest of the process; the same name replaces, an
    // empty function removes.
    static void addResetStep(const std::string& name, std::function<void()> step);

    // --- scenes ---
    // Runs `scene` (as the first scene, or replacing the running one) and
    // steps one frame of zero seconds, so the scene is entered and drawn but
    // no time has passed.
    void runScene(engine::Ptr<engine::Scene> scene);
    // The running scene (a fade while one runs), or null.
    engine::Scene* runningScene() const;
    // The running scene's node name; for an unnamed scene whose first child
    // is named (a layered scene's main layer) that child's name. Inside a
    // fade: the scene being faded to. "" when nothing runs.
    std::string runningSceneName() const;
    size_t sceneCount() const;

    // --- time ---
    // Steps the director in frames of 1/60 s: advance(1.0) is 60 frames. A
    // time that is no whole number of frames rounds to the nearest; a
    // negative time is a test error.
    void advance(double seconds);
    void step(int frames = 1);
    uint64_t frameCount() const;
    // The injectable wall clock (frozen; moves only when told).
    void setClock(int64_t secondsSinceEpoch);
    void advanceClock(int64_t seconds);

    // --- input ---
    // A node by path ("popupLanguages/holder/menu") from the running scene;
    // when that fails, from every node below it, front-most subtree first,
    // so a path inside a pushed layer or the main layer works too.
    engine::Node* find(const std::string& path) const;
    // A touch, began and ended, at the world centre of the node. False (and
    // a test failure) when the path leads nowhere.
    bool tap(const std::string& path);
    bool tap(engine::Node* node);
    void tapAt(engine::Vec2 worldPoint);
    // The device's back key (code 6), pressed and released.
    void back();
    static engine::Vec2 worldCentre(const engine::Node* node);

    // --- what happened ---
    // Scene events run through the toolkit, oldest first.
    const std::vector<toolkit::EventRecord>& events() const;
    std::vector<std::string> eventNames(const std::string& node = "") const;
    bool ranEvent(const std::string& event) const;
    void clearEvents();
    // Log lines since the harness started.
    const std::vector<std::string>& logLines() const { return log_.lines(); }
    bool logged(const std::string& fragment) const { return log_.contains(fragment); }
    void clearLog() { log_.clear(); }
    // Sound calls in order; and what was drawn by the last frame.
    engine::RecordingAudioEngine& audio() const;
    engine::RecordingRenderer& renderer() const { return *renderer_; }
    std::span<const engine::RenderCommand> lastFrame() const { return renderer_->frameCommands(); }
    // The in-memory settings store in use.
    engine::MemorySettingsStore& settings() const { return *settings_; }

    const Options& options() const { return options_; }

private:
    void resetProcessState();

    Options options_;
    engine::LogCapture log_;
    engine::RecordingRenderer* renderer_ = nullptr;  // owned by the director
    engine::Ptr<engine::MemorySettingsStore> settings_;
};

}  // namespace harness

/*
 * Drives the game frame by frame, under one of three clock modes that decide who moves the wall
 * clock and whether SDL input counts. A step settles the clock first, writes the clock and the
 * step to the session, runs the director, and only then hashes pixels, polls audio and moves a
 * stepped clock. That order puts the time a frame saw ahead of the frame in the session. Going to
 * the background follows the same pattern: clock, entry, then the change itself.
 */
#include "desktop/Frames.h"

#include <SDL.h>

#include "desktop/FrameStats.h"
#include "desktop/SteppedFrame.h"
#include "desktop/audio/MixerAudioEngine.h"
#include "desktop/gl/GlContext.h"
#include "desktop/input/SdlInput.h"
#include "desktop/session/SessionRecorder.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/render/gles2/GlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/textures/TextureCache.h"

namespace desktop {

namespace {

// Folds the bytes with 64-bit FNV-1a: xor first, then multiply modulo 2^64, so the order of the
// bytes matters. Empty input returns the starting value.
uint64_t fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint8_t b : bytes) {
        h ^= b;
        h *= 0x100000001b3ull;
    }
    return h;
}

}  // namespace

Frames::Frames(GlContext& gl, engine::GlRenderer* renderer, SdlInput& input, ClockMode clock)
    : gl_(gl), renderer_(renderer), input_(input), clockMode_(clock) {
    if (clockMode_ == ClockMode::Stepped) engine::Clock::setFake(kSteppedClockStart);
}

void Frames::syncSurface() {
    int ww = 0, wh = 0;
    // Window units and pixels can differ on a high-density display: the view and renderer get
    // pixels, while the input is given both sizes.
    SDL_GetWindowSize(gl_.window(), &ww, &wh);
    const int pw = gl_.drawableWidth(), ph = gl_.drawableHeight();
    engine::Director::instance().view().setFrameSize(engine::Size(static_cast<float>(pw), static_cast<float>(ph)));
    if (renderer_) renderer_->setViewport(pw, ph);
    input_.setWindowSize(ww, wh, pw, ph);
}

bool Frames::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return false;
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: return false;
                case SDL_WINDOWEVENT_SIZE_CHANGED: syncSurface(); break;
                // A minimised window is the desktop's "in the background".
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (clockMode_ == ClockMode::System) setInBackground(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (clockMode_ == ClockMode::System) setInBackground(false);
                    break;
                default: break;
            }
            continue;
        }
        // A stepped run is driven by its script or session alone.
        if (clockMode_ == ClockMode::System) input_.handle(e);
    }
    return true;
}

void Frames::step(float dt) {
    if (stats_) stats_->frameStarted();
    engine::Director& director = engine::Director::instance();
    if (clockMode_ == ClockMode::System) {
        // Without this, now() would return the stamp frozen for the previous frame and time would
        // stand still.
        engine::Clock::useSystem();
        engine::Clock::setFake(engine::Clock::now());  // one time stamp for the whole frame
    } else {
        // Loading takes as many frames however fast the machine decodes.
        engine::TextureCache::instance().waitForPendingDecodes();
    }
    recordClock();
    SessionEntry e;
    e.kind = SessionEntry::Kind::Step;
    e.seconds = dt;
    SessionRecorder::record(e);

    director.mainLoop(dt);
    if (clockMode_ != ClockMode::System) finishSteppedFrame();  // nothing swaps these frames
    if (stats_) stats_->frameEnded();
    ++frames_;
    // The count is already raised, so the first line is frame 1. std::dec puts the stream back for
    // the next frame number. The stats have closed by now, so reading the pixels back is not
    // timed.
    if (hashes_.is_open()) hashes_ << frames_ << " " << std::hex << fnv1a(gl_.readPixels()) << std::dec << "\n";
    if (auto* mixer = dynamic_cast<MixerAudioEngine*>(&engine::AudioEngine::instance())) mixer->poll();

    if (clockMode_ == ClockMode::Stepped) {
        clockCarry_ += dt;
        // The tolerance lets 60 steps of 1/60 make a full second even when rounding leaves the sum
        // just below 1. With an empty carry, a dt of 2.5 advances the clock by 2 and keeps 0.5.
        // The frame just run still saw the old second.
        while (clockCarry_ >= 1.0 - 1e-9) {
            clockCarry_ -= 1.0;
            engine::Clock::advance(1);
        }
    }
}

void Frames::setInBackground(bool background) {
    engine::Application* app = engine::Application::instance();
    if (!app || !app->hasLaunched()) return;
    // The clock a restored game reads is the one it comes back at.
    if (clockMode_ == ClockMode::System) {
        engine::Clock::useSystem();
        engine::Clock::setFake(engine::Clock::now());
    }
    // Recorded before the change, so a replay's catch-up on return sees the time away.
    recordClock();
    SessionEntry e;
    e.kind = background ? SessionEntry::Kind::Background : SessionEntry::Kind::Foreground;
    SessionRecorder::record(e);
    if (background) app->applicationDidEnterBackground();
    else app->applicationWillEnterForeground();
}

void Frames::recordClock() {
    const int64_t now = engine::Clock::now();
    // Frames that share a second share one entry, which applies to every step recorded after it.
    if (now == lastRecordedClock_) return;
    lastRecordedClock_ = now;
    SessionEntry e;
    e.kind = SessionEntry::Kind::Clock;
    e.clock = now;
    SessionRecorder::record(e);
}

void Frames::advanceClock(int64_t seconds) { engine::Clock::advance(seconds); }

// Lasts only outside System mode, where the next step would replace it with the system time.
void Frames::setClock(int64_t secondsSinceEpoch) { engine::Clock::setFake(secondsSinceEpoch); }

bool Frames::openHashFile(const std::string& path) {
    hashes_.open(path, std::ios::trunc);
    if (!hashes_) engine::log("quiz-desktop: cannot write the frame hashes to '%s'", path.c_str());
    return hashes_.is_open();
}

}  // namespace desktop

/*
 * Runs one session of the game from setup to teardown and returns its exit code. run() sets
 * folders, seed and clock, opens the GL context, then installs renderer, sound and input hooks
 * before it asks the wiring for a first scene. One of four loops then drives the frames: replay,
 * tour, screenshot or interactive. The director, audio engine, clock and random generator are
 * shared engine state that the loops and the game both use, so the order of setup and teardown
 * matters.
 */
#include "desktop/DesktopProgram.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "desktop/BackKeyBridge.h"
#include "desktop/FrameStats.h"
#include "desktop/Frames.h"
#include "host/KeyboardBridge.h"
#include "desktop/audio/MixerAudioEngine.h"
#include "desktop/gl/GlContext.h"
#include "desktop/input/SdlInput.h"
#include "desktop/session/SessionRecorder.h"
#include "desktop/tour/Tour.h"
#include "desktop/tour/TourScript.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/gles2/GlRenderer.h"
#include "engine/scene/Director.h"

namespace desktop {

namespace {

// The seed of the shared random generator in tours and screenshots.
constexpr uint32_t kSteppedSeed = 1;

// Draws one frame at time zero and then n fixed steps, fewer if the game ends itself. Rounding
// matters because kFixedStep is a float slightly above 1/60: 2 seconds divide to just under 120,
// which a plain cast would cut to 119. With --after 0 only the first frame is drawn.
int screenshot(Frames& frames, const DesktopOptions& options) {
    const long n = std::lround(options.after / DesktopProgram::kFixedStep);
    frames.step(0.f);  // the first scene enters and is drawn without time passing
    for (long i = 0; i < n && !engine::Director::instance().isEnded(); ++i) {
        frames.pumpEvents();
        frames.step(DesktopProgram::kFixedStep);
    }
    if (!frames.gl().saveScreenshot(options.screenshotPath)) return 1;
    engine::log("quiz-desktop: screenshot of %dx%d after %.3f s written to '%s'", frames.gl().drawableWidth(),
                frames.gl().drawableHeight(), options.after, options.screenshotPath.c_str());
    return 0;
}

// Returns 2 when the script cannot be read, else the code runTour gives.
int tour(Frames& frames, const DesktopOptions& options, const GameWiring& wiring) {
    const std::string script = options.tourScript.empty() ? std::string(QUIZ_TOUR_SCRIPT) : options.tourScript;
    std::string error;
    auto steps = readTourScript(script, error);
    if (!steps) {
        engine::log("quiz-desktop: %s", error.c_str());
        return 2;
    }
    return runTour(frames, *steps, options.tourDir, wiring.switchMode);
}

// Applies the entries strictly in their recorded order. Input, clock and host events take effect
// between the Step entries around them, so each frame sees what had come in before it when
// recorded.
int replay(Frames& frames, const RecordedSession& session, const GameWiring& wiring) {
    using K = SessionEntry::Kind;
    const bool paced = !frames.gl().isOffscreen();  // watched in a window: at the recorded speed
    for (const SessionEntry& e : session.entries) {
        if (engine::Director::instance().isEnded()) break;
        switch (e.kind) {
            case K::Step:
                if (!frames.pumpEvents()) return 0;
                frames.step(static_cast<float>(e.seconds));
                if (paced) {
                    frames.gl().swapBuffers();
                    // The delay is cut to whole milliseconds: a step of 1/60 s waits 16.
                    SDL_Delay(static_cast<Uint32>(e.seconds * 1000));
                }
                break;
            case K::Clock: frames.setClock(e.clock); break;
            case K::SoundEnd:
                if (wiring.soundEnded) wiring.soundEnded();
                break;
            case K::Mode:
                if (wiring.switchMode) wiring.switchMode(e.text);
                break;
            case K::Background: frames.setInBackground(true); break;
            case K::Foreground: frames.setInBackground(false); break;
            // Kinds without a case above are handed to the input object, so a new kind that is not
            // input needs its own case.
            default: frames.input().apply(e); break;
        }
    }
    engine::log("quiz-desktop: replay done after %llu frames", static_cast<unsigned long long>(frames.frameCount()));
    return 0;
}

// Steps by measured time until the director ends or pumpEvents returns false.
int interactive(Frames& frames) {
    engine::Director& director = engine::Director::instance();
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!director.isEnded()) {
        if (!frames.pumpEvents()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        if (dt > DesktopProgram::kMaxStep) dt = DesktopProgram::kMaxStep;
        // While nothing animates, no frame is stepped but events are still pumped about every 16
        // ms. last has already moved on, so the idle time is not added to the first step
        // afterwards.
        if (!director.isAnimating()) {
            SDL_Delay(16);
            continue;
        }
        frames.step(dt);
        frames.gl().swapBuffers();
        if (frames.gl().isOffscreen()) SDL_Delay(1);  // no vertical sync to pace an offscreen run
    }
    return 0;
}

}  // namespace

std::string DesktopProgram::userDataDir() {
    // SDL's per-user folder for the program ($XDG_DATA_HOME/quiz, else
    // ~/.local/share/quiz), created if need be.
    if (char* pref = SDL_GetPrefPath("", "quiz")) {
        // Copied first, because the buffer belongs to SDL and is freed on the next line.
        std::string dir = pref;
        SDL_free(pref);
        // SDL's path ends in a separator, which is dropped; the size check keeps a bare "/" whole.
        if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        return dir;
    }
    const std::string temp = std::filesystem::temp_directory_path().string();
    engine::log("quiz-desktop: no folder for the player's data (%s); using '%s'", SDL_GetError(), temp.c_str());
    return temp;
}

int DesktopProgram::run(const DesktopOptions& options, GameWiring wiring, const RecordedSession* session) {
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setAssetRoot(options.assetRoot.empty() ? std::string(QUIZ_DEFAULT_ASSET_DIR) : options.assetRoot);
    files.setWritablePath(options.dataDir.empty() ? userDataDir() : options.dataDir);

    // The same random draws and the same clock on every stepped run; a
    // recorded session notes its own.
    SessionStart start;
    start.frameWidth = options.frameWidth;
    start.frameHeight = options.frameHeight;
    // The session is tested first, because a replay also counts as stepped and would otherwise get
    // the fixed seed. The clock start below follows the same order.
    start.seed = session ? session->start.seed : options.steppedMode() ? kSteppedSeed : std::random_device{}();
    start.clockStart = session ? session->start.clockStart : options.steppedMode() ? kSteppedClockStart
                                                                                 : engine::Clock::now();
    // Seeded before any wiring hook runs, so draws made while the game starts up are repeatable
    // too.
    engine::Random::seed(start.seed);
    const Frames::ClockMode clockMode = session              ? Frames::ClockMode::Replay
                                        : options.steppedMode() ? Frames::ClockMode::Stepped
                                                                : Frames::ClockMode::System;
    if (session) engine::Clock::setFake(start.clockStart);

    if (wiring.beforeWindow) wiring.beforeWindow();
    GlContext::Options glOptions;
    glOptions.width = options.frameWidth;
    glOptions.height = options.frameHeight;
    glOptions.offscreen = options.offscreen;
    // A stepped run's frame stays the size it was asked for.
    glOptions.resizable = !options.steppedMode();
    // Without an application object the default attributes stay.
    if (engine::Application* app = engine::Application::instance()) {
        app->initGLContextAttrs();
        glOptions.attrs = app->glContextAttrs();
    }

    // Stays 1 unless one of the loops runs and gives its own code. The block below ends before
    // SDL_Quit, so the GL context and input are destroyed while SDL is still up.
    int code = 1;
    {
        std::unique_ptr<GlContext> gl = GlContext::create(glOptions);
        if (!gl) {
            engine::log("quiz-desktop: no OpenGL ES 2 window; try --offscreen or SDL_VIDEODRIVER=offscreen");
            return 1;
        }
        SdlInput input;
        engine::Director& director = engine::Director::instance();
        auto renderer = std::make_unique<engine::GlRenderer>(gl->drawableWidth(), gl->drawableHeight());
        // The director takes ownership on the next line; this plain pointer lets Frames reach the
        // same renderer and is good only until the director is given another one.
        engine::GlRenderer* glRenderer = renderer.get();
        director.setRenderer(std::move(renderer));
        director.view().setDesignResolution(engine::Size(480, 320), engine::View::Policy::NoBorder);
        Frames frames(*gl, glRenderer, input, clockMode);
        frames.syncSurface();
        FrameStats stats;
        if (options.stats) frames.setStats(&stats);

        // Stepped runs are silent: a sound device's timing is not the game's.
        if (!options.steppedMode()) {
            // Failing to open a sound device is not fatal.
            if (auto mixer = MixerAudioEngine::create()) engine::AudioEngine::setInstance(std::move(mixer));
            else engine::log("quiz-desktop: running without sound");
        }

        input.setTextHook([](const std::string& text) { host::KeyboardBridge::typeText(text); });
        input.setBackspaceHook([] { host::KeyboardBridge::backspace(); });
        input.setObserver([](const SessionEntry& e) { SessionRecorder::record(e); });
        // A player's Escape closes the top popup first and asks before leaving home.
        BackKeyBridge backKey(input);
        // The hook refers to backKey, a local of this block, so input must not deliver keys once
        // the block is left. Stepped runs get no hook.
        if (!options.steppedMode()) input.setBackHook([&backKey](bool down) { return backKey.handle(down); });
        SDL_StartTextInput();

        bool ready = true;
        if (options.recordMode()) {
            // Notes only options that were given. Language and country are joined without a
            // separator, "pt" and "BR" to "ptBR", a form parseLanguage reads back.
            for (const char* name : {"mode", "lang"}) {
                const std::string value = std::string(name) == "mode" ? options.mode
                                          : options.language.empty() ? ""
                                                                     : options.language + options.country;
                if (!value.empty()) start.options[name] = value;
            }
            // Recording starts before the first scene is made, so whatever startScene causes to be
            // recorded is not lost.
            ready = SessionRecorder::start(options.recordPath, start);
        }
        if (ready && !options.hashesPath.empty()) ready = frames.openHashFile(options.hashesPath);

        engine::Ptr<engine::Scene> first = ready && wiring.startScene ? wiring.startScene() : nullptr;
        if (first) director.runWithScene(first);
        // code is still 1 in the first two branches. A null first scene is accepted if startScene
        // put one on the director itself.
        if (!ready) {
            // logged above
        } else if (!first && director.sceneCount() == 0 && !director.runningScene()) {
            engine::log("quiz-desktop: the game gave no first scene");
        } else if (session) {
            code = replay(frames, *session, wiring);
        } else if (options.tourMode()) {
            code = tour(frames, options, wiring);
        } else if (options.screenshotMode()) {
            code = screenshot(frames, options);
        } else {
            code = interactive(frames);
        }
        // Stopped before the teardown below, so that nothing it triggers ends up in the session.
        SessionRecorder::stop();
        if (options.stats) std::printf("quiz-desktop: %s\n", stats.summary().c_str());

        if (wiring.shutdown) wiring.shutdown();
        // Scenes let go of textures and programs while the GL context still exists.
        director.reset();
        // The director lives on after this block, so it is given a renderer that is not the GL one
        // before the context goes.
        director.setRenderer(std::make_unique<engine::RecordingRenderer>());
        engine::AudioEngine::setInstance(nullptr);
        SDL_StopTextInput();
    }
    SDL_Quit();
    return code;
}

}  // namespace desktop

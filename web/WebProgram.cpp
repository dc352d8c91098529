/*
 * Brings the game up on the canvas and drives it frame by frame. The start code prepares files,
 * clock, WebGL context, renderer and browser callbacks before the game itself starts. After that
 * the browser's animation loop supplies the frames, or in a stepped run outside calls do. Both
 * ways end in step, which runs the director once, counts the frame and gives the save flusher its
 * turn. All of it shares one static State, because the browser callbacks are plain functions
 * registered without user data.
 */
#include "web/WebProgram.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <random>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/render/gles2/GlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/textures/TextureCache.h"
#include "web/WebAudioEngine.h"
#include "web/WebGame.h"
#include "web/WebInput.h"
#include "web/WebSaveFlusher.h"

namespace web {

namespace {

// Held in a function static, so it outlives start, which returns while the browser goes on calling
// back.
struct State {
    bool stepped = false;
    engine::GlRenderer* renderer = nullptr;  // owned by the director
    std::unique_ptr<WebGame> game;
    uint64_t frames = 0;
    double clockCarry = 0;
    double lastTime = 0;
    int width = 0, height = 0;
};
State& state() {
    static State s;
    return s;
}

EM_BOOL resized(int, const EmscriptenUiEvent*, void*) {
    WebProgram::syncSurfaceNow();
    return EM_FALSE;
}

EM_BOOL visibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    State& s = state();
    if (e->hidden) WebSaveFlusher::flush();  // a hidden tab may be closed without a word
    if (s.game && !s.stepped) s.game->setInBackground(e->hidden);
    return EM_FALSE;
}

// Returning null lets the page close without a confirmation prompt.
const char* unloading(int, const void*, void*) {
    WebSaveFlusher::flush();
    return nullptr;
}

}  // namespace

void WebProgram::syncSurfaceNow() { syncSurface(); }

void WebProgram::syncSurface() {
    State& s = state();
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    // A canvas of 480 by 320 CSS pixels at ratio 1.5 becomes 720 by 480; a collapsed one still
    // gets 1 by 1.
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    // Setting a canvas's size clears it, even to the same values, so this runs only on a real
    // change; animationFrame comes through here every time.
    if (w != s.width || h != s.height) {
        emscripten_set_canvas_element_size("#canvas", w, h);
        s.width = w;
        s.height = h;
        engine::Director::instance().view().setFrameSize(engine::Size(static_cast<float>(w), static_cast<float>(h)));
        // On the first call from start there is no renderer yet; it is then built with the size
        // stored here.
        if (s.renderer) s.renderer->setViewport(w, h);
    }
    WebInput::setScale(cssW > 0 ? w / cssW : 1, cssH > 0 ? h / cssH : 1);
}

bool WebProgram::start(bool stepped) {
    State& s = state();
    s.stepped = stepped;
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setAssetRoot("/assets");
    files.setWritablePath("/data");
    // No threads on a page served as plain files: textures are decoded in the frame loop.
    engine::TextureCache::instance().setAsyncDecoding(false);
    engine::Random::seed(stepped ? kSteppedSeed : std::random_device{}());
    if (stepped) engine::Clock::setFake(kSteppedClockStart);

    s.game = std::make_unique<WebGame>(WebGame::Options{stepped});
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    if (engine::Application* app = engine::Application::instance()) {
        app->initGLContextAttrs();
        attrs.alpha = app->glContextAttrs().alpha > 0;
        attrs.depth = app->glContextAttrs().depth > 0;
        attrs.stencil = app->glContextAttrs().stencil > 0;
        attrs.antialias = app->glContextAttrs().multisamplingCount > 0;
    }
    attrs.alpha = EM_FALSE;  // the page shows through nowhere
    attrs.majorVersion = 1;
    // The tests read the canvas after a step.
    attrs.preserveDrawingBuffer = stepped;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attrs);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        engine::log("quiz-web: this browser gives no WebGL");
        return false;
    }

    engine::Director& director = engine::Director::instance();
    // Must come before the renderer, which is constructed from s.width and s.height.
    syncSurface();
    auto renderer = std::make_unique<engine::GlRenderer>(s.width, s.height);
    s.renderer = renderer.get();
    director.setRenderer(std::move(renderer));
    director.view().setDesignResolution(engine::Size(480, 320), engine::View::Policy::NoBorder);
    director.view().setFrameSize(engine::Size(static_cast<float>(s.width), static_cast<float>(s.height)));
    if (!stepped) engine::AudioEngine::setInstance(std::make_unique<WebAudioEngine>());

    WebInput::install();
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, resized);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibility);
    emscripten_set_beforeunload_callback(nullptr, unloading);

    if (!s.game->start()) return false;
    // Read after the game has started, so that loading time does not count towards the first
    // frame.
    s.lastTime = emscripten_get_now();
    if (stepped) {
        step(0.f);  // the first scene enters and is drawn without time passing
        EM_ASM(Module.quizReady = true;);
        return true;
    }
    // The first 0 asks for the browser's own animation rate; the second makes this call return, so
    // main can finish while the loop runs on.
    emscripten_set_main_loop(animationFrame, 0, 0);
    return true;
}

void WebProgram::animationFrame() {
    State& s = state();
    const double now = emscripten_get_now();
    float dt = static_cast<float>((now - s.lastTime) / 1000.0);
    s.lastTime = now;
    // After a gap of 10 s the game moves on by 0.25 s, not by 10.
    if (dt > kMaxStep) dt = kMaxStep;
    syncSurface();
    engine::Director& director = engine::Director::instance();
    if (director.isEnded()) {
        emscripten_cancel_main_loop();
        EM_ASM(Module.quizEnded && Module.quizEnded(););
        return;
    }
    if (!director.isAnimating()) return;
    step(dt);
}

void WebProgram::step(float dt) {
    State& s = state();
    if (!s.stepped) {
        // The clock is still frozen at the previous frame's time, so it must go back to system
        // time before now() is read.
        engine::Clock::useSystem();
        engine::Clock::setFake(engine::Clock::now());  // one time stamp for the whole frame
    }
    engine::Director::instance().mainLoop(dt);
    ++s.frames;
    if (s.frames == 1) EM_ASM(Module.quizFirstFrame && Module.quizFirstFrame(););
    if (s.stepped) {
        s.clockCarry += dt;
        // Whole seconds only reach the frozen clock: 60 steps of 1/60 s advance it by one. The
        // small tolerance keeps rounding in the sum from delaying that second by a frame.
        while (s.clockCarry >= 1.0 - 1e-9) {
            s.clockCarry -= 1.0;
            engine::Clock::advance(1);
        }
    }
    WebSaveFlusher::afterFrame();
}

uint64_t WebProgram::frameCount() { return state().frames; }

}  // namespace web

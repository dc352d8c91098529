#include "desktop/DesktopProgram.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "desktop/KeyboardBridge.h"
#include "desktop/audio/MixerAudioEngine.h"
#include "desktop/gl/GlContext.h"
#include "desktop/gl/GlRenderer.h"
#include "desktop/input/SdlInput.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Director.h"

namespace desktop {

namespace {

struct Session {
    std::unique_ptr<GlContext> gl;
    GlRenderer* renderer = nullptr;  // owned by the director
    SdlInput input;
};

void syncSurface(Session& s) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(s.gl->window(), &ww, &wh);
    const int pw = s.gl->drawableWidth(), ph = s.gl->drawableHeight();
    engine::Director::instance().view().setFrameSize(engine::Size(static_cast<float>(pw), static_cast<float>(ph)));
    if (s.renderer) s.renderer->setViewport(pw, ph);
    s.input.setWindowSize(ww, wh, pw, ph);
}

// False when the program should quit.
bool pumpEvents(Session& s) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return false;
        if (e.type == SDL_WINDOWEVENT) {
            engine::Application* app = engine::Application::instance();
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: return false;
                case SDL_WINDOWEVENT_SIZE_CHANGED: syncSurface(s); break;
                // A minimised window is the desktop's "in the background".
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (app && app->hasLaunched()) app->applicationDidEnterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (app && app->hasLaunched()) app->applicationWillEnterForeground();
                    break;
                default: break;
            }
            continue;
        }
        s.input.handle(e);
    }
    return true;
}

void pollAudio() {
    if (auto* mixer = dynamic_cast<MixerAudioEngine*>(&engine::AudioEngine::instance())) mixer->poll();
}

// What a screen is called in a tour's file names: the scene's own name, or
// that of its first named child (a layered scene's main layer).
std::string screenName(engine::Scene* scene) {
    if (!scene) return "none";
    if (!scene->name().empty()) return scene->name();
    for (const auto& child : scene->children())
        if (!child->name().empty()) return child->name();
    return "scene";
}

// Steps fixed frames for `options.after` seconds and saves each screen once it
// has settled: the scene that runs when no fade is going on, 1 s after it came.
int tour(Session& s, const DesktopOptions& options) {
    namespace fs = std::filesystem;
    engine::Director& director = engine::Director::instance();
    std::error_code ec;
    fs::create_directories(options.screensDir, ec);
    if (ec) {
        engine::log("quiz-desktop: cannot create the screens folder '%s' (%s)", options.screensDir.c_str(),
                    ec.message().c_str());
        return 1;
    }
    constexpr long kSettleFrames = 60;
    const long frames = std::lround(options.after / DesktopProgram::kFixedStep);
    engine::Scene* shown = nullptr;  // never dereferenced: compared only
    long sinceChange = 0;
    bool saved = true;
    int count = 0;
    director.mainLoop(0.f);
    for (long i = 0; i < frames && !director.isEnded(); ++i) {
        pumpEvents(s);
        director.mainLoop(DesktopProgram::kFixedStep);
        pollAudio();
        engine::Scene* now = director.isInTransition() ? nullptr : director.runningScene();
        if (now != shown) {
            shown = now;
            sinceChange = 0;
            saved = now == nullptr;
            continue;
        }
        if (!saved && ++sinceChange >= kSettleFrames) {
            char name[32];
            std::snprintf(name, sizeof name, "%02d-", ++count);
            const std::string file = (fs::path(options.screensDir) / (name + screenName(now) + ".png")).string();
            if (!s.gl->saveScreenshot(file)) return 1;
            engine::log("quiz-desktop: screen %d written to '%s'", count, file.c_str());
            saved = true;
        }
    }
    engine::log("quiz-desktop: %d screens written to '%s'", count, options.screensDir.c_str());
    return count > 0 ? 0 : 1;
}

int frameLoop(Session& s, const DesktopOptions& options) {
    engine::Director& director = engine::Director::instance();
    if (options.tourMode()) return tour(s, options);
    if (options.screenshotMode()) {
        const long frames = std::lround(options.after / DesktopProgram::kFixedStep);
        director.mainLoop(0.f);  // the first scene enters and is drawn without time passing
        for (long i = 0; i < frames && !director.isEnded(); ++i) {
            pumpEvents(s);
            director.mainLoop(DesktopProgram::kFixedStep);
            pollAudio();
        }
        if (!s.gl->saveScreenshot(options.screenshotPath)) return 1;
        engine::log("quiz-desktop: screenshot of %dx%d after %.3f s written to '%s'", s.gl->drawableWidth(),
                    s.gl->drawableHeight(), options.after, options.screenshotPath.c_str());
        return 0;
    }
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!director.isEnded()) {
        if (!pumpEvents(s)) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        if (dt > DesktopProgram::kMaxStep) dt = DesktopProgram::kMaxStep;
        if (!director.isAnimating()) {
            SDL_Delay(16);
            continue;
        }
        director.mainLoop(dt);
        pollAudio();
        s.gl->swapBuffers();
        if (s.gl->isOffscreen()) SDL_Delay(1);  // no vertical sync to pace an offscreen run
    }
    return 0;
}

}  // namespace

std::string DesktopProgram::userDataDir() {
    // SDL's per-user folder for the program ($XDG_DATA_HOME/quiz, else
    // ~/.local/share/quiz), created if need be.
    if (char* pref = SDL_GetPrefPath("", "quiz")) {
        std::string dir = pref;
        SDL_free(pref);
        if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        return dir;
    }
    const std::string temp = std::filesystem::temp_directory_path().string();
    engine::log("quiz-desktop: no folder for the player's data (%s); using '%s'", SDL_GetError(), temp.c_str());
    return temp;
}

int DesktopProgram::run(const DesktopOptions& options, GameWiring wiring) {
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setAssetRoot(options.assetRoot.empty() ? std::string(QUIZ_DEFAULT_ASSET_DIR) : options.assetRoot);
    files.setWritablePath(userDataDir());

    if (wiring.beforeWindow) wiring.beforeWindow();
    GlContext::Options glOptions;
    glOptions.width = options.frameWidth;
    glOptions.height = options.frameHeight;
    glOptions.offscreen = options.offscreen;
    if (engine::Application* app = engine::Application::instance()) {
        app->initGLContextAttrs();
        glOptions.attrs = app->glContextAttrs();
    }

    int code = 1;
    {
        Session s;
        s.gl = GlContext::create(glOptions);
        if (!s.gl) {
            engine::log("quiz-desktop: no OpenGL ES 2 window; try --offscreen or SDL_VIDEODRIVER=offscreen");
            return 1;
        }
        engine::Director& director = engine::Director::instance();
        auto renderer = std::make_unique<GlRenderer>(s.gl->drawableWidth(), s.gl->drawableHeight());
        s.renderer = renderer.get();
        director.setRenderer(std::move(renderer));
        director.view().setDesignResolution(engine::Size(480, 320), engine::View::Policy::NoBorder);
        syncSurface(s);

        if (auto mixer = MixerAudioEngine::create()) engine::AudioEngine::setInstance(std::move(mixer));
        else engine::log("quiz-desktop: running without sound");

        s.input.setTextHook([](const std::string& text) { KeyboardBridge::typeText(text); });
        s.input.setBackspaceHook([] { KeyboardBridge::backspace(); });
        SDL_StartTextInput();

        engine::Ptr<engine::Scene> first = wiring.startScene ? wiring.startScene() : nullptr;
        if (first) director.runWithScene(first);
        if (!first && director.sceneCount() == 0 && !director.runningScene()) {
            engine::log("quiz-desktop: the game gave no first scene");
        } else {
            code = frameLoop(s, options);
        }

        if (wiring.shutdown) wiring.shutdown();
        // Scenes let go of textures and programs while the GL context still exists.
        director.reset();
        director.setRenderer(std::make_unique<engine::RecordingRenderer>());
        engine::AudioEngine::setInstance(nullptr);
        SDL_StopTextInput();
    }
    SDL_Quit();
    return code;
}

}  // namespace desktop

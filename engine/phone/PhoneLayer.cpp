/*
 * Drives the game from the platform's callbacks. start() prepares files, settings and the
 * application object, but the game runs only once surfaceChanged() brings a valid size; launched_
 * then opens the gate for frames, touches and the back key. Both frame entry points meet in
 * step(), which advances the director and the time that two-finger taps are measured in. Nothing
 * here is locked, so the shared flags rely on the calls coming from one thread.
 */
#include "engine/phone/PhoneLayer.h"

#include <GLES2/gl2.h>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyInput.h"
#include "engine/events/TouchInput.h"
#include "engine/phone/ApplicationHook.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "engine/render/gles2/GlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/textures/TextureCache.h"

namespace engine {

PhoneLayer& PhoneLayer::instance() {
    // Allocated once and not deleted, so no destructor runs at process exit while other singletons
    // are going away.
    static PhoneLayer* layer = new PhoneLayer();
    return *layer;
}

bool PhoneLayer::start(const StartOptions& options) {
    if (started_) {
        log("PhoneLayer: started already; start ignored");
        return false;
    }
    if (options.assetFolder.empty() && !options.packagedAssets) {
        log("PhoneLayer: no asset folder and no packaged assets; the game cannot start");
        return false;
    }
    // The files first: the application object and the host read them from the start.
    FileUtils& files = FileUtils::instance();
    if (!options.assetFolder.empty()) files.setAssetRoot(options.assetFolder);
    files.setAssetSource(options.packagedAssets);
    if (!options.writableFolder.empty()) {
        files.setWritablePath(options.writableFolder);
        const std::string db = options.writableFolder + "/settings.sqlite";
        if (auto store = SqliteSettingsStore::open(db)) Settings::setStore(store);
        else log("PhoneLayer: cannot open the settings in '%s'; they are kept in memory", db.c_str());
    }
    Director& director = Director::instance();
    if (director.isEnded()) director.reset();  // a new activity in a process whose game ended
    quizCreateApplication(nullptr);
    if (Application* app = Application::instance()) {
        app->setDeviceLanguage(options.language);
        app->setDeviceCountry(options.country);
        app->initGLContextAttrs();
    } else {
        log("PhoneLayer: the game made no application object");
    }
    // Set even when no application object exists; surfaceChanged() looks for one again before it
    // launches.
    started_ = true;
    launched_ = paused_ = finished_ = false;
    return true;
}

void PhoneLayer::surfaceCreated() {
    Director& director = Director::instance();
    // Whatever the last renderer made lived in a context that is gone.
    if (renderer_) renderer_->abandonContext();
    // Before the first surfaceChanged() the size is still 0x0, so 1x1 stands in until
    // setViewport() gives the real one. A later context starts with the last known size.
    auto renderer = std::make_unique<GlRenderer>(width_ > 0 ? width_ : 1, height_ > 0 ? height_ : 1);
    renderer_ = renderer.get();
    director.setRenderer(std::move(renderer));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    log("PhoneLayer: surface created (%s)", version ? version : "no GL version");
}

void PhoneLayer::surfaceChanged(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("PhoneLayer: surface size %dx%d ignored", width, height);
        return;
    }
    // Compared before the fields are overwritten. A new context with the same size therefore
    // updates the viewport without telling the application of a size change.
    const bool changed = width != width_ || height != height_;
    width_ = width;
    height_ = height;
    if (renderer_) renderer_->setViewport(width, height);
    Application* app = Application::instance();
    if (!started_ || !app) {
        log("PhoneLayer: surface changed before start; the game is not launched");
        return;
    }
    app->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    if (!launched_) {
        // A failed run() leaves launched_ false, so the next valid surfaceChanged() tries again.
        // The timer restarts afterwards so that loading time does not count in the first frame.
        launched_ = app->run();
        timer_.restart();
        if (!launched_) log("PhoneLayer: the game did not launch");
    } else if (changed) {
        app->applicationScreenSizeChanged(width, height);
    }
}

void PhoneLayer::drawFrame() {
    // The timer is read even when step() returns at once, so time spent waiting for the launch
    // does not build up into a later frame.
    const float dt = timer_.next();
    step(dt);
}

void PhoneLayer::stepFrame(float seconds) { step(seconds); }

void PhoneLayer::step(float seconds) {
    if (!launched_ || paused_ || finished_ || !renderer_) return;
    Director& director = Director::instance();
    // Decoding finishes at a varying moment, so stepped runs wait for it here to have the same
    // textures ready in the same frame.
    if (stepped_) TextureCache::instance().waitForPendingDecodes();
    director.mainLoop(seconds);
    seconds_ += seconds;
    if (stepped_) {
        clockCarry_ += seconds;
        // Whole seconds move the clock and the rest is carried: a step of 2.5 advances it by two
        // and keeps 0.5. The small tolerance lets a sum that rounding left just under 1 count as a
        // full second.
        while (clockCarry_ >= 1.0 - 1e-9) {
            clockCarry_ -= 1.0;
            Clock::advance(1);
        }
    }
    if (director.isEnded() && !finished_) {
        // Set before the listener runs, so any further step returns at the top and the listener is
        // not called twice.
        finished_ = true;
        log("PhoneLayer: the game ended; asking the platform to finish");
        if (finish_) finish_();
    }
}

// Two fingers down together belong to the two-finger tap (TwoFingerTap.h):
// the first finger's touch is cancelled, so it presses nothing, and neither
// reaches the single-touch listeners until both are lifted.
void PhoneLayer::touchDown(int id, float x, float y) {
    if (!launched_) return;
    // Read before down() changes the finger count. Only the step from one finger to two cancels
    // the first touch; a third finger finds two already down and cancels nothing.
    const bool wasOne = twoFingerTap_.fingers() == 1 && !twoFingerTap_.twoFingers();
    // The tap is timed in stepped seconds, which stand still while paused; touches arriving
    // between the same two frames carry the same time.
    twoFingerTap_.down(id, Vec2(x, y), seconds_);
    if (twoFingerTap_.twoFingers()) {
        if (wasOne) TouchInput::cancelled(twoFingerTap_.firstFinger());
        return;
    }
    TouchInput::beganAtPixel(id, Vec2(x, y));
}
void PhoneLayer::touchMove(int id, float x, float y) {
    if (!launched_) return;
    twoFingerTap_.move(id, Vec2(x, y));
    if (!twoFingerTap_.twoFingers()) TouchInput::movedToPixel(id, Vec2(x, y));
}
void PhoneLayer::touchUp(int id, float x, float y) {
    if (!launched_) return;
    // Taken before up(), which may end the gesture. With fingers 0 and 1 down, the last one lifted
    // must still be kept from TouchInput, as its touch was cancelled or never began there.
    const bool gesture = twoFingerTap_.twoFingers();
    if (twoFingerTap_.up(id, Vec2(x, y), seconds_))
        Director::instance().eventDispatcher().dispatchCustomEvent(TwoFingerTap::kEventName);
    if (!gesture) TouchInput::endedAtPixel(id, Vec2(x, y));
}
void PhoneLayer::touchCancel(int id) {
    if (!launched_) return;
    const bool gesture = twoFingerTap_.twoFingers();
    twoFingerTap_.cancel(id);
    if (!gesture) TouchInput::cancelled(id);
}
void PhoneLayer::backKey() {
    if (launched_) KeyInput::back();
}

void PhoneLayer::pause() {
    if (paused_) return;
    // Recorded even before launch, when the application is not told; a repeated pause() does
    // nothing.
    paused_ = true;
    if (Application* app = Application::instance(); app && launched_) app->applicationDidEnterBackground();
}

void PhoneLayer::resume() {
    if (!paused_) return;
    paused_ = false;
    timer_.restart();  // the time away is the hearts counter's to catch up, not a frame's
    if (Application* app = Application::instance(); app && launched_) app->applicationWillEnterForeground();
}

void PhoneLayer::lowMemory() {
    TextureCache::instance().removeUnusedTextures();
    log("PhoneLayer: low memory; unused textures purged");
}

// Changes the clock and the random generator, not the step length: drawFrame() still measures real
// time, so repeatable runs need stepFrame() with fixed steps.
void PhoneLayer::useSteppedTime(int64_t clockStart, uint32_t seed) {
    stepped_ = true;
    clockCarry_ = 0;
    Clock::setFake(clockStart);
    Random::seed(seed);
}

}  // namespace engine

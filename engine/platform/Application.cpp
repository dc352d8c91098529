/*
 * Launches the game once and passes surface, frame loop and link requests on to the Director, its
 * View and the UrlOpener. The setters that check their input log a bad value and drop it, so the
 * previous value stays in force. A file-level pointer tracks the current object; the constructor
 * sets it without taking ownership.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
Application* current = nullptr;
}

Application::Application() { current = this; }

// Only the current object clears the pointer. If A and then B are constructed, destroying A leaves
// B current, while destroying B leaves null and does not bring A back.
Application::~Application() {
    if (current == this) current = nullptr;
}

Application* Application::instance() { return current; }

bool Application::run() {
    if (launched_) {
        log("Application::run: already launched");
        return launchResult_;
    }
    // Set before the hooks run, so a nested run() cannot launch twice; it gets false, the initial
    // launchResult_. A failed launch counts too: later calls return false without trying again.
    launched_ = true;
    initGLContextAttrs();
    launchResult_ = applicationDidFinishLaunching();
    if (!launchResult_) log("Application::run: launching failed");
    return launchResult_;
}

void Application::setDeviceLanguage(const std::string& code) {
    if (code.empty()) {
        log("Application: empty device language ignored");
        return;
    }
    language_ = code;
}

void Application::setDeviceCountry(const std::string& code) {
    if (code.empty()) {
        log("Application: empty device country ignored");
        return;
    }
    country_ = code;
}

Size Application::frameSize() const { return Director::instance().view().frameSize(); }

void Application::setFrameSize(float width, float height) {
    // Written as a negated test so that NaN is refused along with zero and negative sizes, since
    // every comparison with NaN is false.
    if (!(width > 0 && height > 0)) {
        log("Application: frame size %gx%g ignored", static_cast<double>(width), static_cast<double>(height));
        return;
    }
    Director::instance().view().setFrameSize({width, height});
}

Size Application::designResolution() const { return Director::instance().view().designResolution(); }

void Application::setDesignResolution(float width, float height, View::Policy policy) {
    if (!(width > 0 && height > 0)) {
        log("Application: design resolution %gx%g ignored", static_cast<double>(width), static_cast<double>(height));
        return;
    }
    Director::instance().view().setDesignResolution({width, height}, policy);
}

Size Application::visibleSize() const { return Director::instance().visibleSize(); }

Vec2 Application::visibleOrigin() const { return Director::instance().visibleOrigin(); }

float Application::contentScaleFactor() const { return Director::instance().contentScaleFactor(); }

void Application::setContentScaleFactor(float factor) { Director::instance().setContentScaleFactor(factor); }

float Application::animationInterval() const { return Director::instance().animationInterval(); }

void Application::setAnimationInterval(float seconds) {
    // Refuses NaN as well as zero and negative intervals.
    if (!(seconds > 0)) {
        log("Application: frame interval %g ignored", static_cast<double>(seconds));
        return;
    }
    Director::instance().setAnimationInterval(seconds);
}

void Application::startAnimation() { Director::instance().startAnimation(); }

void Application::stopAnimation() { Director::instance().stopAnimation(); }

bool Application::isAnimating() const { return Director::instance().isAnimating(); }

bool Application::openURL(const std::string& url) { return UrlOpener::instance().openURL(url); }

}  // namespace engine

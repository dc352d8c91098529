#pragma once
// The application object: the game derives from it and the platform drives it
// (run() once at start, then the background/foreground hooks). It holds the
// device's language and country and the surface attributes; everything about
// the surface and the frame loop forwards to the Director and its View, which
// own those values. One instance per process: the newest one constructed is
// the current one until it is destroyed.
#include <string>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/platform/GLContextAttrs.h"
#include "engine/scene/View.h"

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The current application object, or null.
    static Application* instance();

    // --- hooks the game overrides ---
    // Chooses the surface attributes (through setGLContextAttrs); runs before launching.
    virtual void initGLContextAttrs() {}
    // Builds the first scene; false means the game could not start.
    virtual bool applicationDidFinishLaunching() { return true; }
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    // The platform's surface took a new size after launching (the frame size
    // is already set). By default nothing more changes.
    virtual void applicationScreenSizeChanged(int width, int height) {
        (void)width;
        (void)height;
    }

    // initGLContextAttrs, then applicationDidFinishLaunching. Only the first call launches;
    // returns what launching returned.
    bool run();
    bool hasLaunched() const { return launched_; }

    void setGLContextAttrs(const GLContextAttrs& attrs) { glContextAttrs_ = attrs; }
    const GLContextAttrs& glContextAttrs() const { return glContextAttrs_; }

    // --- the device ---
    // ISO codes as the device reports them; "en" and "US" until set.
    const std::string& deviceLanguage() const { return language_; }
    void setDeviceLanguage(const std::string& code);
    const std::string& deviceCountry() const { return country_; }
    void setDeviceCountry(const std::string& code);

    // --- the surface (Director's View) ---
    Size frameSize() const;
    void setFrameSize(float width, float height);
    Size designResolution() const;
    void setDesignResolution(float width, float height, View::Policy policy);
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    float contentScaleFactor() const;
    void setContentScaleFactor(float factor);

    // --- the frame loop (Director) ---
    float animationInterval() const;
    void setAnimationInterval(float seconds);
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const;

    // Hands a link to the UrlOpener.
    bool openURL(const std::string& url);

private:
    GLContextAttrs glContextAttrs_;
    std::string language_ = "en";
    std::string country_ = "US";
    bool launched_ = false, launchResult_ = false;
};

}  // namespace engine

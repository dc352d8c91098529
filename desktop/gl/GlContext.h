#pragma once
// An SDL2 window with an OpenGL ES 2 context made through EGL. With
// `offscreen` the window stays hidden (and, unless SDL_VIDEODRIVER says
// otherwise, SDL's offscreen driver is used, which needs no display at all).
// The framebuffer can be read back as RGBA rows from the top and written as
// a PNG for screenshots.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/GLContextAttrs.h"

struct SDL_Window;

namespace desktop {

class GlContext {
public:
    struct Options {
        std::string title = "Quiz";
        int width = 960, height = 640;  // window size in pixels
        bool offscreen = false;
        bool resizable = true;
        engine::GLContextAttrs attrs;
    };

    // Null (logged with SDL's reason) when no window or no ES 2 context can be made.
    static std::unique_ptr<GlContext> create(const Options& options);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    SDL_Window* window() const { return window_; }
    // Pixels of the drawable (may differ from the window size on high-density screens).
    int drawableWidth() const;
    int drawableHeight() const;
    bool isOffscreen() const { return offscreen_; }

    void makeCurrent();
    void swapBuffers();

    // The current framebuffer as RGBA8, rows from the top.
    std::vector<uint8_t> readPixels() const;
    // readPixels() written to `path` as a PNG; false (logged) when it cannot be written.
    bool saveScreenshot(const std::string& path) const;

private:
    GlContext() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool offscreen_ = false;
    bool ownsVideo_ = false;
};

// Writes RGBA8 rows from the top as a PNG; false (logged) on failure.
bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace desktop

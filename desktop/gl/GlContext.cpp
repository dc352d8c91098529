/*
 * Opens an SDL window with an OpenGL ES 2 context and turns its framebuffer into bytes or PNG
 * files. create() depends on its order: hints, video subsystem, GL attributes, window, context,
 * and only then questions to GL. When a step fails, the unique_ptr destroys the half-built object,
 * and the destructor releases just what had been reached. Pixel reads and screenshots are sized by
 * the drawable, not by the window that was asked for.
 */
#include "desktop/gl/GlContext.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <stb_image_write.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/render/gles2/GlReadback.h"

namespace desktop {

std::unique_ptr<GlContext> GlContext::create(const Options& options) {
    if (options.width <= 0 || options.height <= 0) {
        engine::log("GlContext: bad window size %dx%d", options.width, options.height);
        return nullptr;
    }
    // Without a display the offscreen driver still gives an ES context (EGL on Mesa).
    if (options.offscreen && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Under X11 an ES context needs EGL; GLX refuses the ES profile on some drivers.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Keeps SDL from sending finger events for the mouse as well. SdlInput filters out only the
    // opposite case, mouse events made from touches, so a click would count as two touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    std::unique_ptr<GlContext> ctx(new GlContext());
    ctx->offscreen_ = options.offscreen;
    // Video that is already running stays with whoever started it: the driver hint above then
    // comes too late, and ownsVideo_ stays false so that the destructor does not shut it down.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            engine::log("GlContext: cannot start SDL video: %s", SDL_GetError());
            return nullptr;
        }
        ctx->ownsVideo_ = true;
    }

    // SDL chooses the pixel format when it creates the window, so these attributes must be set
    // before SDL_CreateWindow.
    const engine::GLContextAttrs& a = options.attrs;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A count of 4 asks for one multisample buffer with 4 samples; 0 turns multisampling off
    // through both attributes.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisamplingCount);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.resizable && !options.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    ctx->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (!ctx->window_) {
        engine::log("GlContext: cannot open a %dx%d window: %s", options.width, options.height, SDL_GetError());
        return nullptr;
    }
    ctx->context_ = SDL_GL_CreateContext(ctx->window_);
    if (!ctx->context_) {
        engine::log("GlContext: cannot create an OpenGL ES 2 context: %s", SDL_GetError());
        return nullptr;
    }
    // The swap interval and the glGetString calls below act on the current context.
    ctx->makeCurrent();
    // Real elapsed time steps the engine, so vertical sync paces the loop; offscreen there is nothing to wait for.
    SDL_GL_SetSwapInterval(options.offscreen ? 0 : 1);
    // glGetString returns null on an error, and a null must not reach %s, hence the "?" below.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    engine::log("GlContext: %s on %s (%s, %dx%d)", version ? version : "?", renderer ? renderer : "?",
                SDL_GetCurrentVideoDriver(), ctx->drawableWidth(), ctx->drawableHeight());
    return ctx;
}

// Goes in reverse order of creation, and skips null members because a failed create() also ends
// here.
GlContext::~GlContext() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int GlContext::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GlContext::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void GlContext::makeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void GlContext::swapBuffers() { SDL_GL_SwapWindow(window_); }

std::vector<uint8_t> GlContext::readPixels() const {
    return engine::readFramebufferRgba(drawableWidth(), drawableHeight());
}

// The size is asked for again after the read; if the pixels do not fit it, writePng() refuses the
// picture.
bool GlContext::saveScreenshot(const std::string& path) const {
    std::vector<uint8_t> rgba = readPixels();
    // What the player sees is opaque, whatever blending left in the alpha channel.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return writePng(path, rgba, drawableWidth(), drawableHeight());
}

bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    // The exact length keeps the encoder from reading past the buffer: 960x640 needs 2457600
    // bytes. The cast comes first so that the product is computed in size_t, not int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        engine::log("Screenshot: no %dx%d picture to write to '%s'", width, height, path.c_str());
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        engine::log("Screenshot: cannot write '%s'", path.c_str());
        return false;
    }
    return true;
}

}  // namespace desktop

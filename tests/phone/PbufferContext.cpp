/*
 * Builds an off-screen OpenGL ES 2 context in a fixed order: display, configuration, context and
 * surface, then making them current. Each failed step sets why and returns null. The destructor
 * undoes the binding before it destroys the handles.
 */
#include "tests/phone/PbufferContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace phonetest {

std::unique_ptr<PbufferContext> PbufferContext::create(int width, int height, std::string& why) {
    // An extension function is looked up at run time, as the EGL library need not export it for
    // linking.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        why = "no eglGetPlatformDisplayEXT";
        return nullptr;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        why = "no surfaceless EGL display";
        return nullptr;
    }
    // The bound API is kept per thread and decides which kind of context eglCreateContext makes,
    // so this comes before it.
    eglBindAPI(EGL_OPENGL_ES_API);
    // The game's surface attributes: RGBA 8888, depth 24, stencil 8.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed with no configuration found, hence the test of count.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        why = "no RGBA8888 pbuffer configuration";
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    // The owner exists before the handles, so on a failure below its destructor frees whichever of
    // them was made.
    std::unique_ptr<PbufferContext> c(new PbufferContext());
    c->display_ = display;
    c->context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    c->surface_ = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (c->context_ == EGL_NO_CONTEXT || c->surface_ == EGL_NO_SURFACE ||
        !eglMakeCurrent(display, c->surface_, c->surface_, c->context_)) {
        why = "cannot make an ES 2 context current on a pbuffer";
        return nullptr;
    }
    return c;
}

// Must run on the thread the context is current on: EGL puts off destroying a context or surface
// while it is current, and eglMakeCurrent releases only the calling thread's.
PbufferContext::~PbufferContext() {
    if (!display_) return;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
}

}  // namespace phonetest

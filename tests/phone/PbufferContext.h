#pragma once
// An OpenGL ES 2 context on a pbuffer of Mesa's surfaceless EGL platform
// (eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, ...)): a GL surface
// with no window system and no environment variables, made current on the
// calling thread. What a phone's GL view makes, for the tests.
#include <memory>
#include <string>

namespace phonetest {

class PbufferContext {
public:
    // Null with `why` when no such context can be made.
    static std::unique_ptr<PbufferContext> create(int width, int height, std::string& why);
    // Releases and destroys the context: everything made in it is gone.
    ~PbufferContext();
    PbufferContext(const PbufferContext&) = delete;
    PbufferContext& operator=(const PbufferContext&) = delete;

private:
    PbufferContext() = default;
    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace phonetest

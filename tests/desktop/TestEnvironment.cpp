// The desktop tests run without a display or a sound card: SDL's offscreen
// video driver (OpenGL ES through EGL on Mesa) and its dummy audio driver,
// unless the environment already names others. Set before any SDL call.
#include <dlfcn.h>

#include <cstdlib>
#include <initializer_list>

namespace {

const bool kDriversChosen = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Keep the GL driver mapped after SDL lets it go, so a leak report can
    // name it (and the suppressions below match).
    for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libGLESv2.so.2", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) dlopen(lib, RTLD_NOW | RTLD_NODELETE);
    return true;
}();

}  // namespace

// Leak reports from inside the GL driver and SDL's audio thread are the
// driver's own start-up allocations, kept until exit on purpose.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa\nleak:libEGL_mesa\nleak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libdbus\n"
           "leak:libasound\nleak:libpulse\n";
}

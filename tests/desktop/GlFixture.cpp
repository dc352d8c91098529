/*
 * Makes one offscreen GL context on first request and lends it to each test that asks, while the
 * harness and renderer are built anew per test. SetUp installs the renderer in the director, show
 * and frame draw and then copy the framebuffer into pixels, and pixelAt reads that copy, so a test
 * must draw before it looks at a colour. The context outlives the single tests and is closed by a
 * global test environment at the end of the run.
 */
#include "tests/desktop/GlFixture.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace desktoptest {

namespace {

struct Shared {
    std::unique_ptr<desktop::GlContext> gl;
    std::string why;
    // Kept apart from the pointer so that a failed attempt isn't repeated for each test; later
    // callers get the same null and the same reason.
    bool tried = false;
};

Shared& shared() {
    static Shared s;
    return s;
}

// Closes the window before the process ends (the GL driver must still be there).
class GlEnvironment : public ::testing::Environment {
public:
    void TearDown() override { shared().gl.reset(); }
};

// GoogleTest takes ownership of the environment, and registering it during static initialisation
// puts it in place before the tests run.
[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GlEnvironment);

}  // namespace

desktop::GlContext* sharedGl(std::string* why) {
    Shared& s = shared();
    if (!s.tried) {
        s.tried = true;
        engine::LogCapture log;
        desktop::GlContext::Options o;
        o.width = kWidth;
        o.height = kHeight;
        o.offscreen = true;
        s.gl = desktop::GlContext::create(o);
        if (!s.gl) {
            for (const std::string& line : log.lines()) s.why += line + "; ";
            const char* driver = std::getenv("SDL_VIDEODRIVER");
            s.why += std::string("SDL_VIDEODRIVER=") + (driver ? driver : "(unset)");
        } else if (s.gl->drawableWidth() != kWidth || s.gl->drawableHeight() != kHeight) {
            // The tests address single pixels, so a drawable of another size is given up and they
            // are skipped.
            s.why = "the offscreen drawable is " + std::to_string(s.gl->drawableWidth()) + "x" +
                    std::to_string(s.gl->drawableHeight()) + ", not 480x320";
            s.gl.reset();
        }
    }
    if (why) *why = s.why;
    return s.gl.get();
}

void GlTest::SetUp() {
    std::string why;
    gl = sharedGl(&why);
    if (!gl) GTEST_SKIP() << "no GL context: " << why;
    gl->makeCurrent();
    harness::Options o;
    o.frameSize = engine::Size(kWidth, kHeight);
    h = std::make_unique<harness::Harness>(o);
    auto r = std::make_unique<engine::GlRenderer>(kWidth, kHeight);
    // The plain pointer is taken before the move, which leaves r empty.
    renderer = r.get();
    engine::Director::instance().setRenderer(std::move(r));
}

void GlTest::TearDown() {
    h.reset();  // drops the GL renderer while the context is current
    renderer = nullptr;
}

void GlTest::show(engine::Ptr<engine::Scene> scene) {
    h->runScene(std::move(scene));
    pixels = gl->readPixels();
}

void GlTest::frame(float dt) {
    engine::Director::instance().mainLoop(dt);
    pixels = gl->readPixels();
}

engine::Color4B GlTest::pixelAt(int x, int y) const {
    // Rows are stored from the top while y counts from the bottom: y = 0 is row 319, so pixel (10,
    // 0) starts at byte (319 * 480 + 10) * 4 = 612520.
    const int row = kHeight - 1 - y;
    if (x < 0 || x >= kWidth || row < 0 || row >= kHeight || pixels.empty()) return {0, 0, 0, 0};
    const size_t i = (static_cast<size_t>(row) * kWidth + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

::testing::AssertionResult sameColor(engine::Color4B a, engine::Color4B e, int tolerance) {
    auto near = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
    if (near(a.r, e.r) && near(a.g, e.g) && near(a.b, e.b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << int(a.r) << ", " << int(a.g) << ", " << int(a.b)
                                         << ") is not (" << int(e.r) << ", " << int(e.g) << ", " << int(e.b) << ")";
}

}  // namespace desktoptest

// Pictures of every screen state of the layout check at three shapes (3:2,
// 16:9, 4:3 and the widest, 20:9), drawn by the GL renderer, for a person to
// look at. Runs only when QUIZ_LAYOUT_SHOTS names a folder to write them to:
//
//   QUIZ_LAYOUT_SHOTS=/tmp/shots build/desktop/desktop_tests --gtest_filter='LayoutShots*'
//
// Each picture is "<state>-<W>x<H>.png", at half the frame's size.
// QUIZ_LAYOUT_STATES="home,store" draws only the states whose names start so;
// QUIZ_LAYOUT_TEXT_SCALE=150 draws them with the player's text at that size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/gl/GlContext.h"
#include "engine/render/gles2/GlRenderer.h"
#include "engine/scene/Director.h"
#include "tests/layout/ScreenStates.h"
#include "toolkit/DisplayPreferences.h"

namespace {

struct Shape {
    int width, height;  // the frame; drawn at half size
};
constexpr Shape kShapes[] = {{960, 640}, {1280, 720}, {1024, 768}, {2400, 1080}};

bool wanted(const std::string& name) {
    const char* filter = std::getenv("QUIZ_LAYOUT_STATES");
    if (!filter || !*filter) return true;
    std::stringstream list(filter);
    std::string prefix;
    while (std::getline(list, prefix, ','))
        if (!prefix.empty() && name.rfind(prefix, 0) == 0) return true;
    return false;
}

TEST(LayoutShots, EveryScreenStateAtFourShapes) {
    const char* folder = std::getenv("QUIZ_LAYOUT_SHOTS");
    if (!folder || !*folder) GTEST_SKIP() << "set QUIZ_LAYOUT_SHOTS to a folder to draw the screens";
    std::filesystem::create_directories(folder);
    for (const Shape& shape : kShapes) {
        const int w = shape.width / 2, h = shape.height / 2;
        desktop::GlContext::Options o;
        o.width = w;
        o.height = h;
        o.offscreen = true;
        o.resizable = false;
        auto gl = desktop::GlContext::create(o);
        if (!gl) GTEST_SKIP() << "no GL context";
        for (const layout::ScreenState& state : layout::screenStates()) {
            if (!wanted(state.name)) continue;
            gl->makeCurrent();
            {
                layout::StateRig rig(engine::Size(static_cast<float>(w), static_cast<float>(h)), state.language);
                if (const char* percent = std::getenv("QUIZ_LAYOUT_TEXT_SCALE"); percent && *percent)
                    toolkit::DisplayPreferences::setTextScalePercent(std::atoi(percent));
                engine::Director::instance().setRenderer(std::make_unique<engine::GlRenderer>(w, h));
                state.enter(rig);
                rig.h().step();
                const std::string path = std::string(folder) + "/" + state.name + "-" + std::to_string(shape.width) +
                                         "x" + std::to_string(shape.height) + ".png";
                // The frame's alpha is whatever blending left; the picture is opaque, as on screen.
                std::vector<uint8_t> pixels = gl->readPixels();
                for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
                EXPECT_TRUE(desktop::writePng(path, pixels, gl->drawableWidth(), gl->drawableHeight())) << path;
            }
        }
    }
}

}  // namespace

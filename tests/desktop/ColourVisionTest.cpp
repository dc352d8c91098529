// Right and wrong feedback seen without the red-green or the blue-yellow
// difference: the play screen's feedback states are drawn by the GL renderer,
// the frame is passed through the colour-vision-deficiency matrices of
// Machado, Oliveira and Fernandes (2009, severity 1: protanopia,
// deuteranopia, tritanopia), and the marks must still be there, keep 3:1
// against what is under them, and differ in shape between right and wrong.
// QUIZ_COLOUR_SHOTS=<folder> writes each state's frame there to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/gameplay/AnswerMarks.h"
#include "desktop/gl/GlContext.h"
#include "engine/nodes/Node.h"
#include "engine/render/gles2/GlRenderer.h"
#include "engine/scene/Director.h"
#include "tests/layout/ScreenStates.h"

namespace {

constexpr int kW = 960, kH = 640;

using Matrix = std::array<std::array<double, 3>, 3>;
struct Deficiency {
    const char* name;
    Matrix m;  // on linear RGB
};
const Deficiency kDeficiencies[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

double toLinear(uint8_t c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
// Relative luminance of a pixel as a viewer with `d` sees it.
double seenLuminance(const uint8_t* px, const Deficiency& d) {
    const double rgb[3] = {toLinear(px[0]), toLinear(px[1]), toLinear(px[2])};
    double out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(d.m[i][0] * rgb[0] + d.m[i][1] * rgb[1] + d.m[i][2] * rgb[2], 0.0, 1.0);
    return 0.2126 * out[0] + 0.7152 * out[1] + 0.0722 * out[2];
}
double ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct PixelBox {
    int x0, y0, x1, y1;  // rows from the top
};

// Every shown mark: the popups' "mark" sprites and the options' marks.
void findMarks(engine::Node* node, std::vector<engine::Node*>& out) {
    if (!node || !node->isVisible()) return;
    if (node->name() == AnswerMarks::kMarkName ||
        (node->name() == "mark" && node->parent() &&
         (node->parent()->name() == "popupRight" || node->parent()->name() == "popupWrong")))
        out.push_back(node);
    for (const auto& c : node->children()) findMarks(c.get(), out);
}

PixelBox pixelBoxOf(engine::Node* node, int width, int height) {
    auto& director = engine::Director::instance();
    const engine::Vec2 origin = director.visibleOrigin();
    const engine::Size visible = director.visibleSize();
    const float sx = width / visible.width, sy = height / visible.height;
    const engine::Size s = node->contentSize();
    const engine::Vec2 a = node->convertToWorldSpace({0, 0}), b = node->convertToWorldSpace({s.width, s.height});
    auto px = [&](float x) { return static_cast<int>(std::lround((x - origin.x) * sx)); };
    auto py = [&](float y) { return height - static_cast<int>(std::lround((y - origin.y) * sy)); };
    return {std::max(0, px(std::min(a.x, b.x))), std::max(0, py(std::max(a.y, b.y))),
            std::min(width, px(std::max(a.x, b.x))), std::min(height, py(std::min(a.y, b.y)))};
}

// One mark as drawn: the frame with it and without it, inside its box.
struct MarkSeen {
    std::string where;
    PixelBox box;
    std::vector<uint8_t> with, without;  // RGBA, whole frames
    int width = 0;
    // The mark's own pixels: where it changes the frame by at least half its strongest change.
    std::vector<bool> core() const {
        std::vector<int> diff;
        int strongest = 0;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                const size_t i = (static_cast<size_t>(y) * width + x) * 4;
                int d = 0;
                for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(with[i + c]) - int(without[i + c])));
                diff.push_back(d);
                strongest = std::max(strongest, d);
            }
        std::vector<bool> mask;
        for (int d : diff) mask.push_back(strongest > 0 && d * 2 >= strongest);
        return mask;
    }
};

// Draws `stateName` and each mark in it with and without the mark.
std::vector<MarkSeen> drawMarks(desktop::GlContext& gl, const std::string& stateName) {
    const auto& states = layout::screenStates();
    const auto state = std::find_if(states.begin(), states.end(), [&](auto& s) { return s.name == stateName; });
    EXPECT_NE(state, states.end()) << stateName;
    if (state == states.end()) return {};
    gl.makeCurrent();
    layout::StateRig rig(engine::Size(kW, kH), state->language);
    engine::Director::instance().setRenderer(std::make_unique<engine::GlRenderer>(kW, kH));
    state->enter(rig);
    std::vector<engine::Node*> marks;
    findMarks(rig.h().runningScene(), marks);
    std::vector<MarkSeen> seen;
    for (engine::Node* mark : marks) {
        MarkSeen m;
        m.where = stateName + " " + mark->parent()->name();
        m.width = gl.drawableWidth();
        m.box = pixelBoxOf(mark, gl.drawableWidth(), gl.drawableHeight());
        rig.h().step(1);
        m.with = gl.readPixels();
        if (const char* shots = std::getenv("QUIZ_COLOUR_SHOTS")) {
            std::vector<uint8_t> opaque = m.with;
            for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
            desktop::writePng(std::string(shots) + "/" + stateName + ".png", opaque, gl.drawableWidth(),
                              gl.drawableHeight());
        }
        mark->setVisible(false);
        rig.h().step(1);
        m.without = gl.readPixels();
        mark->setVisible(true);
        seen.push_back(std::move(m));
    }
    return seen;
}

class ColourVisionTest : public ::testing::Test {
protected:
    void SetUp() override {
        desktop::GlContext::Options o;
        o.width = kW;
        o.height = kH;
        o.offscreen = true;
        o.resizable = false;
        gl = desktop::GlContext::create(o);
        if (!gl) GTEST_SKIP() << "no GL context";
    }
    std::unique_ptr<desktop::GlContext> gl;
};

TEST_F(ColourVisionTest, EveryMarkKeepsThreeToOneUnderEachDeficiency) {
    struct Expect {
        const char* state;
        size_t marks;  // the verdict's mark: the verdict takes the place of the options while it shows
    } states[] = {{"playTypedRight", 1}, {"playTypedWrong", 1}, {"playFiveOptionsRight", 1},
                  {"playFourOptionsWrong", 1}, {"playHeartsModeWrong", 1}};
    for (const Expect& e : states) {
        const std::vector<MarkSeen> marks = drawMarks(*gl, e.state);
        EXPECT_EQ(marks.size(), e.marks) << e.state;
        for (const MarkSeen& m : marks) {
            const std::vector<bool> mask = m.core();
            const size_t count = static_cast<size_t>(std::count(mask.begin(), mask.end(), true));
            EXPECT_GT(count, 40u) << m.where << ": the mark is hardly drawn";
            for (const Deficiency& d : kDeficiencies) {
                // The median ratio of the mark's own pixels to what they cover.
                std::vector<double> ratios;
                size_t k = 0;
                for (int y = m.box.y0; y < m.box.y1; ++y)
                    for (int x = m.box.x0; x < m.box.x1; ++x, ++k) {
                        if (!mask[k]) continue;
                        const size_t i = (static_cast<size_t>(y) * m.width + x) * 4;
                        ratios.push_back(ratio(seenLuminance(&m.with[i], d), seenLuminance(&m.without[i], d)));
                    }
                if (ratios.empty()) continue;
                std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
                EXPECT_GE(ratios[ratios.size() / 2], 3.0) << m.where << " seen with " << d.name;
            }
        }
    }
}

// The tick and the cross are told apart by their outline alone: scaled to the
// same grid, their pixels overlap far less than one shape with itself.
TEST_F(ColourVisionTest, RightAndWrongMarksDifferInShape) {
    const std::vector<MarkSeen> right = drawMarks(*gl, "playTypedRight");
    const std::vector<MarkSeen> wrong = drawMarks(*gl, "playTypedWrong");
    ASSERT_EQ(right.size(), 1u);
    ASSERT_EQ(wrong.size(), 1u);
    constexpr int kGrid = 16;
    auto grid = [](const MarkSeen& m) {
        const std::vector<bool> mask = m.core();
        const int w = m.box.x1 - m.box.x0, h = m.box.y1 - m.box.y0;
        std::vector<bool> g(kGrid * kGrid, false);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (mask[static_cast<size_t>(y) * w + x]) g[(y * kGrid / h) * kGrid + x * kGrid / w] = true;
        return g;
    };
    const std::vector<bool> a = grid(right[0]), b = grid(wrong[0]);
    int both = 0, either = 0;
    for (size_t i = 0; i < a.size(); ++i) both += a[i] && b[i], either += a[i] || b[i];
    ASSERT_GT(either, 0);
    EXPECT_LT(static_cast<double>(both) / either, 0.5) << "the tick and the cross look alike";
}

}  // namespace

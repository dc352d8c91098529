// The layout check over every screen state on every supported frame shape,
// from 4:3 to 20:9, and the check's own rules on small made-up screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "engine/labels/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "tests/layout/LayoutCheck.h"
#include "tests/layout/ScreenStates.h"
#include "tests/layout/ShortControls.h"
#include "toolkit/DisplayPreferences.h"
#include "toolkit/ModalGuard.h"

namespace {

// Each shape with the diagonal of the smallest screen of that shape the game
// is played on (docs/testing.md): what 48 dp come to there.
struct Frame {
    const char* name;
    engine::Size size;
    float diagonalInches;
};
const Frame kFrames[] = {
    {"960x640", {960, 640}, 3.5f},       {"1024x768", {1024, 768}, 7.9f},   {"2048x1536", {2048, 1536}, 9.7f},
    {"1280x720", {1280, 720}, 4.7f},     {"1920x1080", {1920, 1080}, 5.5f}, {"2340x1080", {2340, 1080}, 6.3f},
    {"2400x1080", {2400, 1080}, 6.5f},
};

using Param = std::tuple<size_t, size_t>;  // state, frame



// Every state at the player's text size `percent`.
void checkState(const Param& param, int percent) {
    const layout::ScreenState& state = layout::screenStates()[std::get<0>(param)];
    const Frame& frame = kFrames[std::get<1>(param)];
    layout::StateRig rig(frame.size, state.language);
    if (percent != 100) toolkit::DisplayPreferences::setTextScalePercent(percent);
    state.enter(rig);
    if (::testing::Test::HasFatalFailure()) return;
    auto& director = engine::Director::instance();
    const engine::Rect visible(director.visibleOrigin(), director.visibleSize());
    // Every key and button at least 48 dp on the smallest phone of the shape, but
    // for the controls known to be short there (ShortControls.cpp), which must
    // keep the size they have. QUIZ_LAYOUT_SIZES=probe lists every short one.
    layout::CheckSettings settings;
    settings.minControlSize =
        layout::pointsFor48dp(frame.size, frame.diagonalInches, frame.size.width / visible.size.width);
    const char* sizes = std::getenv("QUIZ_LAYOUT_SIZES");
    if (!sizes || std::string(sizes) != "probe") {
        const size_t frameIndex = std::get<1>(param);
        settings.knownShortFloor = [frameIndex](const std::string& path) {
            return layout::knownShortFloor(path, frameIndex);
        };
    }
    const std::vector<std::string> faults = layout::checkLayout(rig.h().runningScene(), visible, settings);
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << state.name << " at " << frame.name << " with text at " << percent << " %:" << all;
}

class LayoutCheckTest : public ::testing::TestWithParam<Param> {};

TEST_P(LayoutCheckTest, NothingIsCutOffOverlappingOrIllegible) { checkState(GetParam(), 100); }

// The same with the largest text size the settings offer.
class LargeTextLayoutCheckTest : public ::testing::TestWithParam<Param> {};

TEST_P(LargeTextLayoutCheckTest, NothingIsCutOffOverlappingOrIllegible) { checkState(GetParam(), 150); }

// State "home" on the first frame gives "home_960x640".
std::string paramName(const ::testing::TestParamInfo<Param>& info) {
    return layout::screenStates()[std::get<0>(info.param)].name + "_" + kFrames[std::get<1>(info.param)].name;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, LayoutCheckTest,
                         ::testing::Combine(::testing::Range<size_t>(0, layout::screenStates().size()),
                                            ::testing::Range<size_t>(0, std::size(kFrames))),
                         paramName);
INSTANTIATE_TEST_SUITE_P(EveryScreen, LargeTextLayoutCheckTest,
                         ::testing::Combine(::testing::Range<size_t>(0, layout::screenStates().size()),
                                            ::testing::Range<size_t>(0, std::size(kFrames))),
                         paramName);

}  // namespace

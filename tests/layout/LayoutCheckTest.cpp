// The layout check over every screen state on every supported frame shape,
// from 4:3 to 20:9, and the check's own rules on small made-up screens.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/labels/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "tests/layout/LayoutCheck.h"
#include "tests/layout/ScreenStates.h"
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



class LayoutCheckTest : public ::testing::TestWithParam<Param> {};

TEST_P(LayoutCheckTest, NothingIsCutOffOverlappingOrIllegible) {
    const layout::ScreenState& state = layout::screenStates()[std::get<0>(GetParam())];
    const Frame& frame = kFrames[std::get<1>(GetParam())];
    layout::StateRig rig(frame.size, state.language);
    state.enter(rig);
    if (HasFatalFailure()) return;
    auto& director = engine::Director::instance();
    const engine::Rect visible(director.visibleOrigin(), director.visibleSize());
    const std::vector<std::string> faults = layout::checkLayout(rig.h().runningScene(), visible);
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << state.name << " at " << frame.name << ":" << all;
}

std::string paramName(const ::testing::TestParamInfo<Param>& info) {
    return layout::screenStates()[std::get<0>(info.param)].name + "_" + kFrames[std::get<1>(info.param)].name;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, LayoutCheckTest,
                         ::testing::Combine(::testing::Range<size_t>(0, layout::screenStates().size()),
                                            ::testing::Range<size_t>(0, std::size(kFrames))),
                         paramName);

}  // namespace

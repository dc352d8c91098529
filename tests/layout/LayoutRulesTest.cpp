// The layout check's own rules, on small screens made for the purpose: each
// kind of fault is found, and what a player cannot see or touch is left out.
#include <gtest/gtest.h>

#include <string>

#include "engine/labels/Label.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "tests/harness/Harness.h"
#include "tests/layout/LayoutCheck.h"
#include "toolkit/ModalGuard.h"

namespace {

class LayoutRulesTest : public ::testing::Test {
protected:
    LayoutRulesTest() {
        scene = engine::Scene::create();
        h.runScene(scene);
        auto background = engine::LayerColor::create({0, 60, 120, 255});
        scene->addChild(background);
        menu = engine::Menu::create();
        menu->setPosition(0, 0);
        menu->setName("menu");
        scene->addChild(menu, 1);
    }
    engine::MenuItem* button(const std::string& name, engine::Vec2 at, engine::Node* parent = nullptr) {
        auto item = engine::MenuItem::create();
        item->setName(name);
        item->setContentSize({60, 30});
        item->setPosition(at);
        (parent ? parent : menu.get())->addChild(item);
        return item.get();
    }
    engine::Label* label(const std::string& name, const std::string& text, engine::Vec2 at, engine::Node* parent) {
        auto l = engine::Label::createWithSystemFont(text, "DejaVu Sans", 14);
        l->setName(name);
        l->setPosition(at);
        parent->addChild(l);
        return l.get();
    }
    std::vector<std::string> check() { return layout::checkLayout(scene.get(), {0, 0, 480, 320}); }
    static std::string joined(const std::vector<std::string>& v) {
        std::string s;
        for (const auto& x : v) s += x + "\n";
        return s;
    }

    harness::Harness h;
    engine::Ptr<engine::Scene> scene;
    engine::Ptr<engine::Menu> menu;
};

TEST_F(LayoutRulesTest, AContrastRatioFollowsTheRelativeLuminanceOfBothColours) {
    EXPECT_NEAR(layout::contrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(layout::contrastRatio({255, 255, 255}, {255, 255, 255}), 1.0, 1e-9);
    EXPECT_NEAR(layout::contrastRatio({255, 255, 255}, {118, 118, 118}), 4.54, 0.01);
    EXPECT_DOUBLE_EQ(layout::contrastRatio({10, 200, 30}, {90, 0, 0}), layout::contrastRatio({90, 0, 0}, {10, 200, 30}));
}

TEST_F(LayoutRulesTest, ACleanScreenHasNoFaults) {
    button("a", {100, 100});
    button("b", {200, 100});
    label("caption", "Hello", {240, 200}, scene.get());
    EXPECT_EQ(joined(check()), "");
}

TEST_F(LayoutRulesTest, ControlsOutsideTheFrameAndOverlappingOnesAreFound) {
    button("cut", {470, 100});     // 30 of its 60 points past the right edge
    button("left", {100, 100});
    button("over", {130, 110});    // half over "left"
    const std::string faults = joined(check());
    EXPECT_NE(faults.find("control 'menu/cut'"), std::string::npos) << faults;
    EXPECT_NE(faults.find("controls 'menu/left'"), std::string::npos) << faults;
    EXPECT_EQ(faults.find("menu/cut' (440.0,85.0 60.0x30.0) and"), std::string::npos) << faults;
}

TEST_F(LayoutRulesTest, HiddenDisabledAndScrolledOutControlsAreLeftOut) {
    button("hidden", {470, 100})->setVisible(false);
    button("disabled", {470, 200})->setEnabled(false);
    auto view = engine::ScrollView::create({200, 100});
    view->setPosition(140, 20);
    scene->addChild(view, 2);
    auto inner = engine::Menu::create();
    inner->setPosition(0, 0);
    view->innerContainer()->addChild(inner);
    button("scrolledAway", {100, -200}, inner.get());
    EXPECT_EQ(joined(check()), "");
}

TEST_F(LayoutRulesTest, AnOpenModalPopupTakesTheControlsUnderItOutOfReach) {
    button("underneath", {240, 160});
    auto popup = engine::Node::create();
    popup->setName("popup");
    scene->addChild(popup, 5);
    auto popupMenu = engine::Menu::create();
    popupMenu->setPosition(0, 0);
    popupMenu->setName("menu");
    popup->addChild(popupMenu);
    button("ok", {250, 165}, popupMenu.get());
    EXPECT_NE(joined(check()).find("overlap"), std::string::npos);

    toolkit::ModalGuard::guard(*popup);
    EXPECT_EQ(joined(check()), "");
    // And the player's taps agree: the button underneath hears nothing.
    bool pressed = false;
    dynamic_cast<engine::MenuItem*>(menu->childByName("underneath"))->setCallback([&](engine::Ref*) { pressed = true; });
    h.tapAt({215, 150});
    EXPECT_FALSE(pressed);
    popup->setVisible(false);
    h.tapAt({215, 150});
    EXPECT_TRUE(pressed);
}

TEST_F(LayoutRulesTest, LabelsLeavingTheirPanelOrTheFrameOrTooFaintAreFound) {
    auto panel = engine::Node::create();
    panel->setName("panel");
    scene->addChild(panel, 3);
    auto backdrop = engine::DrawNode::create();
    backdrop->setName("backdrop");
    backdrop->drawSolidRect({100, 100}, {200, 160}, engine::Color4F(0.f, 0.f, 0.f, 1.f));
    panel->addChild(backdrop);
    label("inside", "Fine", {150, 130}, panel.get());
    label("wide", "This text is much wider than its panel", {150, 110}, panel.get());
    label("offscreen", "Cut", {490, 300}, scene.get());
    label("faint", "Faint", {300, 200}, scene.get())->setColor({20, 80, 140});
    const std::string faults = joined(check());
    EXPECT_EQ(faults.find("'panel/inside'"), std::string::npos) << faults;
    EXPECT_NE(faults.find("label 'panel/wide'"), std::string::npos) << faults;
    EXPECT_NE(faults.find("leaves its backdrop 'panel/backdrop'"), std::string::npos) << faults;
    EXPECT_NE(faults.find("label 'offscreen' \"Cut\""), std::string::npos) << faults;
    EXPECT_NE(faults.find("label 'faint' \"Faint\""), std::string::npos) << faults;
    EXPECT_NE(faults.find("has contrast"), std::string::npos) << faults;
}

// Small text needs 4.5:1, text drawn at 18 points or more 3:1: grey 118 on white is 4.54:1,
// grey 140 3.3:1, grey 160 2.5:1.
TEST_F(LayoutRulesTest, SmallTextNeedsMoreContrastThanLargeText) {
    auto white = engine::LayerColor::create({255, 255, 255, 255});
    scene->addChild(white, 2);
    struct Case {
        const char* name;
        uint8_t grey;
        float points, scale;
        bool fault;
    } cases[] = {
        {"small-enough", 118, 14, 1, false}, {"small-faint", 140, 14, 1, true},
        {"large-enough", 140, 18, 1, false}, {"large-faint", 160, 18, 1, true},
        {"scaled-up", 140, 12, 1.5f, false}, {"scaled-down", 140, 24, 0.5f, true},
    };
    for (const Case& c : cases) {
        auto l = engine::Label::createWithSystemFont("Aa", "DejaVu Sans", c.points);
        l->setName(c.name);
        l->setScale(c.scale);
        l->setColor({c.grey, c.grey, c.grey});
        l->setPosition(240, 160);
        scene->addChild(l, 3);
        const std::string faults = joined(check());
        EXPECT_EQ(faults.find("has contrast") != std::string::npos, c.fault) << c.name << "\n" << faults;
        EXPECT_NEAR(layout::drawnTextPoints(l.get()), c.points * c.scale, 0.01) << c.name;
        scene->removeChild(l.get());
    }
}

TEST_F(LayoutRulesTest, TextCutByItsOwnBoxIsFound) {
    auto l = engine::Label::createWithSystemFont("Nenhuma das anteriores", "DejaVu Sans", 14, {60, 16});
    l->setName("boxed");
    l->setPosition(240, 160);
    scene->addChild(l);
    EXPECT_NE(joined(check()).find("label 'boxed' \"Nenhuma das anteriores\": its text"), std::string::npos);
    l->setShrinkBox({60, 16});
    EXPECT_EQ(joined(check()), "");
}

}  // namespace

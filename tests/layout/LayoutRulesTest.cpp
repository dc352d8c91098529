// The layout check's own rules, on small screens made for the purpose: each
// kind of fault is found, and what a player cannot see or touch is left out.
#include <gtest/gtest.h>

#include <string>

#include "engine/labels/Label.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "tests/harness/Harness.h"
#include "tests/layout/LayoutCheck.h"
#include "toolkit/ModalGuard.h"

namespace {

// A fresh fixture is built for each test: a running scene with an opaque dark blue background and
// one menu above it at z-order 1. The builders place nodes in points of a 480 x 320 frame and hand
// back raw pointers, which stay usable because the parent holds the node. Tests then call check()
// and search the fault text, so the expected strings depend on the exact wording and number format
// of checkLayout.
class LayoutRulesTest : public ::testing::Test {
protected:
    LayoutRulesTest() {
        scene = engine::Scene::create();
        h.runScene(scene);
        // Label contrast is worked out from what lies underneath, so the scene needs a known
        // opaque colour at the bottom.
        auto background = engine::LayerColor::create({0, 60, 120, 255});
        scene->addChild(background);
        menu = engine::Menu::create();
        // With the menu at the origin, a button's position in it is also its position in the
        // scene, and the numbers in the tests can be compared directly.
        menu->setPosition(0, 0);
        menu->setName("menu");
        scene->addChild(menu, 1);
    }
    // The position is the button's centre: at {100, 100} its 60 x 30 box runs from (70, 85) to
    // (130, 115). Without a parent it goes into the fixture's menu and gets the path
    // "menu/<name>".
    engine::MenuItem* button(const std::string& name, engine::Vec2 at, engine::Node* parent = nullptr) {
        auto item = engine::MenuItem::create();
        item->setName(name);
        item->setContentSize({60, 30});
        item->setPosition(at);
        (parent ? parent : menu.get())->addChild(item);
        return item.get();
    }
    // At 14 points and scale 1 the text counts as small, so with the default settings it needs
    // 4.5:1 contrast.
    engine::Label* label(const std::string& name, const std::string& text, engine::Vec2 at, engine::Node* parent) {
        auto l = engine::Label::createWithSystemFont(text, "DejaVu Sans", 14);
        l->setName(name);
        l->setPosition(at);
        parent->addChild(l);
        return l.get();
    }
    // A picture of w x h points: opaque, or with its right half clear.
    engine::Sprite* picture(const std::string& name, engine::Vec2 at, engine::Node* parent, float w = 40, float h = 40,
                            bool rightHalfClear = false) {
        const int pw = static_cast<int>(w), ph = static_cast<int>(h);
        // All bytes start at 255, which makes the picture opaque white. One pixel is drawn as one
        // point, so a 40 x 40 picture at {100, 100} covers (80, 80) to (120, 120).
        std::vector<uint8_t> rgba(static_cast<size_t>(pw * ph) * 4, 255);
        // Only the fourth byte of a pixel, its alpha, is cleared. For a width of 40 that is
        // columns 20 to 39; the sprite's box keeps its full size, which lets a test tell boxes
        // from visible pixels.
        if (rightHalfClear)
            for (int y = 0; y < ph; ++y)
                for (int x = pw / 2; x < pw; ++x) rgba[(static_cast<size_t>(y) * pw + x) * 4 + 3] = 0;
        auto texture = engine::Texture2D::createWithRGBA(std::move(rgba), pw, ph, engine::PixelFormat::RGBA8888, 1);
        auto sprite = engine::Sprite::createWithTexture(texture);
        sprite->setName(name);
        sprite->setPosition(at);
        parent->addChild(sprite);
        return sprite.get();
    }
    // The tree is read as it stands at the call, so a test may change a node and check again
    // without stepping a frame.
    std::vector<std::string> check(const layout::CheckSettings& settings = layout::CheckSettings()) {
        return layout::checkLayout(scene.get(), {0, 0, 480, 320}, settings);
    }
    // No faults give an empty string. Comparing that with "" makes a failing test print the faults
    // it did not expect.
    static std::string joined(const std::vector<std::string>& v) {
        std::string s;
        for (const auto& x : v) s += x + "\n";
        return s;
    }

    // Members are built in this order and destroyed in reverse: the harness is there before the
    // scene is created and outlives the references to scene and menu.
    harness::Harness h;
    engine::Ptr<engine::Scene> scene;
    engine::Ptr<engine::Menu> menu;
};

// The ratio is (lighter luminance + 0.05) / (darker luminance + 0.05): white on black gives 1.05 /
// 0.05 = 21, and a colour on itself gives 1. Grey 118 has a luminance of about 0.181, so white on
// it gives 1.05 / 0.231 = 4.54. The last line holds the function to the same result in either
// order.
TEST_F(LayoutRulesTest, AContrastRatioFollowsTheRelativeLuminanceOfBothColours) {
    EXPECT_NEAR(layout::contrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(layout::contrastRatio({255, 255, 255}, {255, 255, 255}), 1.0, 1e-9);
    EXPECT_NEAR(layout::contrastRatio({255, 255, 255}, {118, 118, 118}), 4.54, 0.01);
    EXPECT_DOUBLE_EQ(layout::contrastRatio({10, 200, 30}, {90, 0, 0}), layout::contrastRatio({90, 0, 0}, {10, 200, 30}));
}

// The baseline for the other tests: the buttons span x 70 to 130 and 170 to 230, well apart. If
// this fails, the fixture itself causes faults and the tests expecting "" cannot be relied on.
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
    // An overlap message names the first control, its box and then "and". The cut button touches
    // no other, so it must not open such a message.
    EXPECT_EQ(faults.find("menu/cut' (440.0,85.0 60.0x30.0) and"), std::string::npos) << faults;
}

TEST_F(LayoutRulesTest, HiddenDisabledAndScrolledOutControlsAreLeftOut) {
    // This button and the next reach 20 points past the right edge, like "cut" in the test above,
    // so either would be reported if it were still counted.
    button("hidden", {470, 100})->setVisible(false);
    button("disabled", {470, 200})->setEnabled(false);
    auto view = engine::ScrollView::create({200, 100});
    view->setPosition(140, 20);
    scene->addChild(view, 2);
    auto inner = engine::Menu::create();
    inner->setPosition(0, 0);
    view->innerContainer()->addChild(inner);
    // Visible and enabled, but placed where the view cuts it off completely, so only the clipping
    // keeps it out of the faults.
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
    // This covers x 220 to 280 and y 150 to 180, the button underneath x 210 to 270 and y 145 to
    // 175: they share 50 x 25 points until the guard is set.
    button("ok", {250, 165}, popupMenu.get());
    EXPECT_NE(joined(check()).find("overlap"), std::string::npos);

    toolkit::ModalGuard::guard(*popup);
    EXPECT_EQ(joined(check()), "");
    // And the player's taps agree: the button underneath hears nothing.
    bool pressed = false;
    dynamic_cast<engine::MenuItem*>(menu->childByName("underneath"))->setCallback([&](engine::Ref*) { pressed = true; });
    // The point (215, 150) lies on the button underneath but left of "ok", which starts at x 220.
    // A missing press therefore comes from the guard, not from "ok" taking the tap.
    h.tapAt({215, 150});
    EXPECT_FALSE(pressed);
    // Hiding the popup is enough to give the menu its touches back; the guard need not be removed.
    popup->setVisible(false);
    h.tapAt({215, 150});
    EXPECT_TRUE(pressed);
}

TEST_F(LayoutRulesTest, LabelsLeavingTheirPanelOrTheFrameOrTooFaintAreFound) {
    auto panel = engine::Node::create();
    panel->setName("panel");
    scene->addChild(panel, 3);
    // The panel is a bare node with no size set, so the shape drawn here is what gives the popup
    // its edges.
    auto backdrop = engine::DrawNode::create();
    backdrop->setName("backdrop");
    backdrop->drawSolidRect({100, 100}, {200, 160}, engine::Color4F(0.f, 0.f, 0.f, 1.f));
    panel->addChild(backdrop);
    label("inside", "Fine", {150, 130}, panel.get());
    label("wide", "This text is much wider than its panel", {150, 110}, panel.get());
    // Centred at x 490, beyond the right edge at 480. It sits directly on the scene, so only the
    // frame can be what it leaves.
    label("offscreen", "Cut", {490, 300}, scene.get());
    // Against the background {0, 60, 120} this blue reaches only about 1.3:1.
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
    // At z-order 2 the white layer hides the blue background, so the labels at 3 are measured
    // against white alone.
    auto white = engine::LayerColor::create({255, 255, 255, 255});
    scene->addChild(white, 2);
    // The size that counts is points times scale. 12 x 1.5 = 18 is large text, so grey 140 at
    // 3.3:1 passes; 24 x 0.5 = 12 is small, so the same grey fails.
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
        // The search for "has contrast" names no label, so a faint one left behind would spoil the
        // next case.
        scene->removeChild(l.get());
    }
}

TEST_F(LayoutRulesTest, TextCutByItsOwnBoxIsFound) {
    // The last argument fixes the label's box at 60 x 16 points, far too narrow for 22 characters
    // at 14 points on one line.
    auto l = engine::Label::createWithSystemFont("Nenhuma das anteriores", "DejaVu Sans", 14, {60, 16});
    l->setName("boxed");
    l->setPosition(240, 160);
    scene->addChild(l);
    EXPECT_NE(joined(check()).find("label 'boxed' \"Nenhuma das anteriores\": its text"), std::string::npos);
    // The same box as a shrink box makes the text smaller until it fits, and the fault goes.
    l->setShrinkBox({60, 16});
    EXPECT_EQ(joined(check()), "");
}

TEST_F(LayoutRulesTest, APicturePartlyUnderAnotherPictureOrATextIsFound) {
    picture("photo", {100, 100}, scene.get());
    // It starts at x 110 while the photo ends at 120, so 10 x 40 = 400 square points are hidden,
    // far above the default minCovered of 4. Being added later, it is drawn on top, and the photo
    // is the one reported.
    picture("sticker", {130, 100}, scene.get());     // a quarter of it over the photo's right side
    picture("badge", {300, 100}, scene.get());
    label("caption", "Caption", {300, 80}, scene.get());  // over the badge's lower edge
    const std::string faults = joined(check());
    EXPECT_NE(faults.find("picture 'photo' (80.0,80.0 40.0x40.0) is partly hidden under picture 'sticker'"),
              std::string::npos) << faults;
    EXPECT_NE(faults.find("picture 'badge' (280.0,80.0 40.0x40.0) is partly hidden under text 'caption'"),
              std::string::npos) << faults;
}

TEST_F(LayoutRulesTest, BackdropsFramesClearPixelsAndPartsOfOneButtonAreNotHiding) {
    // A text and a picture on a panel, a frame drawn round a picture, a background.
    picture("background", {240, 160}, scene.get(), 480, 320);
    auto* panel = picture("panel", {100, 100}, scene.get(), 120, 80);
    // The pictures are white, so the text on them is dark; otherwise low contrast could add a
    // fault this test is not about.
    label("title", "Title", {60, 40}, panel)->setColor({20, 30, 60});
    picture("icon", {90, 40}, panel, 20, 20);
    auto holder = engine::Node::create();
    holder->setName("holder");
    scene->addChild(holder);
    picture("photo", {300, 100}, holder.get(), 40, 40);
    // The frame spans 275 to 325 across and the photo 280 to 320, so it encloses the photo
    // completely.
    picture("frame", {300, 100}, holder.get(), 50, 50);
    // Overlapping boxes, but the later one is clear where they meet.
    picture("left", {400, 250}, scene.get(), 40, 40);
    // The boxes share x 380 to 390, inside this picture's clear half from 370 to 390. A check by
    // boxes alone would report "left" as hidden.
    picture("clearRightHalf", {370, 250}, scene.get(), 40, 40, true);
    // A button's face, icon and text drawn over one another.
    auto* item = button("play", {240, 260});
    picture("face", {30, 15}, item, 60, 30);
    picture("glyph", {10, 15}, item, 16, 16);
    label("text", "Play", {35, 15}, item)->setColor({20, 30, 60});
    EXPECT_EQ(joined(check()), "");
}

TEST_F(LayoutRulesTest, WhatIsDrawnOverAControlsTouchAreaIsFoundUnlessPartOfIt) {
    auto* key = button("key", {240, 100});
    picture("ownFace", {30, 15}, key, 60, 30);
    const std::string clean = joined(check());
    EXPECT_EQ(clean, "");
    auto banner = engine::Node::create();
    banner->setName("banner");
    scene->addChild(banner, 5);
    // The banner is no part of the menu, and its text is centred on the key, which spans (210, 85)
    // to (270, 115).
    label("verdict", "Correct!", {240, 105}, banner.get());
    const std::string faults = joined(check());
    EXPECT_NE(faults.find("text 'banner/verdict'"), std::string::npos) << faults;
    EXPECT_NE(faults.find("is drawn over the touch area of 'menu/key'"), std::string::npos) << faults;
    // Once the key is out of use (disabled, as after a verdict), nothing is in its way.
    key->setEnabled(false);
    // Only this phrase is looked for, because the text still lies over the key's picture and may
    // count as another kind of fault.
    EXPECT_EQ(joined(check()).find("touch area"), std::string::npos);
}

TEST_F(LayoutRulesTest, ControlsSmallerThanTheGivenSizeAreFoundWhenAsked) {
    button("wide", {100, 100});  // 60 x 30
    layout::CheckSettings settings;
    EXPECT_EQ(joined(check(settings)), "");
    // The shorter side, 30, is compared with the limit: 0 turns the rule off, exactly 30 passes
    // and 31 is a fault.
    settings.minControlSize = 30;
    EXPECT_EQ(joined(check(settings)), "");
    settings.minControlSize = 31;
    EXPECT_NE(joined(check(settings)).find("control 'menu/wide' (70.0,85.0 60.0x30.0) is smaller than 31.0 points"),
              std::string::npos);
}

// A control known to be short is held to the size it has, the others to the full size.
TEST_F(LayoutRulesTest, AKnownShortControlMustKeepItsSizeTheOthersTheFullOne) {
    button("wide", {100, 100});  // 60 x 30
    button("other", {100, 200});
    layout::CheckSettings settings;
    settings.minControlSize = 40;
    float floor = 30;
    // The floor is captured by reference, so the later change to 32 reaches these settings without
    // setting the function again. Returning 0 for "other" leaves it under the full 40.
    settings.knownShortFloor = [&floor](const std::string& path) { return path == "menu/wide" ? floor : 0.f; };
    std::string faults = joined(check(settings));
    EXPECT_EQ(faults.find("'menu/wide'"), std::string::npos) << faults;
    EXPECT_NE(faults.find("control 'menu/other' (70.0,185.0 60.0x30.0) is smaller than 40.0 points"),
              std::string::npos)
        << faults;
    floor = 32;  // it has shrunk below what it had
    faults = joined(check(settings));
    EXPECT_NE(faults.find("control 'menu/wide' (70.0,85.0 60.0x30.0) is smaller than 32.0 points (known short of 40.0, "
                          "but not below 32.0)"),
              std::string::npos)
        << faults;
}

// The frame's diagonal in pixels over its inches gives the dpi, 0.3 of that the pixels, and
// dividing by pixels per point the result: 1153.8 / 3.5 = 329.7, x 0.3 = 98.9, / 2 = 49.4.
TEST(LayoutTouchSize, FortyEightDpFollowTheScreensDensity) {
    // 48 dp are 0.3 inches: on a 3.5-inch 960x640 screen (330 dpi) drawn at 2 pixels a point, 49.4 points;
    // a 6.5-inch 2400x1080 screen (405 dpi) at 5 pixels a point, 24.3 points.
    EXPECT_NEAR(layout::pointsFor48dp({960, 640}, 3.5f, 2.f), 49.4f, 0.05f);
    EXPECT_NEAR(layout::pointsFor48dp({2400, 1080}, 6.5f, 5.f), 24.3f, 0.05f);
    // 160 dpi is one pixel a dp.
    EXPECT_NEAR(layout::pointsFor48dp({1600, 1200}, 12.5f, 1.f), 48.f, 1e-3f);
}

}  // namespace

// The player's display preferences as the toolkit applies them to a scene
// file: a larger text size makes every label's font larger, reduced motion
// ends moves and scalings at once (fades keep their time) and keeps
// decoration nodes hidden; the stored values snap to what is offered.
#include "toolkit/DisplayPreferences.h"

#include <gtest/gtest.h>

#include "engine/labels/Label.h"
#include "engine/scene/Scene.h"
#include "tests/harness/Harness.h"
#include "tests/harness/TempAssets.h"
#include "toolkit/SceneLayer.h"

namespace {

using toolkit::DisplayPreferences;

// The fixture writes a small font, an image and a scene file into a temporary asset root and runs
// a harness on that root. The preferences are set before the scene is built, because the tests
// look at labels and nodes as loading left them.
class DisplayPreferencesTest : public ::testing::Test {
protected:
    // The harness takes the root's path here, so the asset folder must already exist when its
    // options are made. The files themselves may follow, since nothing loads them before build().
    DisplayPreferencesTest() : h(harness::Options{.assetRoot = assets.root().string()}) {
        assets.write("fonts/f.fnt",
                     "info face=\"F\" size=10\n"
                     "common lineHeight=10 base=8 scaleW=8 scaleH=8 pages=1\n"
                     "page id=0 file=\"f_0.png\"\n"
                     "chars count=1\n"
                     "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\n");
        // The font description names this page image and gives its size as 8 x 8, so the two have
        // to stay in step.
        assets.writePng("fonts/f_0.png", 8, 8);
        assets.writePng("dot.png", 4, 4);
        assets.write("screen.xml",
                     "<scene>\n"
                     "  <label name=\"sized\" text=\"A\" bmfont=\"fonts/f.fnt\" fontsize=\"12\"/>\n"
                     "  <label name=\"own\" text=\"A\" bmfont=\"fonts/f.fnt\"/>\n"
                     "  <label name=\"system\" text=\"A\" font=\"DejaVu Sans\" fontsize=\"14\"/>\n"
                     "  <sprite name=\"mover\" image=\"dot.png\" position=\"0,0\"/>\n"
                     "  <sprite name=\"fader\" image=\"dot.png\" opacity=\"0\"/>\n"
                     "  <sprite name=\"confetti\" image=\"dot.png\" motion=\"decoration\"/>\n"
                     "  <events><event name=\"go\">\n"
                     "    <run node=\"mover\"><moveto duration=\"1\" to=\"100,0\"/></run>\n"
                     "    <run node=\"mover\"><scaleto duration=\"1\" scale=\"2\"/></run>\n"
                     "    <run node=\"fader\"><fadein duration=\"1\"/></run>\n"
                     "  </event></events>\n"
                     "</scene>\n");
    }
    // Puts the layer into a running scene, because actions started by an event move on only when
    // the harness advances a running scene. Each call builds afresh, so a preference changed
    // between calls shows in the new layer.
    engine::Ptr<toolkit::SceneLayer> build() {
        auto layer = toolkit::SceneLayer::create();
        EXPECT_TRUE(layer && layer->loadScene("screen.xml"));
        auto scene = engine::Scene::create();
        scene->addChild(layer);
        h.runScene(scene);
        return layer;
    }
    // Null when the path leads to no node or to a node that is no label; the callers dereference
    // the result at once, so the names must match those in screen.xml.
    engine::Label* label(toolkit::SceneLayer& layer, const char* name) {
        return dynamic_cast<engine::Label*>(layer.childByPath(name));
    }

    // Declared before the harness because members are built in this order and destroyed in
    // reverse: the harness is given the folder's path, and the folder outlives it.
    harness::TempAssets assets;
    harness::Harness h;
};

// At 125 percent the sizes 12, 10 and 14 become 15, 12.5 and 17.5; at 150 percent they become 18,
// 15 and 21. A bitmap font size of 0 means the file gave none and the font keeps its own.
TEST_F(DisplayPreferencesTest, TheTextSizeScalesEveryLabelOfAFile) {
    for (int percent : {100, 125, 150}) {
        DisplayPreferences::setTextScalePercent(percent);
        auto layer = build();
        const float f = percent / 100.f;
        EXPECT_FLOAT_EQ(label(*layer, "sized")->bmFontSize(), 12 * f) << percent;
        // A font drawn at its own size (10 pixels at one pixel a point) grows as well, or keeps it.
        if (percent == 100)
            EXPECT_FLOAT_EQ(label(*layer, "own")->bmFontSize(), 0);
        else
            EXPECT_FLOAT_EQ(label(*layer, "own")->bmFontSize(), 10 * f) << percent;
        EXPECT_FLOAT_EQ(label(*layer, "system")->systemFontSize(), 14 * f) << percent;
    }
}

TEST_F(DisplayPreferencesTest, ReducedMotionEndsMovesAtOnceAndKeepsFadesAndHidesDecorations) {
    for (bool reduced : {false, true}) {
        DisplayPreferences::setReducedMotion(reduced);
        auto layer = build();
        engine::Node* mover = layer->childByPath("mover");
        engine::Node* fader = layer->childByPath("fader");
        EXPECT_EQ(layer->childByPath("confetti")->isVisible(), !reduced);
        layer->runEvent("go");
        // Half of each one-second action: the normal mover is near x 50 and scale 1.5, the reduced
        // one is already at 100 and 2, and the fade is near 255 / 2 in both runs.
        h.advance(0.5);
        if (reduced) {
            EXPECT_FLOAT_EQ(mover->position().x, 100.f);
            EXPECT_FLOAT_EQ(mover->scale(), 2.f);
        } else {
            EXPECT_NEAR(mover->position().x, 50.f, 2.f);
            EXPECT_NEAR(mover->scale(), 1.5f, 0.05f);
        }
        // The fade keeps its time either way.
        EXPECT_NEAR(fader->opacity(), 128, 6) << reduced;
    }
}

TEST_F(DisplayPreferencesTest, StoredValuesSnapToWhatIsOffered) {
    EXPECT_FALSE(DisplayPreferences::reducedMotion());
    EXPECT_EQ(DisplayPreferences::textScalePercent(), 100);
    // The nearest offered size wins: 130 is 5 from 125 and 20 from 150, while 140 is 15 from 125
    // and 10 from 150. Values outside the range go to its ends.
    for (auto [asked, kept] : {std::pair{90, 100}, {130, 125}, {140, 150}, {400, 150}}) {
        DisplayPreferences::setTextScalePercent(asked);
        EXPECT_EQ(DisplayPreferences::textScalePercent(), kept) << asked;
    }
    // Written past the setter, so nothing snaps it: reading gives the default 100 for a size that
    // is not offered, not the nearest one, 150.
    h.settings().setInt(DisplayPreferences::kTextScaleKey, 175);  // a value written by someone else
    EXPECT_EQ(DisplayPreferences::textScalePercent(), 100);
}

}  // namespace

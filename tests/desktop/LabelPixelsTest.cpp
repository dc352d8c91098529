// A bitmap-font label's letters are drawn where its layout puts them.
#include <gtest/gtest.h>

#include "engine/labels/Label.h"
#include "engine/scene/Scene.h"
#include "tests/desktop/GlFixture.h"

namespace desktoptest {
namespace {

using namespace engine;

class LabelPixelsTest : public GlTest {};

TEST_F(LabelPixelsTest, InkLiesInsideTheLetterQuadsAndEveryLetterHasInk) {
    auto scene = Scene::create();
    auto label = Label::createWithBMFont("my assets/fonts/courier-lowres.fnt", "HI  MW");
    ASSERT_TRUE(label);
    label->setPosition(200, 160);
    scene->addChild(label);
    show(scene);

    // World rectangles of the letters that draw something, from the layout.
    std::vector<Rect> quads;
    for (int i = 0; i < label->stringLength(); ++i) {
        Sprite* letter = label->letter(i);
        if (!letter) continue;
        quads.push_back(label->nodeToWorldTransform().transformRect(letter->boundingBox()));
    }
    ASSERT_EQ(quads.size(), 4u);  // the two spaces draw nothing
    auto inked = [this](int x, int y) { return pixelAt(x, y).r > 100; };
    auto inside = [](const Rect& r, int x, int y) {
        return x >= r.minX() - 1 && x <= r.maxX() + 1 && y >= r.minY() - 1 && y <= r.maxY() + 1;
    };

    std::vector<int> inkPerLetter(quads.size(), 0);
    int strayInk = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!inked(x, y)) continue;
            bool placed = false;
            for (size_t q = 0; q < quads.size(); ++q)
                if (inside(quads[q], x, y)) {
                    ++inkPerLetter[q];
                    placed = true;
                }
            if (!placed) ++strayInk;
        }
    }
    EXPECT_EQ(strayInk, 0) << "ink drawn outside every letter's quad";
    for (size_t q = 0; q < quads.size(); ++q) EXPECT_GT(inkPerLetter[q], 5) << "letter quad " << q << " is empty";
    // The gap of two spaces between "I" and "M" stays empty.
    const float gapMid = (quads[1].maxX() + quads[2].minX()) / 2;
    const float midY = (quads[0].minY() + quads[0].maxY()) / 2;
    EXPECT_FALSE(inked(static_cast<int>(gapMid), static_cast<int>(midY)));
}

}  // namespace
}  // namespace desktoptest

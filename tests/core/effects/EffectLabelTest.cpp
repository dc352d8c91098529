// An effect label draws each effect letter by letter, through its letter sprites.
#include <gtest/gtest.h>

#include "core/effects/EffectLabel.h"
#include "core/effects/SimpleEffect.h"
#include "engine/labels/Label.h"
#include "engine/sprites/TextureAtlas.h"
#include "tests/core/effects/EffectsFixture.h"

namespace effectstest {
namespace {

using engine::Ptr;
using engine::Vec2;
using engine::Vec4;

constexpr const char* kFont = "my assets/fonts/courier.fnt";

// Puts a bitmap font label with the text "AB C" into the running scene. The shine effect is
// created but not added, so each test decides when the label gets it.
class EffectLabelTest : public EffectsTest {
protected:
    void SetUp() override {
        // Has to come first, as it creates the harness and the scene that the label is added to.
        EffectsTest::SetUp();
        label = EffectLabel::create();
        ASSERT_TRUE(label->setBMFontFilePath(kFont));
        label->setString("AB C");
        label->setPosition(200, 150);
        scene->addChild(label);
        shine = SimpleEffect::create("my assets/shaders/shine.frag");
    }
    engine::RecordingRenderer& r() { return h->renderer(); }
    // Commands of the last frame drawn with the shine's program state.
    std::vector<size_t> passes() {
        // Matching by program state works although the label may hold a clone of the shine:
        // effects made from the same shader file share one program state.
        std::vector<size_t> found;
        for (size_t i = 0; i < h->lastFrame().size(); ++i)
            if (h->lastFrame()[i].programState.get() == shine->getProgramState()) found.push_back(i);
        return found;
    }

    Ptr<EffectLabel> label;
    Ptr<SimpleEffect> shine;
};

TEST_F(EffectLabelTest, EveryLetterGetsItsOwnFlushedPass) {
    label->setColor(engine::Color3B(255, 0, 51));
    label->setOpacity(204);
    label->addEffect(shine.get(), 0);
    h->step();

    const std::vector<size_t> drawn = passes();
    ASSERT_EQ(drawn.size(), 3u);  // A, B and C; the space has no letter
    // Letter indices count characters, the space included, so C is 3 and not 2.
    const int letters[] = {0, 1, 3};
    for (size_t n = 0; n < drawn.size(); ++n) {
        SCOPED_TRACE(n);
        const size_t i = drawn[n];
        EffectLabelLetter* letter = label->letter(letters[n]);
        ASSERT_NE(letter, nullptr);
        const engine::RenderCommand& cmd = h->lastFrame()[i];
        EXPECT_EQ(cmd.texture.get(), letter->texture());
        ASSERT_EQ(cmd.quads.size(), 1u);
        // The pass draws the quad the letter already has in the label's atlas, and under the
        // label's transform, because the letter's quad is laid out in the label's space.
        EXPECT_EQ(cmd.quads[0], letter->textureAtlas()->quadAt(letter->atlasIndex()));
        EXPECT_EQ(cmd.transform, label->modelViewTransform());
        ASSERT_TRUE(recordedUniform<Vec2>(r(), i, "u_letterPos"));
        // The position is scaled down by 100 and y changes sign: a letter at (50, 20) would give
        // (0.5, -0.2).
        EXPECT_EQ(*recordedUniform<Vec2>(r(), i, "u_letterPos"),
                  Vec2(letter->position().x / 100.f, letter->position().y / -100.f));
        // Channels become fractions of 255: 51 gives 0.2 and the opacity 204 gives 0.8, which is
        // passed a second time as u_alpha.
        EXPECT_EQ(*recordedUniform<Vec4>(r(), i, "u_labelColor"), Vec4(1, 0, 0.2f, 0.8f));
        EXPECT_FLOAT_EQ(*recordedUniform<float>(r(), i, "u_alpha"), 0.8f);
        if (n > 0) {
            // The letters share one program state, so each pass must be flushed before the next
            // letter writes its values; otherwise the letters could not keep different positions.
            EXPECT_GT(r().flushIndexOf(i), r().flushIndexOf(drawn[n - 1]));
        }
        // The letter's own opacity stays full: the label's reaches it by cascading.
        EXPECT_EQ(letter->opacity(), 255);
    }
    // Letters get different positions, so a per-letter shader sees them apart.
    EXPECT_NE(*recordedUniform<Vec2>(r(), drawn[0], "u_letterPos"), *recordedUniform<Vec2>(r(), drawn[1], "u_letterPos"));
}

TEST_F(EffectLabelTest, WithoutLettersOrEffectsItDrawsLikeAPlainLabel) {
    auto plain = engine::Label::createWithBMFont(kFont, "AB C");
    plain->setPosition(200, 150);
    scene->addChild(plain);
    label->addEffect(shine.get(), 0);
    // Adding an effect and removing it again must leave no trace: the frame then has one command
    // for each of the two labels, with equal quads.
    label->removeAllEffects();
    EXPECT_TRUE(label->getEffects().empty());
    h->step();
    ASSERT_EQ(h->lastFrame().size(), 2u);
    EXPECT_EQ(h->lastFrame()[0].quads, h->lastFrame()[1].quads);

    label->addEffect(shine.get(), 0);
    // The effect stays attached, but passes are drawn per letter, so an empty text gives none.
    label->setString("");
    h->step();
    EXPECT_TRUE(passes().empty());
}

TEST_F(EffectLabelTest, ASystemFontLabelHasNoLettersAndNoPasses) {
    // Replaces the bitmap font of the fixture. Without letter sprites there is nothing for the
    // effect to draw through, even though it is attached.
    label->setSystemFontName("DejaVu Sans");
    label->setString("Hello");
    label->addEffect(shine.get(), 0);
    h->step();
    EXPECT_EQ(label->letter(0), nullptr);
    EXPECT_TRUE(passes().empty());
}

TEST_F(EffectLabelTest, LettersMoveAndHideInsideTheLabelsBatch) {
    EffectLabelLetter* a = label->letter(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(label->letter(0), a);  // cached
    EXPECT_EQ(a->parent(), label.get());
    // The qualified call reads the base node's own flag, which stays off; what the caller sets on
    // a letter is read through isLetterVisible.
    EXPECT_FALSE(a->engine::Node::isVisible());  // the batch draws it, never the sprite
    EXPECT_EQ(label->letter(2), nullptr);        // the space
    EXPECT_EQ(label->letter(4), nullptr);        // past the end

    // Held as a copy, so the changes below cannot alter the values compared against.
    const engine::Quad before = a->textureAtlas()->quadAt(a->atlasIndex());
    a->setPosition(a->position() + Vec2(10, 0));
    a->setVisible(false);
    h->step();
    const engine::Quad after = a->textureAtlas()->quadAt(a->atlasIndex());
    EXPECT_NEAR(after.bl.vertex.x - before.bl.vertex.x, 10, 1e-3);
    // A hidden letter keeps its quad, which still moves by 10, and is only made transparent.
    EXPECT_EQ(after.bl.color.a, 0);
    EXPECT_FALSE(a->isLetterVisible());
    a->setVisible(true);
    // Read without drawing another frame: showing the letter again is visible in the atlas at
    // once.
    EXPECT_EQ(a->textureAtlas()->quadAt(a->atlasIndex()).tr.color.a, 255);
}

}  // namespace
}  // namespace effectstest

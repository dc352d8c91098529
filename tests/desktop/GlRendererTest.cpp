// What the GL renderer puts on screen, read back from the framebuffer.
#include <gtest/gtest.h>

#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Texture2D.h"
#include "tests/desktop/GlFixture.h"

namespace desktoptest {
namespace {

using namespace engine;

// A node that hands the renderer commands made by the test.
class CommandNode : public Node {
public:
    std::vector<RenderCommand> commands;
    void draw(Renderer& r, const Mat4& transform, uint32_t) override {
        for (RenderCommand& c : commands) {
            c.transform = transform;
            r.addCommand(c);  // the node keeps its commands until they are drawn
        }
    }
};

RenderCommand clipBegin(Rect r) {
    RenderCommand c;
    c.type = RenderCommand::Type::ClipBegin;
    c.clipRect = r;
    return c;
}

RenderCommand clipEnd() {
    RenderCommand c;
    c.type = RenderCommand::Type::ClipEnd;
    return c;
}

RenderCommand fill(Rect r, Color4B color) {
    RenderCommand c;
    c.type = RenderCommand::Type::Triangles;
    V3F_C4B_T2F a{{r.minX(), r.minY(), 0}, color, {}}, b{{r.maxX(), r.minY(), 0}, color, {}},
        d{{r.minX(), r.maxY(), 0}, color, {}}, e{{r.maxX(), r.maxY(), 0}, color, {}};
    c.vertices = {a, b, d, e};
    c.indices = {0, 1, 2, 1, 3, 2};
    return c;
}

// Rows from the top: the top half red, the bottom half green.
Ptr<Texture2D> redOverGreen() {
    std::vector<uint8_t> px = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    auto t = Texture2D::createWithRGBA(px, 2, 2, PixelFormat::RGBA8888, 1.f);
    t->setAliasTexParameters();
    return t;
}

class GlRendererTest : public GlTest {};

TEST_F(GlRendererTest, ColourLayerFillsTheFrameToItsCorners) {
    const Color4B blue(0, static_cast<uint8_t>(0.35f * 255), static_cast<uint8_t>(0.66f * 255), 255);
    auto scene = Scene::create();
    scene->addChild(LayerColor::create(blue));
    show(scene);
    for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
        EXPECT_TRUE(sameColor(pixelAt(x, y), blue)) << "at (" << x << ", " << y << ")";
}

TEST_F(GlRendererTest, NoBorderFrameShowsTheCentreOfTheDesign) {
    // A design taller than the frame: the no-border policy crops its top and bottom alike.
    Director::instance().view().setFrameSize(Size(kWidth, kHeight));
    Director::instance().view().setDesignResolution(Size(480, 400), View::Policy::NoBorder);
    auto scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 480, 40));  // cut off below the visible area
    auto band = LayerColor::create(Color4B(0, 0, 255, 255), 480, 10);
    band->setPosition(0, 40);  // the lowest visible design row
    scene->addChild(band);
    show(scene);
    EXPECT_TRUE(sameColor(pixelAt(kWidth / 2, 0), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(sameColor(pixelAt(kWidth / 2, 12), Color4B(0, 0, 0, 255)));
}

TEST_F(GlRendererTest, SpriteTextureIsUprightAndTinted) {
    auto scene = Scene::create();
    auto sprite = Sprite::createWithTexture(redOverGreen());
    sprite->setScale(50);  // 100 x 100 points
    sprite->setPosition(240, 160);
    scene->addChild(sprite);
    auto tinted = Sprite::createWithTexture(redOverGreen());
    tinted->setScale(20);
    tinted->setPosition(60, 60);
    tinted->setOpacity(128);
    scene->addChild(tinted);
    show(scene);
    EXPECT_TRUE(sameColor(pixelAt(240, 190), Color4B(255, 0, 0, 255)));  // upper half
    EXPECT_TRUE(sameColor(pixelAt(240, 130), Color4B(0, 255, 0, 255)));  // lower half
    EXPECT_TRUE(sameColor(pixelAt(340, 160), Color4B(0, 0, 0, 255)));    // beside it
    EXPECT_TRUE(sameColor(pixelAt(60, 70), Color4B(128, 0, 0, 255), 3));  // half opacity over black
}

TEST_F(GlRendererTest, ConsecutiveSpritesOfOneTextureAreOneDrawCall) {
    auto texture = redOverGreen();
    auto scene = Scene::create();
    for (int i = 0; i < 10; ++i) {
        auto s = Sprite::createWithTexture(texture);
        s->setPosition(20.f + 40 * i, 100);
        s->setScale(8);
        scene->addChild(s);
    }
    show(scene);
    EXPECT_EQ(renderer->drawCallCount(), 1);
    EXPECT_TRUE(sameColor(pixelAt(20 + 40 * 9, 104), Color4B(255, 0, 0, 255)));

    // A sprite of another texture drawn in between splits the run: 9 sprites, the other one, 1 sprite.
    auto other = Sprite::createWithTexture(redOverGreen());
    other->setPosition(400, 250);
    scene->addChild(other);
    scene->children()[4]->setLocalZOrder(1);
    frame();
    EXPECT_EQ(renderer->drawCallCount(), 3);
}

TEST_F(GlRendererTest, ClipCutsDrawingToItsRectangleAndNestedClipsIntersect) {
    auto scene = Scene::create();
    auto node = make<CommandNode>();
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255);
    node->commands = {clipBegin({100, 100, 200, 100}), fill({0, 0, 480, 320}, red),
                      clipBegin({250, 50, 200, 100}), fill({0, 0, 480, 320}, green), clipEnd(), clipEnd(),
                      fill({0, 300, 480, 20}, red)};
    scene->addChild(node);
    show(scene);
    EXPECT_TRUE(sameColor(pixelAt(150, 150), red));      // inside the outer clip only
    EXPECT_TRUE(sameColor(pixelAt(275, 125), green));    // inside both
    EXPECT_TRUE(sameColor(pixelAt(275, 75), Color4B(0, 0, 0, 255)));   // inside the inner clip only
    EXPECT_TRUE(sameColor(pixelAt(50, 150), Color4B(0, 0, 0, 255)));   // outside both
    EXPECT_TRUE(sameColor(pixelAt(50, 310), red));       // after the clips ended
}

TEST_F(GlRendererTest, BadTriangleIndicesAreLoggedAndSkipped) {
    auto scene = Scene::create();
    auto node = make<CommandNode>();
    RenderCommand bad = fill({0, 0, 480, 320}, Color4B(255, 0, 0, 255));
    bad.indices = {0, 1, 7};
    node->commands = {bad};
    scene->addChild(node);
    show(scene);
    EXPECT_TRUE(h->logged("triangle index 7 past the 4 vertices"));
    EXPECT_TRUE(sameColor(pixelAt(240, 160), Color4B(0, 0, 0, 255)));
}

TEST_F(GlRendererTest, DrawNodeShapesAreFilled) {
    auto scene = Scene::create();
    auto shape = DrawNode::create();
    shape->drawSolidRect({10, 10}, {60, 60}, Color4F(1, 1, 0, 1));
    scene->addChild(shape);
    show(scene);
    EXPECT_TRUE(sameColor(pixelAt(35, 35), Color4B(255, 255, 0, 255)));
    EXPECT_TRUE(sameColor(pixelAt(70, 35), Color4B(0, 0, 0, 255)));
}

}  // namespace
}  // namespace desktoptest

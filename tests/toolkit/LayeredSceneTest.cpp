/*
 * Exercises a scene that stacks popup layers over a main layer, each with a shadow node that can
 * dim what lies below and swallow touches. The fixture builds a scene whose main layer holds one
 * button; the tests push and pop layers, tap at a point or on a named node, and compare press
 * counters. The shadow picture comes from an atlas that has to be loaded before a layer is pushed,
 * otherwise a plain colour layer stands in. Scene order, touch order and ownership are checked
 * together, because popping changes all three.
 */
#include "toolkit/LayeredScene.h"

#include <gtest/gtest.h>

#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "tests/harness/Harness.h"
#include "tests/harness/TempAssets.h"
#include "toolkit/ImageManager.h"

namespace {

using engine::Ptr;

// A full-screen menu with one 100 x 100 item centred at (240, 160) that
// counts its presses.
Ptr<engine::Node> buttonLayer(const std::string& name, int& presses) {
    Ptr<engine::Layer> layer = engine::Layer::create();
    layer->setName(name);
    // The handler keeps a reference to the caller's counter, so that counter has to outlive every
    // tap on the layer.
    Ptr<engine::MenuItem> item = engine::MenuItem::create([&presses](engine::Ref*) { ++presses; });
    item->setName("button");
    item->setContentSize(engine::Size(100, 100));
    item->setPosition(240, 160);
    Ptr<engine::Menu> menu = engine::Menu::createWithItems({item});
    menu->setName("menu");
    // With the menu at the origin, item positions are also scene positions: the button covers x
    // 190..290 and y 110..210.
    menu->setPosition(0, 0);
    layer->addChild(menu);
    return layer;
}

class LayeredSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.writeSquareAtlas("common", "square.png", 4);
        // The atlas is registered as "common-images", the name under which the scene asks for its
        // shadow frame. ASSERT ends SetUp early if loading fails, since the shadow checks depend
        // on it.
        ASSERT_TRUE(toolkit::ImageManager::instance().loadAtlas(assets.path("common.plist"), "common-images"));
        scene = toolkit::LayeredScene::create(buttonLayer("main", mainPresses));
        ASSERT_TRUE(scene);
        h.runScene(scene);
    }

    // Declared before the harness because the harness initialiser reads assets.root(). Members are
    // destroyed in reverse order, so the scene goes first and the temporary files last.
    harness::TempAssets assets;
    harness::Harness h{harness::Options{.assetRoot = assets.root().string()}};
    Ptr<toolkit::LayeredScene> scene;
    int mainPresses = 0;
};

TEST_F(LayeredSceneTest, ShadowCoversTheVisibleAreaDimmedAndBelowTheLayer) {
    int popupPresses = 0;
    Ptr<engine::Node> popup = buttonLayer("popup", popupPresses);
    // No flags are given here, so this test also pins the defaults: a drawn shadow that blocks
    // touches.
    scene->pushLayer(popup);
    ASSERT_EQ(scene->layerCount(), 1u);
    EXPECT_EQ(scene->topLayer(), popup.get());

    auto* shadow = dynamic_cast<engine::Sprite*>(scene->shadowOf(popup.get()));
    ASSERT_TRUE(shadow) << "the shadow should be the atlas frame";
    // The small atlas square has to end up stretched over the whole 480 x 320 view.
    EXPECT_EQ(shadow->boundingBox(), engine::Rect(0, 0, 480, 320));
    EXPECT_EQ(shadow->color(), engine::Color3B::black());
    EXPECT_EQ(shadow->opacity(), toolkit::LayeredScene::kShadowOpacity);
    // Drawn after the main layer and before the popup.
    EXPECT_EQ(shadow->parent(), popup->parent());
    EXPECT_LT(shadow->localZOrder(), popup->localZOrder());
    // Shadow and popup share a parent, so their own z orders decide between them. Against the main
    // layer it is the z order of that shared parent that counts.
    EXPECT_GT(popup->parent()->localZOrder(), scene->mainLayer()->localZOrder());
}

TEST_F(LayeredSceneTest, ShadowSwallowsTouchesWhileTheLayerStillGetsThem) {
    int popupPresses = 0;
    Ptr<engine::Node> popup = buttonLayer("popup", popupPresses);
    // Moves the popup's button to x 350..450, y 230..330, clear of the main button. A tap at (240,
    // 160) can then only reach the main button or the shadow, never the popup's button.
    popup->childByName("menu")->childByName("button")->setPosition(400, 280);
    scene->pushLayer(popup);

    h.tapAt(engine::Vec2(240, 160));  // over the main layer's button
    EXPECT_EQ(mainPresses, 0);
    ASSERT_TRUE(h.tap("popup/menu/button"));
    EXPECT_EQ(popupPresses, 1);

    scene->popLayer();
    EXPECT_EQ(scene->layerCount(), 0u);
    // The same tap as before the pop; it gets through now because the shadow left together with
    // its layer.
    h.tapAt(engine::Vec2(240, 160));
    EXPECT_EQ(mainPresses, 1);

    // Pushed again, the popup's menu still answers.
    scene->pushLayer(popup);
    ASSERT_TRUE(h.tap("popup/menu/button"));
    EXPECT_EQ(popupPresses, 2);
}

TEST_F(LayeredSceneTest, FlagsChooseShadowAndTouchBlocking) {
    struct Case {
        bool shadow, block;
        // Expected results: whether the shadow is a sprite, and whether a tap still reaches the
        // main button.
        bool drawsShadow, mainHit;
    };
    // All four flag combinations. Drawing and blocking are independent: {false, true} draws no
    // sprite yet stops the tap, while {true, false} dims the view and lets the tap through.
    for (const Case c : {Case{true, true, true, false}, Case{true, false, true, true}, Case{false, true, false, false},
                         Case{false, false, false, true}}) {
        SCOPED_TRACE(testing::Message() << "shadow " << c.shadow << ", block " << c.block);
        // The counter belongs to the fixture and would carry over from the previous row, which
        // would spoil the comparison with 1.
        mainPresses = 0;
        Ptr<engine::Node> empty = engine::Node::create();
        scene->pushLayer(empty, c.shadow, c.block);
        engine::Node* shadow = scene->shadowOf(empty.get());
        // Even with both flags off there is a shadow node; it is just not a sprite.
        ASSERT_TRUE(shadow);
        EXPECT_EQ(dynamic_cast<engine::Sprite*>(shadow) != nullptr, c.drawsShadow);
        h.tapAt(engine::Vec2(240, 160));
        EXPECT_EQ(mainPresses == 1, c.mainHit);
        // Names the layer to remove, where the call without an argument takes the top one.
        scene->popLayer(empty.get());
        EXPECT_EQ(scene->layerCount(), 0u);
    }
}

TEST_F(LayeredSceneTest, LayersStackAndPopFromTheTop) {
    Ptr<engine::Node> first = engine::Node::create(), second = engine::Node::create();
    scene->pushLayer(first);
    scene->pushLayer(second);
    scene->pushLayer(second);  // already pushed: ignored
    EXPECT_TRUE(h.logged("already pushed"));
    ASSERT_EQ(scene->layerCount(), 2u);
    EXPECT_GT(second->parent()->localZOrder(), first->parent()->localZOrder());

    scene->popLayer();
    EXPECT_EQ(scene->topLayer(), first.get());
    // A popped layer loses its parent at once, which is what lets it be pushed again without
    // waiting for a frame.
    EXPECT_EQ(second->parent(), nullptr);
    scene->popAllLayers();
    EXPECT_EQ(scene->layerCount(), 0u);
    // A popped layer may be pushed again at once.
    scene->pushLayer(second);
    EXPECT_EQ(scene->topLayer(), second.get());
    scene->popLayer();
    scene->popLayer();  // nothing left: no effect
    scene->pushLayer(nullptr);
    EXPECT_TRUE(h.logged("pushLayer without a layer"));
    EXPECT_EQ(scene->layerCount(), 0u);
}

TEST_F(LayeredSceneTest, LayerMayPopItselfFromItsOwnButton) {
    int closes = 0;
    Ptr<engine::Layer> popup = engine::Layer::create();
    // The handler pops the layer that owns the very item being pressed, so the scene has to keep
    // that layer alive until the handler has returned.
    Ptr<engine::MenuItem> close = engine::MenuItem::create([&](engine::Ref*) {
        ++closes;
        scene->popLayer();
    });
    close->setName("close");
    close->setContentSize(engine::Size(50, 50));
    close->setPosition(100, 100);
    Ptr<engine::Menu> menu = engine::Menu::createWithItems({close});
    menu->setName("popupMenu");
    menu->setPosition(0, 0);
    popup->addChild(menu);
    scene->pushLayer(popup);
    popup.reset();  // the scene is the only owner now

    // The popup itself has no name, so the path begins at its menu.
    ASSERT_TRUE(h.tap("popupMenu/close"));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(scene->layerCount(), 0u);
    h.step(2);  // the retired layer is released here, after its handler returned
    h.tapAt(engine::Vec2(240, 160));
    EXPECT_EQ(mainPresses, 1);
}

TEST_F(LayeredSceneTest, MissingShadowFrameFallsBackToAColourLayer) {
    // The atlas is unloaded after the scene was created but before the push, so the frame has to
    // be looked up at push time for the fallback to appear.
    toolkit::ImageManager::instance().unloadAtlas("common-images");
    Ptr<engine::Node> popup = engine::Node::create();
    scene->pushLayer(popup);

    EXPECT_TRUE(h.logged("shadow frame 'common-images::square.png' is not available"));
    auto* plain = dynamic_cast<engine::LayerColor*>(scene->shadowOf(popup.get()));
    ASSERT_TRUE(plain);
    // The fallback matches the sprite: black, the same opacity and the same full area. The tap
    // below shows that it blocks touches too.
    EXPECT_EQ(plain->drawnColor(), engine::Color4B(0, 0, 0, toolkit::LayeredScene::kShadowOpacity));
    EXPECT_EQ(plain->boundingBox(), engine::Rect(0, 0, 480, 320));
    h.tapAt(engine::Vec2(240, 160));
    EXPECT_EQ(mainPresses, 0);
}

// Stands outside the fixture because no scene may come into being; the harness is needed for its
// log.
TEST(LayeredSceneCreate, RefusesAMissingMainLayer) {
    harness::Harness h;
    EXPECT_FALSE(toolkit::LayeredScene::create(nullptr));
    EXPECT_TRUE(h.logged("LayeredScene: no main layer given"));
}

}  // namespace

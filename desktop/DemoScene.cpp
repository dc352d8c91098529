/*
 * Builds the scene in one pass from back to front, the background first and the moving square
 * last. Each piece is added only if its creation succeeded, so one that fails leaves the others on
 * show.
 */
#include "desktop/DemoScene.h"

#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/labels/Label.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"

namespace desktop {

engine::Ptr<engine::Scene> createDemoScene() {
    auto scene = engine::Scene::create();
    if (!scene) return nullptr;
    const engine::Size win = engine::Director::instance().winSize();
    if (auto bg = engine::LayerColor::create(engine::Color4B(0, 89, 168, 255))) scene->addChild(bg);

    // Placed relative to the window size, so the text stays centred at 70% of the height; the
    // shapes below use fixed coordinates.
    if (auto label = engine::Label::createWithBMFont("my assets/fonts/courier.fnt", "QUIZ DESKTOP")) {
        label->setPosition(win.width / 2, win.height * 0.7f);
        scene->addChild(label);
    }
    if (auto shape = engine::DrawNode::create()) {
        shape->drawSolidRect({40, 40}, {140, 100}, engine::Color4F(1, 0.8f, 0.1f, 1));
        shape->drawPolygon({{200, 40}, {280, 40}, {240, 110}}, engine::Color4F(0.9f, 0.2f, 0.3f, 1), 2,
                           engine::Color4F(1, 1, 1, 1));
        scene->addChild(shape);
    }
    if (auto mover = engine::DrawNode::create()) {
        mover->drawSolidRect({0, 0}, {30, 30}, engine::Color4F(1, 1, 1, 0.8f));
        mover->setPosition(320, 60);
        auto there = engine::MoveBy::create(1.f, {100, 0});
        auto back = engine::MoveBy::create(1.f, {-100, 0});
        // The two moves cancel out, so the square swings between x = 320 and x = 420 in a
        // two-second cycle without drifting.
        mover->runAction(engine::RepeatForever::create(engine::Sequence::create({there, back})));
        scene->addChild(mover);
    }
    return scene;
}

}  // namespace desktop

// Node paths: a path from a node, and a path looked for below a screen,
// where a pushed layer drawn in front wins over the screen's own node.
#include <gtest/gtest.h>

#include "engine/nodes/Node.h"
#include "toolkit/NodePath.h"

namespace {

engine::Ptr<engine::Node> named(const char* name) {
    auto node = engine::Node::create();
    node->setName(name);
    return node;
}

TEST(NodePathTest, PathsStepThroughNamedChildrenAndParents) {
    auto root = named("root");
    auto popup = named("popup");
    auto menu = named("menu");
    popup->addChild(menu);
    root->addChild(popup);
    EXPECT_EQ(toolkit::findNodeByPath(root.get(), "popup/menu"), menu.get());
    EXPECT_EQ(toolkit::findNodeByPath(menu.get(), "../.."), root.get());
    EXPECT_EQ(toolkit::findNodeByPath(root.get(), ""), root.get());
    EXPECT_EQ(toolkit::findNodeByPath(root.get(), "popup/none"), nullptr);
    EXPECT_EQ(toolkit::findNodeByPath(nullptr, "popup"), nullptr);
}

TEST(NodePathTest, BelowAScreenTheFrontMostLayerIsSearchedFirst) {
    auto scene = named("scene");
    auto mainLayer = named("main");
    auto behind = named("menu");
    mainLayer->addChild(behind);
    auto pushed = named("pushed");
    auto inFront = named("menu");
    pushed->addChild(inFront);
    scene->addChild(mainLayer);
    scene->addChild(pushed);  // added last: drawn in front
    EXPECT_EQ(toolkit::findNodeByPathBelow(scene.get(), "menu"), inFront.get());
    EXPECT_EQ(toolkit::findNodeByPathBelow(scene.get(), "main/menu"), behind.get());
    EXPECT_EQ(toolkit::findNodeByPathBelow(scene.get(), "nowhere"), nullptr);
    EXPECT_EQ(toolkit::findNodeByPathBelow(nullptr, "menu"), nullptr);
}

}  // namespace

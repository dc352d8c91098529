#include <gtest/gtest.h>

#include "engine/nodes/Node.h"
#include "engine/scene/Director.h"

using namespace engine;

TEST(Node, ChildrenOrderedByLocalZThenArrival) {
    auto parent = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create();
    a->setName("a"); b->setName("b"); c->setName("c");
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    const auto& kids = parent->children();
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[0]->name(), "b");
    EXPECT_EQ(kids[1]->name(), "a");
    EXPECT_EQ(kids[2]->name(), "c");
    EXPECT_EQ(parent->childByName("c"), c.get());
}

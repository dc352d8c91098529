#pragma once
// Shared set-up for the event, touch, menu and scroll-view tests: a clean
// engine running one empty scene, and listeners that write what they were
// called with into one journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/TouchInput.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace inputtest {

using namespace engine;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        d().reset();
        TouchInput::reset();
        scene = Scene::create();
        d().runWithScene(scene);
        step();
    }
    void TearDown() override {
        TouchInput::reset();
        d().reset();
    }

    static Director& d() { return Director::instance(); }
    static EventDispatcher& dispatcher() { return d().eventDispatcher(); }
    static void step(float dt = 1.f / 60.f) { d().mainLoop(dt); }

    // A plain node with a content rectangle, lower-left corner at (x, y).
    static Ptr<Node> box(float x, float y, float w, float h) {
        auto n = Node::create();
        n->setPosition(x, y);
        n->setContentSize(Size(w, h));
        return n;
    }

    // A touch listener that notes "tag:began", "tag:moved"... in `journal`;
    // it claims every touch when `claim` is set.
    Ptr<EventListenerTouchOneByOne> recorder(const std::string& tag, bool claim = true, bool swallow = false) {
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, tag, claim](Touch*, Event*) {
            journal.push_back(tag + ":began");
            return claim;
        };
        l->onTouchMoved = [this, tag](Touch*, Event*) { journal.push_back(tag + ":moved"); };
        l->onTouchEnded = [this, tag](Touch*, Event*) { journal.push_back(tag + ":ended"); };
        l->onTouchCancelled = [this, tag](Touch*, Event*) { journal.push_back(tag + ":cancelled"); };
        return l;
    }

    Ptr<EventListenerKeyboard> keyRecorder(const std::string& tag) {
        auto l = EventListenerKeyboard::create();
        l->onKeyPressed = [this, tag](int code, Event*) { journal.push_back(tag + ":down " + std::to_string(code)); };
        l->onKeyReleased = [this, tag](int code, Event*) { journal.push_back(tag + ":up " + std::to_string(code)); };
        return l;
    }

    using Journal = std::vector<std::string>;
    Journal journal;
    Ptr<Scene> scene;
};

}  // namespace inputtest

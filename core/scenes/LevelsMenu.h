#pragma once
// The level list's scroll view, which is also the menu of its items. Every
// child added goes into the inner container and is remembered, in order, in
// menuItems; the menu items among them are what a tap can hit.
//
// A touch selects the item under the finger when it goes down; lifting it
// activates the item under the finger then, unless the finger travelled more
// than kTapSlop points from where it started: such a touch is a drag, and
// only the scroll view's handling (which runs after this menu's own step in
// every phase) moves the list.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"

class LevelsMenu : public engine::ScrollView {
public:
    // Points a touch may travel and still be a tap.
    static constexpr float kTapSlop = 5.f;

    static engine::Ptr<LevelsMenu> create(engine::Size viewSize = engine::Size(0, 0));
    // The list both level screens use: vertical, a window of viewSize onto
    // an inner container of innerSize, bounce on, clipping off, named
    // "scroll" and anchored at its centre.
    static engine::Ptr<LevelsMenu> createList(engine::Size viewSize, engine::Size innerSize);

    void addChild(engine::Ptr<engine::Node> child) override;
    void addChild(engine::Ptr<engine::Node> child, int localZ) override;
    void addChild(engine::Ptr<engine::Node> child, int localZ, int tag) override;
    void addChild(engine::Ptr<engine::Node> child, int localZ, const std::string& name) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // The first menu item (in order of addition) that is visible with all its
    // ancestors and whose box strictly contains the world point; null if none.
    engine::MenuItem* itemAt(engine::Vec2 world) const;

    const std::vector<engine::Ptr<engine::Node>>& items() const { return menuItems; }
    engine::MenuItem* currentSelection() const { return selectedItem.get(); }
    bool hasTouchMoved() const { return touchMoved; }

private:
    void releaseSelection();

    std::vector<engine::Ptr<engine::Node>> menuItems;  // every child added, retained until the menu goes
    engine::Ptr<engine::MenuItem> selectedItem;        // under the finger since the touch began
    bool touchMoved = false;                           // the touch went beyond the tap slop
};

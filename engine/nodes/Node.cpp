/*
 * Keeps a tree of nodes, in which children_ owns the children and parent_ points back up. Changes
 * to order, size and transform just set a flag, and visit() settles them before drawing, while
 * displayed colour and opacity are pushed down the tree at once. Enter and exit hooks travel from
 * a parent to its children and switch the node's work on and off. Actions, schedules and event
 * listeners live in the Director's managers, filed under the node as their target, so they have to
 * be dropped before the node dies.
 */
#include "engine/nodes/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

bool Node::isVisibleWithAncestors() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

namespace {
// One counter for all nodes. It only grows, so siblings with equal z keep the order in which they
// were added or last reordered.
uint64_t nextArrival = 1;
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
}  // namespace

// Gives null when init() fails.
Ptr<Node> Node::create() {
    auto n = make<Node>();
    return n->init() ? n : nullptr;
}

Node::Node() = default;

Node::~Node() {
    auto& d = Director::instance();
    // The managers know this node by its address, so their entries must go before the address
    // becomes invalid.
    d.actionManager().removeAllActionsFromTarget(this);
    d.scheduler().unscheduleAllForTarget(this);
    if (sceneListeners_ > 0) d.eventDispatcher().removeEventListenersForTarget(this);
    // A child may outlive its parent when someone else holds it; it must not keep a pointer to the
    // dead one.
    for (auto& c : children_) c->parent_ = nullptr;
}

// ---------------------------------------------------------------- tree

const std::vector<Ptr<Node>>& Node::children() {
    sortAllChildren();
    return children_;
}

void Node::addChild(Ptr<Node> child) {
    if (child) {
        // Read before the call: once the pointer is moved from, the child can no longer be reached
        // through it.
        int z = child->localZ_;
        insertChild(std::move(child), z);
    }
}

void Node::addChild(Ptr<Node> child, int localZ) { insertChild(std::move(child), localZ); }

void Node::addChild(Ptr<Node> child, int localZ, int tag) {
    if (!child) return;
    // Set before the insertion, so enter hooks that run inside it already see the tag.
    child->setTag(tag);
    insertChild(std::move(child), localZ);
}

void Node::addChild(Ptr<Node> child, int localZ, const std::string& name) {
    if (!child) return;
    child->setName(name);
    insertChild(std::move(child), localZ);
}

// Silently refuses null, the node itself and a child that still has a parent; to move a node,
// remove it from its old parent first.
void Node::insertChild(Ptr<Node> child, int localZ) {
    if (!child || child->parent_ || child.get() == this) return;
    child->localZ_ = localZ;
    child->orderOfArrival_ = nextArrival++;
    child->parent_ = this;
    Node* raw = child.get();
    // Room for a few at once: most parents hold a handful, and growing one at a time reallocates each time.
    if (children_.capacity() == 0) children_.reserve(kFirstChildSlots);
    children_.push_back(std::move(child));
    reorderDirty_ = true;
    // The child takes on the inherited look before its enter hooks run. 255 and white are the
    // neutral factors for a parent that does not cascade.
    raw->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    raw->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    // Under a running parent the child enters at once; otherwise it waits for the parent's own
    // onEnter().
    if (running_) {
        raw->onEnter();
        raw->onEnterTransitionDidFinish();
    }
}

// Looks at direct children only and gives the first match in the list's present order, which may
// not be sorted yet.
Node* Node::childByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::childByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

void Node::detachChild(size_t index, bool cleanup) {
    Ptr<Node> child = children_[index];  // keep alive through the exit hooks
    // The exit hooks and cleanup run while parent_ is still set, so they can still reach the
    // parent.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // The hooks may have changed the list: find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
}

void Node::removeChild(Node* child, bool cleanup) {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) {
            // The loop must end here, as the detach changes the list it walks.
            detachChild(i, cleanup);
            return;
        }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = childByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = childByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Taking the list out first keeps the children alive through their hooks and lets a hook add
    // new children, which land in the emptied list and stay.
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) {
        if (running_) {
            c->onExitTransitionDidStart();
            c->onExit();
        }
        if (cleanup) c->cleanup();
        c->parent_ = nullptr;
    }
}

// If the parent held the last reference, this node is gone when the call returns.
void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZ) {
    if (!child || child->parent_ != this) return;
    child->localZ_ = localZ;
    // A fresh arrival number puts the child after its siblings of equal z, even when its z stays
    // the same.
    child->orderOfArrival_ = nextArrival++;
    reorderDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    // Goes through the parent so that its list is marked for sorting. Without a parent the value
    // is just stored, and addChild() without a z picks it up later.
    if (parent_) parent_->reorderChild(this, z);
    else localZ_ = z;
}

// Orders by z, then by arrival: (z 0, arrival 5), (z -1, arrival 7), (z 0, arrival 3) becomes
// arrivals 7, 3, 5.
void Node::sortAllChildren() {
    if (!reorderDirty_) return;
    const auto before = [](const Ptr<Node>& a, const Ptr<Node>& b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    };
    // Children added in drawing order (most of a scene file) need no sort and no sort buffer.
    if (!std::is_sorted(children_.begin(), children_.end(), before))
        std::stable_sort(children_.begin(), children_.end(), before);
    reorderDirty_ = false;
}

// ---------------------------------------------------------------- geometry

void Node::setPosition(Vec2 p) {
    position_ = p;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    markTransformDirty();
}

void Node::setContentSize(Size s) {
    contentSize_ = s;
    // An explicit size overrides one still waiting to be computed.
    sizePending_ = false;
    markTransformDirty();
}

void Node::resolvePendingSize() const {
    // Dropped before the computation, so a check of the flag from inside it does not start another
    // one.
    sizePending_ = false;
    const_cast<Node*>(this)->computePendingSize();
}

// Position is where the anchor point lands in the parent. With the anchor at (50, 25) points,
// position (200, 100), scale 2 and no rotation, the origin maps to (100, 50) and the anchor to
// (200, 100). With ignoreAnchor_ the position is first shifted by the anchor, so it places the
// unscaled, unrotated lower-left corner instead, while turning and scaling still pivot on the
// anchor.
Mat4 Node::nodeToParentTransform() const {
    float x = position_.x, y = position_.y;
    Vec2 ap = anchorPointInPoints();
    if (ignoreAnchor_) {
        x += ap.x;
        y += ap.y;
    }
    // The minus sign makes positive degrees turn clockwise with y up: at 90 the x axis maps to (0,
    // -1). rotationY_ turns the x axis and rotationX_ the y axis, so unequal values skew the node.
    float rx = -rotationX_ * kDegToRad, ry = -rotationY_ * kDegToRad;
    float cx = std::cos(rx), sx = std::sin(rx), cy = std::cos(ry), sy = std::sin(ry);
    float a = cy * scaleX_, b = sy * scaleX_, c = -sx * scaleY_, d = cx * scaleY_;
    if (ap.x != 0 || ap.y != 0) {
        x += c * -ap.y + a * -ap.x;
        y += d * -ap.y + b * -ap.x;
    }
    return Mat4::affine(a, b, c, d, x, y, positionZ_);
}

// Recomputed from every ancestor instead of read from modelView_, so it is right even when
// something moved since the last visit().
Mat4 Node::nodeToWorldTransform() const {
    Mat4 t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

// A node or ancestor scaled to 0 has no inverse; the identity then comes back, and world points
// pass through unchanged.
Mat4 Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().transformPoint(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().transformPoint(local); }

Vec2 Node::convertToNodeSpaceAR(Vec2 world) const { return convertToNodeSpace(world) - anchorPointInPoints(); }

Vec2 Node::convertToWorldSpaceAR(Vec2 local) const { return convertToWorldSpace(local + anchorPointInPoints()); }

// In the parent's space, from this node's own content size; children that reach outside it do not
// count.
Rect Node::boundingBox() const {
    const Size s = contentSize();
    return nodeToParentTransform().transformRect(Rect(0, 0, s.width, s.height));
}

// ---------------------------------------------------------------- look

void Node::setOpacity(uint8_t o) {
    realOpacity_ = o;
    uint8_t parentOpacity = 255;
    if (parent_ && parent_->cascadeOpacity_) parentOpacity = parent_->displayedOpacity_;
    updateDisplayedOpacity(parentOpacity);
}

// Every child's displayed values agree with its parent's at all times (each
// change passes down at once), so a node whose displayed value stays the same
// leaves its subtree alone: a tree built bottom up costs one visit per node
// joined, not one per node and level.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Integer arithmetic that rounds down: 128 under a parent at 128 gives 16384 / 255 = 64. A
    // parent value of 255 leaves the opacity as it is.
    const auto displayed = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
    const bool changed = displayed != displayedOpacity_;
    displayedOpacity_ = displayed;
    updateColor();
    if (cascadeOpacity_ && changed)
        for (auto& c : children_) c->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& c) {
    realColor_ = c;
    Color3B parentColor = Color3B::white();
    if (parent_ && parent_->cascadeColor_) parentColor = parent_->displayedColor_;
    updateDisplayedColor(parentColor);
}

// Works per channel as opacity does: 200 under 128 gives 25600 / 255 = 100. White is the neutral
// parent colour.
void Node::updateDisplayedColor(const Color3B& p) {
    const Color3B displayed(static_cast<uint8_t>(realColor_.r * p.r / 255), static_cast<uint8_t>(realColor_.g * p.g / 255),
                            static_cast<uint8_t>(realColor_.b * p.b / 255));
    const bool changed = !(displayed == displayedColor_);
    displayedColor_ = displayed;
    updateColor();
    if (cascadeColor_ && changed)
        for (auto& c : children_) c->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool v) {
    cascadeOpacity_ = v;
    // Switching has to reach the children now, or they would keep the old factor until the next
    // change of opacity.
    for (auto& c : children_) c->updateDisplayedOpacity(v ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool v) {
    cascadeColor_ = v;
    for (auto& c : children_) c->updateDisplayedColor(v ? displayedColor_ : Color3B::white());
}

// ---------------------------------------------------------------- life

void Node::onEnter() {
    // Set before the children enter: a child added by one of their hooks then enters through
    // insertChild(), and being absent from the copy it does not enter twice.
    running_ = true;
    auto kids = children();  // a copy: hooks may change the list
    for (auto& c : kids) c->onEnter();
    // Comes last, so this node's actions and schedules resume after its children have entered.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    auto kids = children_;
    for (auto& c : kids) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    auto kids = children_;
    for (auto& c : kids) c->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added by one of their hooks is not entered into
    // a tree that is leaving.
    running_ = false;
    auto kids = children_;
    for (auto& c : kids) c->onExit();
}

// Drops actions, schedules and listeners for the whole subtree. A node removed without cleanup
// keeps them, paused by onExit(), and onEnter() resumes them when it is added again.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::instance().eventDispatcher().removeEventListenersForTarget(this);
    auto kids = children_;
    for (auto& c : kids) c->cleanup();
}

void Node::pause() {
    // Remembered here as well as told to the managers, because runAction() and the schedule calls
    // pass it along with work added later. Children are not paused by this call.
    paused_ = true;
    auto& d = Director::instance();
    d.scheduler().pauseTarget(this);
    d.actionManager().pauseTarget(this);
    d.eventDispatcher().pauseEventListenersForTarget(this);
}

void Node::resume() {
    paused_ = false;
    auto& d = Director::instance();
    d.scheduler().resumeTarget(this);
    d.actionManager().resumeTarget(this);
    d.eventDispatcher().resumeEventListenersForTarget(this);
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Ptr<Action> action) {
    if (!action) return nullptr;
    // Taken before the move empties the pointer. The caller gets a plain pointer that does not
    // keep the action alive.
    Action* raw = action.get();
    Director::instance().actionManager().addAction(std::move(action), this, paused_);
    return raw;
}

void Node::stopAllActions() { Director::instance().actionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::instance().actionManager().removeAction(action); }

void Node::stopActionByTag(int tag) { Director::instance().actionManager().removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { Director::instance().actionManager().removeAllActionsByTag(tag, this); }

Action* Node::actionByTag(int tag) const { return Director::instance().actionManager().actionByTag(tag, this); }

size_t Node::runningActionCount() const { return Director::instance().actionManager().runningActionCount(this); }

// ---------------------------------------------------------------- schedules

void Node::schedule(ScheduleCallback cb, float interval, const std::string& key) {
    schedule(std::move(cb), interval, -1, 0.f, key);
}

void Node::schedule(ScheduleCallback cb, float interval, int repeat, float delay, const std::string& key) {
    Director::instance().scheduler().schedule(std::move(cb), this, interval, repeat, delay, paused_, key);
}

void Node::scheduleOnce(ScheduleCallback cb, float delay, const std::string& key) {
    schedule(std::move(cb), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Director::instance().scheduler().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return Director::instance().scheduler().isScheduled(key, this); }

void Node::scheduleUpdate() {
    // The callback holds a bare this, so it depends on the destructor removing the node's
    // schedules.
    Director::instance().scheduler().scheduleUpdate(this, [this](float dt) { update(dt); }, paused_);
}

void Node::unscheduleUpdate() { Director::instance().scheduler().unscheduleUpdate(this); }

void Node::unscheduleAllCallbacks() { Director::instance().scheduler().unscheduleAllForTarget(this); }

// ---------------------------------------------------------------- drawing

void Node::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // Skips the whole subtree. transformDirty_ stays set, so a move made while hidden is picked up
    // by the first visit after the node is shown.
    if (!visible_) return;
    // Must come before transformDirty_ is read: setting the size marks the transform dirty, as the
    // anchor's offset depends on it.
    if (sizePending_) resolvePendingSize();
    uint32_t flags = parentFlags;
    if (transformDirty_) flags |= kFlagTransformDirty;
    // The flag travels down with flags, so one moved node recomputes its whole subtree, while an
    // unmoved branch reuses its last matrix.
    if (flags & kFlagTransformDirty) modelView_ = parentTransform * nodeToParentTransform();
    transformDirty_ = false;

    if (reorderDirty_) sortAllChildren();
    // Shared by both loops. With sorted z values -2, -1, 0, 3 the first stops at index 2, this
    // node draws, and the second goes on from there.
    size_t i = 0;
    // Children with negative z are drawn behind this node.
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) children_[i]->visit(renderer, modelView_, flags);
    draw(renderer, modelView_, flags);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, modelView_, flags);
}

// Does no work of its own here beyond passing the call down the tree.
void Node::updateTransform() {
    for (auto& c : children_) c->updateTransform();
}

}  // namespace engine

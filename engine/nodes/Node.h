#pragma once
// The scene-graph node. Children are kept ordered by local z, then by order
// of arrival; parents retain their children. A subtree joined to the running
// scene gets onEnter, one that leaves it gets onExit. Actions, schedules and
// event listeners started on a node die with it (cleanup, or destruction at
// the latest).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"

namespace engine {

class Action;
class Renderer;

// Flags passed down while drawing.
enum DrawFlags : uint32_t {
    kFlagTransformDirty = 1u << 0,
    kFlagContentSizeDirty = 1u << 1,
};

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    static constexpr size_t kFirstChildSlots = 4;

    static Ptr<Node> create();
    Node();
    ~Node() override;

    // Second-phase set-up for subclasses; false means the object is unusable.
    virtual bool init() { return true; }

    // --- identity ---
    const std::string& name() const { return name_; }
    void setName(const std::string& n) { name_ = n; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    Ref* userObject() const { return userObject_.get(); }
    void setUserObject(Ptr<Ref> o) { userObject_ = std::move(o); }

    // --- tree ---
    Node* parent() const { return parent_; }
    const std::vector<Ptr<Node>>& children();  // sorted on access
    size_t childCount() const { return children_.size(); }
    // Virtual so a container node (the scroll view) can route children elsewhere.
    virtual void addChild(Ptr<Node> child);
    virtual void addChild(Ptr<Node> child, int localZ);
    virtual void addChild(Ptr<Node> child, int localZ, int tag);
    virtual void addChild(Ptr<Node> child, int localZ, const std::string& name);
    Node* childByName(const std::string& name) const;  // direct children only
    Node* childByTag(int tag) const;
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int localZ);
    void sortAllChildren();

    int localZOrder() const { return localZ_; }
    void setLocalZOrder(int z);
    float globalZOrder() const { return globalZ_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }
    uint64_t orderOfArrival() const { return orderOfArrival_; }

    // --- geometry ---
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float positionZ() const { return positionZ_; }
    void setPositionZ(float z) { positionZ_ = z; markTransformDirty(); }
    Vec2 anchorPoint() const { return anchor_; }
    virtual void setAnchorPoint(Vec2 a);
    Vec2 anchorPointInPoints() const {
        const Size s = contentSize();
        return {anchor_.x * s.width, anchor_.y * s.height};
    }
    bool ignoresAnchorPointForPosition() const { return ignoreAnchor_; }
    void setIgnoreAnchorPointForPosition(bool v) { ignoreAnchor_ = v; markTransformDirty(); }
    // A size left to be worked out (see markSizePending) is worked out here first.
    Size contentSize() const {
        if (sizePending_) resolvePendingSize();
        return contentSize_;
    }
    virtual void setContentSize(Size s);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float scale() const { return scaleX_; }
    void setScale(float s) { setScaleX(s); setScaleY(s); }
    void setScaleX(float s) { scaleX_ = s; markTransformDirty(); }
    void setScaleY(float s) { scaleY_ = s; markTransformDirty(); }
    // Degrees, clockwise. The two parts rotate the x and y axes separately.
    float rotation() const { return rotationX_; }
    void setRotation(float deg) { rotationX_ = rotationY_ = deg; markTransformDirty(); }
    float rotationSkewX() const { return rotationX_; }
    float rotationSkewY() const { return rotationY_; }
    void setRotationSkewX(float deg) { rotationX_ = deg; markTransformDirty(); }
    void setRotationSkewY(float deg) { rotationY_ = deg; markTransformDirty(); }

    Mat4 nodeToParentTransform() const;
    Mat4 nodeToWorldTransform() const;
    Mat4 worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    Vec2 convertToNodeSpaceAR(Vec2 world) const;  // relative to the anchor point
    Vec2 convertToWorldSpaceAR(Vec2 local) const;
    Rect boundingBox() const;  // content rectangle in the parent's space

    // --- look (cascading) ---
    bool isVisible() const { return visible_; }
    // Visible itself and through every ancestor: what drawing would show.
    bool isVisibleWithAncestors() const;
    virtual void setVisible(bool v) { visible_ = v; }
    uint8_t opacity() const { return realOpacity_; }
    uint8_t displayedOpacity() const { return displayedOpacity_; }
    virtual void setOpacity(uint8_t o);
    const Color3B& color() const { return realColor_; }
    const Color3B& displayedColor() const { return displayedColor_; }
    virtual void setColor(const Color3B& c);
    bool cascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool v);
    bool cascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool v);
    void updateDisplayedOpacity(uint8_t parentOpacity);
    void updateDisplayedColor(const Color3B& parentColor);
    bool opacityModifiesRGB() const { return opacityModifiesRGB_; }
    virtual void setOpacityModifiesRGB(bool v) { opacityModifiesRGB_ = v; }

    // --- life in the running scene ---
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and schedules of this subtree.
    virtual void cleanup();
    // Pauses or resumes this node's actions, schedules and event listeners,
    // including those started later. Leaving the running scene pauses a
    // node, entering it resumes it.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- actions ---
    Action* runAction(Ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* actionByTag(int tag) const;
    size_t runningActionCount() const;

    // --- schedules ---
    using ScheduleCallback = std::function<void(float)>;
    // repeat = -1 forever; otherwise the callback runs repeat + 1 times.
    void schedule(ScheduleCallback cb, float interval, const std::string& key);
    void schedule(ScheduleCallback cb, float interval, int repeat, float delay, const std::string& key);
    void scheduleOnce(ScheduleCallback cb, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void scheduleUpdate();  // update(dt) every frame
    void unscheduleUpdate();
    void unscheduleAllCallbacks();
    virtual void update(float /*dt*/) {}

    // --- drawing ---
    virtual void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags);
    virtual void draw(Renderer& /*renderer*/, const Mat4& /*transform*/, uint32_t /*flags*/) {}
    // Batched children write their quads here; the base updates the children.
    virtual void updateTransform();
    // The transform computed in the last visit (world space).
    const Mat4& modelViewTransform() const { return modelView_; }
    bool isTransformDirty() const { return transformDirty_; }

protected:
    void markTransformDirty() { transformDirty_ = true; inverseDirty_ = true; }
    // Subclasses that draw colour refresh their vertices here.
    virtual void updateColor() {}
    void childrenChanged() { reorderDirty_ = true; }
    // The content size depends on work a subclass would rather do once, when
    // the size is first needed (a label measuring its text after several
    // changes): computePendingSize() runs at the next contentSize() or visit.
    // An explicit setContentSize() in between wins.
    void markSizePending() {
        sizePending_ = true;
        markTransformDirty();
    }
    virtual void computePendingSize() {}

private:
    void insertChild(Ptr<Node> child, int localZ);
    void resolvePendingSize() const;
    void detachChild(size_t index, bool cleanup);

    std::string name_;
    int tag_ = kInvalidTag;
    Ptr<Ref> userObject_;

    Node* parent_ = nullptr;
    std::vector<Ptr<Node>> children_;
    bool reorderDirty_ = false;
    int localZ_ = 0;
    float globalZ_ = 0;
    uint64_t orderOfArrival_ = 0;

    Vec2 position_;
    float positionZ_ = 0;
    Vec2 anchor_;
    Size contentSize_;
    mutable bool sizePending_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotationX_ = 0, rotationY_ = 0;
    bool ignoreAnchor_ = false;

    bool visible_ = true;
    uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
    Color3B realColor_, displayedColor_;
    bool cascadeOpacity_ = true, cascadeColor_ = true;
    bool opacityModifiesRGB_ = false;

    bool running_ = false;
    bool paused_ = true;  // actions and schedules started now begin paused
    mutable bool transformDirty_ = true;
    mutable bool inverseDirty_ = true;
    // Kept by the event dispatcher: the scene-graph listeners registered for
    // this node (none: nothing to look for in its lists when the node is
    // cleaned up or goes) and whether they are paused.
    uint32_t sceneListeners_ = 0;
    bool listenersPaused_ = false;
    friend class EventDispatcher;
    Mat4 modelView_;
};

}  // namespace engine

#pragma once
// The scene-owner mixin: screens and layers of the game derive from an engine
// node and from SceneNode (class PlayScene : public engine::Layer, public
// toolkit::SceneNode). It loads scene files into its node, runs their events
// and named actions, finds nodes by path, and offers the hooks the loader
// calls: callbackFor for callback descriptions, onCustomEntity for elements
// the toolkit does not know, and applyEffects for deferred effects.
//
// The engine node is the object itself: SceneNode finds it by a cross cast, so
// it must be used as a base of a class that is also an engine::Node.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/SceneElement.h"

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"
#include "engine/sprites/Sprite.h"
#include "toolkit/EffectDeclaration.h"
#include "toolkit/NamedActions.h"
#include "toolkit/SceneEvents.h"

namespace toolkit {

class SceneNode {
public:
    // What a menu item calls when pressed; it receives the pressed item.
    using Callback = std::function<void(engine::Ref*)>;

    SceneNode();
    virtual ~SceneNode();
    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;

    // The toolkit part's set-up: false (logged) when this object is not also
    // an engine node. Call it from the engine part's init().
    bool initSceneNode();
    // This object as engine node (null when it is none).
    engine::Node* sceneRoot() const;

    // --- loading ---
    // Builds the file's elements as children of this node ("folder/file", or
    // one whole path). The subtree exists on return. False (logged) when the
    // file cannot be read or parsed; nothing is added then.
    bool loadScene(const std::string& folder, const std::string& file);
    bool loadScene(const std::string& path);
    // A detached node tree from a file: its single top-level node (a menu
    // item, for instance), or a plain node holding several. Null (logged)
    // when the file is bad or builds no node. Events of the file belong to
    // the returned node when it is itself a SceneNode, otherwise they are
    // kept here and run with runEventOn(node, name).
    engine::Ptr<engine::Node> loadNode(const std::string& path);

    // --- events ---
    // Runs the event of that name declared by the files loaded into this
    // node; an undefined name does nothing. Every call is recorded in EventLog.
    void runEvent(const std::string& name);
    // The same for the events of a file loaded with loadNode (root = the node it returned).
    void runEventOn(engine::Node* root, const std::string& name);
    bool hasEvent(const std::string& name) const;

    // --- nodes ---
    // The node at a path of child names below this node, or null.
    engine::Node* childByPath(const std::string& path) const;
    // A sprite of "atlas::frame" (or an image file); null (logged) when unknown.
    static engine::Ptr<engine::Sprite> frameSprite(const std::string& name);

    // --- named actions ---
    // Runs a fresh copy of the node's action of that name; null (logged) when
    // the node has none.
    engine::Action* runNamedAction(engine::Node* node, const std::string& name);
    engine::Action* runNamedAction(const std::string& path, const std::string& name);
    // A fresh copy, or null.
    engine::Ptr<engine::Action> namedAction(const engine::Node* node, const std::string& name) const;

    // --- hooks ---
    // The handler of a callback description; the default is an empty handler.
    virtual Callback callbackFor(const std::string& description);
    // An element the toolkit does not know; return true when it was handled
    // (the default handles nothing, and the loader logs the element once).
    virtual bool onCustomEntity(const std::string& tag, const SceneElement& element);

    // --- effects ---
    // Asks the installed effect handler to attach what it kept back; nothing
    // without a handler.
    void applyEffects();
    // Every <effects> declaration met while loading for this owner, in order.
    const std::vector<EffectDeclaration>& effectDeclarations() const { return effects_; }
    // Free slot for the effect handler's per-owner state.
    std::shared_ptr<void>& effectState() { return effectState_; }

    // --- current owner ---
    // While an owner period lasts, every file loaded anywhere sends its
    // callback descriptions and effect declarations to this owner (list items
    // built from their own files reach the scene's callbackFor). Periods nest.
    void beginOwnerPeriod();
    void endOwnerPeriod();
    static SceneNode* currentOwner();

    // --- used by the loader ---
    SceneEvents& eventsFor(engine::Node* root);
    NamedActions& namedActions() { return namedActions_; }
    void addEffectDeclaration(EffectDeclaration declaration);
    // Runs an event of `root`'s table, if `root`'s table and this owner still exist.
    std::function<void(const std::string&)> eventRunner(engine::Node* root);

private:
    bool build(const std::string& path, engine::Node* into, engine::Ptr<engine::Node>* detached);
    void runSteps(engine::Node* root, const std::string& name, const std::vector<EventStep>& steps);
    void runStep(engine::Node* root, const EventStep& step);

    struct EventTable {
        engine::Ptr<engine::Node> hold;  // the detached root; null for this node itself
        SceneEvents events;
    };

    mutable engine::Node* self_ = nullptr;
    std::unordered_map<const engine::Node*, EventTable> events_;
    NamedActions namedActions_;
    std::vector<EffectDeclaration> effects_;
    std::shared_ptr<void> effectState_;
    std::shared_ptr<SceneNode*> alive_;  // weak references from delayed steps and actions
    int eventDepth_ = 0;
};

}  // namespace toolkit

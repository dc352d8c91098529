/*
 * Loads scene files into node trees and runs the events, named actions and callbacks they declare.
 * Loading goes through build: SceneLoader makes the nodes and gathers the declarations, which
 * build then files under the root or the node they belong to. Running goes from runEvent through
 * runEventOn and runSteps to runStep, which may come back to runEventOn for a nested event. A
 * stack of current owners, shared by all objects, decides who receives callbacks and effects
 * during a load. Delayed steps and event runners hold a weak reference to their owner and do
 * nothing once it is gone.
 */
#include "toolkit/SceneNode.h"

#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "toolkit/ActionBuilder.h"
#include "toolkit/EffectHandler.h"
#include "toolkit/EventLog.h"
#include "toolkit/FrameSprite.h"
#include "toolkit/NodePath.h"
#include "toolkit/PropertyReader.h"
#include "toolkit/SceneAudio.h"
#include "toolkit/SceneFile.h"
#include "toolkit/SceneLoader.h"

namespace toolkit {

namespace {

// Events that run events deeper than this are stopped (an event running itself).
constexpr int kMaxEventDepth = 32;

std::vector<SceneNode*>& ownerStack() {
    static std::vector<SceneNode*> stack;
    return stack;
}

}  // namespace

SceneNode::SceneNode() : alive_(std::make_shared<SceneNode*>(this)) {}

SceneNode::~SceneNode() {
    // An owner destroyed inside its period may be on the stack several times; every entry is
    // dropped, so currentOwner cannot return a dangling pointer.
    auto& stack = ownerStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

engine::Node* SceneNode::sceneRoot() const {
    // Inside SceneNode's own constructor this cast would find no engine node, so it is done on
    // first use. A null result is not kept: a later call tries again.
    if (!self_) self_ = dynamic_cast<engine::Node*>(const_cast<SceneNode*>(this));
    return self_;
}

bool SceneNode::initSceneNode() {
    if (sceneRoot()) return true;
    engine::log("scene owner: the object is not an engine node; the toolkit part cannot work");
    return false;
}

// --- loading ---

bool SceneNode::loadScene(const std::string& folder, const std::string& file) {
    if (folder.empty()) return loadScene(file);
    if (folder.back() == '/') return loadScene(folder + file);
    return loadScene(folder + "/" + file);
}

bool SceneNode::loadScene(const std::string& path) {
    engine::Node* self = sceneRoot();
    if (!self) {
        engine::log("%s: the scene owner is not an engine node; nothing loaded", path.c_str());
        return false;
    }
    return build(path, self, nullptr);
}

engine::Ptr<engine::Node> SceneNode::loadNode(const std::string& path) {
    engine::Ptr<engine::Node> result;
    if (!sceneRoot()) {
        engine::log("%s: the scene owner is not an engine node; nothing loaded", path.c_str());
        return nullptr;
    }
    if (!build(path, nullptr, &result)) return nullptr;
    return result;
}

// With `into` set, elements are added to that node; with `detached` set, they are built under a
// temporary container that is unwrapped or returned afterwards.
bool SceneNode::build(const std::string& path, engine::Node* into, engine::Ptr<engine::Node>* detached) {
    auto file = SceneFile::open(path);
    if (!file) return false;
    // Callbacks and effects go to the innermost current owner, while custom elements still go to
    // this object, passed first as the target.
    SceneNode& owner = currentOwner() ? *currentOwner() : *this;
    SceneLoader loader(*this, owner, file);

    engine::Ptr<engine::Node> container;
    engine::Node* parent = into;
    if (detached) {
        container = engine::Node::create();
        parent = container.get();
    }
    loader.buildChildren(file->root(), parent);
    file->markSchemaChecked();  // its unknown attributes are told once, not at every build

    engine::Node* root = into;
    SceneNode* holder = this;
    if (detached) {
        const size_t count = container->childCount();
        if (count == 0) {
            engine::log("%s: the file builds no node", path.c_str());
            return false;
        }
        // A lone node is returned without its container. The result takes its reference before
        // removeChild, so the node survives leaving its parent.
        if (count == 1) {
            *detached = container->children().front();
            container->removeChild(detached->get(), false);
        } else {
            *detached = container;
        }
        root = detached->get();
        // A root that is itself a SceneNode keeps its own events and actions; otherwise this
        // object keeps them, with the events under the root's address.
        if (auto* sceneNode = dynamic_cast<SceneNode*>(root)) holder = sceneNode;
    }
    // What is declared directly under <scene> belongs to the root.
    auto declaredOn = [&](engine::Node* n) { return n == parent ? root : n; };
    // No reference is made for the owner's own node: an owner holding itself would never be
    // released.
    auto holdFor = [](SceneNode& s, engine::Node* n) {
        return n == s.sceneRoot() ? engine::Ptr<engine::Node>() : engine::Ptr<engine::Node>(n);
    };

    for (const auto& g : loader.events()) {
        ActionBuilder actions(*g.file, holder->eventRunner(root));
        holder->eventsFor(root).parse(g.element, *g.file, actions);
    }
    for (const auto& g : loader.actions()) {
        engine::Node* node = declaredOn(g.node);
        ActionBuilder actions(*g.file, holder->eventRunner(root));
        for (const SceneElement& a : g.element.children()) {
            PropertyReader props(a, *g.file);
            const std::string name = props.text("name");
            if (a.nameView() != "action" || name.empty()) {
                props.complain("<actions> holds <action name=\"...\"> elements; skipped");
                continue;
            }
            engine::Ptr<engine::Action> prototype = actions.buildChildren(a);
            if (!prototype) continue;
            holder->namedActions().add(node, holdFor(*holder, node), name, prototype);
            if (&owner != holder) owner.namedActions().add(node, holdFor(owner, node), name, prototype);
        }
    }
    // Unlike events and actions, effects go only to the owner, so `hold` is decided by comparing
    // with the owner's node and not the holder's.
    for (const auto& g : loader.effects()) {
        engine::Node* node = declaredOn(g.node);
        EffectDeclaration d;
        d.node = node;
        d.hold = holdFor(owner, node);
        d.source = g.file;
        d.declared = g.element;
        d.file = g.file->path();
        d.line = g.file->lineOf(g.element);
        d.offset = g.element.offset();
        owner.addEffectDeclaration(std::move(d));
    }
    return true;
}

// --- events ---

SceneEvents& SceneNode::eventsFor(engine::Node* root) {
    // The first use of a root creates its table. A detached root is then held by the table, which
    // keeps the address used as key from being freed and reused.
    EventTable& table = events_[root];
    if (root != sceneRoot() && !table.hold) table.hold = root;
    return table.events;
}

std::function<void(const std::string&)> SceneNode::eventRunner(engine::Node* root) {
    std::weak_ptr<SceneNode*> alive = alive_;
    return [alive, root](const std::string& name) {
        auto self = alive.lock();
        if (!self) return;
        SceneNode* owner = *self;
        // `root` is a plain pointer here. A detached root lives at least as long as its table, so
        // a lookup by address, without dereferencing, tells whether it may still be used.
        if (root != owner->sceneRoot() && owner->events_.count(root) == 0) return;
        owner->runEventOn(root, name);
    };
}

void SceneNode::runEvent(const std::string& name) { runEventOn(sceneRoot(), name); }

bool SceneNode::hasEvent(const std::string& name) const {
    auto it = events_.find(sceneRoot());
    return it != events_.end() && it->second.events.has(name);
}

void SceneNode::runEventOn(engine::Node* root, const std::string& name) {
    auto it = root ? events_.find(root) : events_.end();
    const std::vector<EventStep>* steps = it == events_.end() ? nullptr : it->second.events.find(name);
    // Recorded before the result is acted on, so undefined events and those stopped by the depth
    // limit are logged as well.
    EventLog::record(root ? root->name() : std::string(), name, steps != nullptr);
    if (!steps) return;
    // An event whose step runs itself at once is run 32 times, at depths 0 to 31; the next call
    // finds eventDepth_ at 32 and ends the chain. A delayed step starts from an engine action
    // after this count has dropped, so repeating with a delay is not limited.
    if (eventDepth_ >= kMaxEventDepth) {
        engine::log("event '%s': events run each other more than %d deep; stopped", name.c_str(), kMaxEventDepth);
        return;
    }
    // A step may load files (and so change the tables): run a copy.
    const std::vector<EventStep> copy = *steps;
    runSteps(root, name, copy);
}

void SceneNode::runSteps(engine::Node* root, const std::string&, const std::vector<EventStep>& steps) {
    ++eventDepth_;
    for (const EventStep& step : steps) runStep(root, step);
    --eventDepth_;
}

void SceneNode::runStep(engine::Node* root, const EventStep& step) {
    using K = EventStep::Kind;
    if (step.delay > 0) {
        // The copy has no delay, so runStep goes straight to the work the second time. It waits on
        // the owner's node even when the step names another node or `root` is detached.
        EventStep now = step;
        now.delay = 0;
        std::weak_ptr<SceneNode*> alive = alive_;
        auto later = engine::CallFunc::create([alive, root, now]() {
            auto self = alive.lock();
            if (!self) return;
            SceneNode* owner = *self;
            if (root != owner->sceneRoot() && owner->events_.count(root) == 0) return;
            owner->runStep(root, now);
        });
        sceneRoot()->runAction(engine::Sequence::create({engine::DelayTime::create(step.delay), later}));
        return;
    }

    // The path is resolved when the step runs, not when it was scheduled, so a node added during
    // the delay is found.
    engine::Node* node = findNodeByPath(root, step.node);
    const bool needsNode = step.kind == K::Show || step.kind == K::Hide || step.kind == K::Enable ||
                           step.kind == K::Disable || step.kind == K::NamedAction || step.kind == K::Run ||
                           step.kind == K::Stop;
    if (needsNode && !node) {
        engine::log("%s: event step: no node '%s'", step.where().c_str(), step.node.c_str());
        return;
    }
    switch (step.kind) {
        case K::Show:
        case K::Hide:
            node->setVisible(step.kind == K::Show);
            break;
        case K::Enable:
        case K::Disable: {
            const bool on = step.kind == K::Enable;
            if (auto* item = dynamic_cast<engine::MenuItem*>(node)) item->setEnabled(on);
            else if (auto* menu = dynamic_cast<engine::Menu*>(node)) menu->setEnabled(on);
            else engine::log("%s: event step: '%s' is not a menu or menu item", step.where().c_str(), step.node.c_str());
            break;
        }
        case K::NamedAction:
            runNamedAction(node, step.name);
            break;
        case K::Run:
            // The parsed action serves as a template: each run gets its own clone, since the same
            // step can run again while an earlier run is still going.
            node->runAction(step.action->clone());
            break;
        case K::Stop:
            node->stopAllActions();
            break;
        case K::Sound:
            SceneAudio::playSound(step.name);
            break;
        case K::Music:
            SceneAudio::playMusic(step.name);
            break;
        case K::StopMusic:
            SceneAudio::stopMusic();
            break;
        case K::Event:
            runEventOn(root, step.name);
            break;
        case K::Callback:
            if (Callback cb = callbackFor(step.name)) cb(node ? node : root);
            break;
    }
}

// --- nodes and actions ---

engine::Node* SceneNode::childByPath(const std::string& path) const { return findNodeByPath(sceneRoot(), path); }

engine::Ptr<engine::Sprite> SceneNode::frameSprite(const std::string& name) { return toolkit::frameSprite(name); }

engine::Ptr<engine::Action> SceneNode::namedAction(const engine::Node* node, const std::string& name) const {
    return namedActions_.make(node, name);
}

engine::Action* SceneNode::runNamedAction(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    engine::Ptr<engine::Action> action = namedAction(node, name);
    if (!action) {
        engine::log("node '%s' has no action '%s'", node->name().c_str(), name.c_str());
        return nullptr;
    }
    return node->runAction(action);
}

engine::Action* SceneNode::runNamedAction(const std::string& path, const std::string& name) {
    engine::Node* node = childByPath(path);
    if (!node) {
        engine::log("no node '%s' to run action '%s' on", path.c_str(), name.c_str());
        return nullptr;
    }
    return runNamedAction(node, name);
}

// --- hooks ---

SceneNode::Callback SceneNode::callbackFor(const std::string&) { return {}; }

bool SceneNode::onCustomEntity(const std::string&, const SceneElement&) { return false; }

// --- effects ---

void SceneNode::addEffectDeclaration(EffectDeclaration declaration) {
    // Stored first, so the declaration is kept even without a handler. The reference passed on
    // points into effects_ and is good only until another declaration is added.
    effects_.push_back(std::move(declaration));
    if (EffectHandler* handler = EffectHandler::installed()) handler->declare(*this, effects_.back());
}

void SceneNode::applyEffects() {
    if (EffectHandler* handler = EffectHandler::installed()) handler->applyDeferred(*this);
}

// --- current owner ---

void SceneNode::beginOwnerPeriod() { ownerStack().push_back(this); }

void SceneNode::endOwnerPeriod() {
    // Searching from the end removes the innermost period of this object, wherever it sits: with
    // A, B, A on the stack, ending A leaves A, B. Without an open period nothing changes.
    auto& stack = ownerStack();
    auto it = std::find(stack.rbegin(), stack.rend(), this);
    if (it != stack.rend()) stack.erase(std::next(it).base());
}

SceneNode* SceneNode::currentOwner() {
    const auto& stack = ownerStack();
    return stack.empty() ? nullptr : stack.back();
}

}  // namespace toolkit

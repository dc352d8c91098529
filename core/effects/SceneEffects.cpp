/*
 * Turns the effects declared in a scene file into Effect objects and hands them to the effect
 * sprites and labels their target paths lead to. Declaring reads the element again from its file,
 * builds each child, collects its target paths, then either applies the effect at once or queues
 * it; applyDeferred later empties the queues. The queues live in the scene node's effect state,
 * grouped by declaring node. A built effect serves as a pattern, since each target attaches its
 * own clone, and paths are resolved only when the effect is applied.
 */
#include "core/effects/SceneEffects.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "core/effects/EffectLabel.h"
#include "core/effects/EffectSprite.h"
#include "core/effects/LightEffect.h"
#include "core/effects/SimpleEffect.h"
#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "toolkit/DisplayPreferences.h"
#include "toolkit/NodePath.h"
#include "toolkit/PropertyReader.h"
#include "toolkit/ResolutionSuffix.h"
#include "toolkit/SceneFile.h"
#include "toolkit/SceneNode.h"

namespace {

using engine::Ptr;

// One built effect and where it was declared ("file:line: <tag>: ").
struct DeclaredEffect {
    Ptr<Effect> effect;
    // Stored as text so that a waiting effect can still name its place in the file when a target
    // turns out to be missing later.
    std::string where;
};

// The effects one node declared.
struct NodeEffects {
    Ptr<engine::Node> hold;  // keeps the declaring node alive (null for the owner itself)
    // Kept per node rather than per <effects> element, so a second <effects> of the same node goes
    // on waiting too.
    bool deferring = false;  // set by the first autoapply="false"; holds for every later effect
    std::vector<DeclaredEffect> deferred;
    // Index of the next effect to hand out, never above deferred.size(); effects queued after one
    // applyDeferred start here at the next.
    size_t applied = 0;      // deferred effects already handed out by applyEffects
};

// Declaring nodes in the order they first declared something, so applying is deterministic.
struct OwnerEffects {
    std::vector<std::pair<engine::Node*, NodeEffects>> nodes;

    // Finds the node's record or appends an empty one. The reference holds only until another node
    // is added, because the vector may then move its records.
    NodeEffects& of(engine::Node* node) {
        for (auto& [n, effects] : nodes)
            if (n == node) return effects;
        nodes.emplace_back(node, NodeEffects());
        return nodes.back().second;
    }
};

// Creates the state on first use. The slot is untyped, but make_shared remembers how to destroy an
// OwnerEffects; the cast is valid only while nothing else stores a different type there.
OwnerEffects& stateOf(toolkit::SceneNode& scene) {
    std::shared_ptr<void>& slot = scene.effectState();
    if (!slot) slot = std::make_shared<OwnerEffects>();
    return *static_cast<OwnerEffects*>(slot.get());
}

std::string whereOf(const toolkit::SceneFile& file, const toolkit::SceneElement& element) {
    return file.path() + ":" + std::to_string(file.lineOf(element)) + ": <" + element.name() + ">: ";
}

// Each path is looked up from the declaring node at this moment, and a bad one costs only that
// target. A path listed twice attaches two clones.
void applyEffect(engine::Node* declaring, const DeclaredEffect& declared, size_t order) {
    for (const std::string& path : declared.effect->getTargetPaths()) {
        engine::Node* target = toolkit::findNodeByPath(declaring, path);
        if (!target) {
            engine::log("%starget '%s' not found; skipped", declared.where.c_str(), path.c_str());
        } else if (auto* sprite = dynamic_cast<EffectSprite*>(target)) {
            sprite->addEffect(declared.effect.get(), static_cast<long>(order));
        } else if (auto* label = dynamic_cast<EffectLabel*>(target)) {
            label->addEffect(declared.effect.get(), static_cast<long>(order));
        } else {
            engine::log("%starget '%s' is neither an effectsprite nor an effectlabel; skipped", declared.where.c_str(),
                        path.c_str());
        }
    }
}

Ptr<Effect> buildSimple(const toolkit::PropertyReader& props) {
    const std::string shader = props.path("shader");
    if (shader.empty()) {
        props.complain("attribute 'shader' is missing; effect skipped");
        return nullptr;
    }
    // A failed shader still yields an effect, which takes its place in the waiting list, so the
    // order numbers of later effects do not shift.
    Ptr<SimpleEffect> effect = SimpleEffect::create(shader);
    if (!effect->getProgramState())
        props.complain("shader '" + shader + "' cannot be read or built; the effect draws nothing");
    return effect;
}

// Unlike a simple effect, a light whose shader fails is dropped. Attributes left out keep the
// values LightEffect::create() set, such as radius 500 and white light.
Ptr<Effect> buildLight(const toolkit::PropertyReader& props, toolkit::SceneNode& scene, engine::Node* declaring) {
    Ptr<LightEffect> light = LightEffect::create();
    if (!light) {
        props.complain(std::string("the light shader '") + LightEffect::kShaderPath +
                       "' cannot be read or built; light skipped");
        return nullptr;
    }
    if (props.has("normalmap")) {
        // The attribute holds only the stem: "logo" with a resolution suffix of "-hd" would load
        // "logo-hd_n.png". Macros in the joined name are expanded by setNormalMap.
        const std::string path = props.text("normalmap") + toolkit::resolutionSuffix() + "_n.png";
        light->setNormalMap(path);
        if (!light->getNormalMap())
            props.complain("normal map '" + light->getNormalMapPath() + "' cannot be loaded; the light shows no relief");
    }
    if (props.has("pos")) {
        // Filled only for the parse; when that fails the array is ignored and the light stays
        // where it was created.
        float p[3] = {0, 0, 0};
        const std::string text = props.text("pos");
        if (toolkit::PropertyReader::parseFloats(text, p, 3))
            light->setPosition(engine::Vec3(p[0], p[1], p[2]));
        else
            props.complain("attribute 'pos' = '" + text + "' is not three numbers \"x,y,z\"; using 0,0,0");
    }
    // The setter keeps the radius at 1 or more, so radius="0" gives 1.
    if (props.has("radius")) light->setLightCutoffRadius(static_cast<float>(props.integer("radius", 500)));
    light->setBrightness(props.number("bright", 0));
    if (props.has("lightcolor")) light->setLightColor(props.color3("lightcolor", engine::Color3B(255, 255, 255)));
    if (props.has("ambientlightcolor"))
        light->setAmbientLightColor(props.color3("ambientlightcolor", engine::Color3B(127, 127, 127)));
    if (props.has("animation")) {
        const std::string name = props.text("animation");
        if (Ptr<engine::Action> action = scene.namedAction(declaring, name)) {
            // LightEffect::clone() copies the action of tag 0 only. With another tag the clones
            // attached to the targets would stand still while this light moves.
            action->setTag(0);
            light->runAction(action);
        } else {
            props.complain("the declaring node has no action '" + name + "'; the light stays still");
        }
    }
    // Must come before the effect is applied, because a clone is placed under its source's parent.
    // It also makes "pos" relative to the declaring node.
    declaring->addChild(light);
    return light;
}

// The <effects> element in the file as it reads now (a file changed since the
// build gives its new elements). Found by its byte offset, so two
// declarations on one line stay apart; elements are kept in the order of
// their offsets.
toolkit::SceneElement originalElement(const toolkit::SceneFile& file, ptrdiff_t offset) {
    const toolkit::SceneElement root = file.root();
    const auto& elements = file.compiled().elements();
    // A subtree fills one unbroken index range; the + 1 leaves out the root itself.
    const auto first = elements.begin() + root.index() + 1, last = elements.begin() + root.subtreeEnd();
    const auto found = std::lower_bound(first, last, offset, [](const toolkit::SceneTemplate::Element& e, ptrdiff_t o) {
        return static_cast<ptrdiff_t>(e.offset) < o;
    });
    // Only an exact hit counts: with offsets 10, 40 and 90, asking for 41 lands on 90 and gives
    // the empty element. The tag test rejects a different element that an edited file now has at
    // that offset.
    if (found == last || static_cast<ptrdiff_t>(found->offset) != offset || found->tag != "effects") return {};
    return file.compiled().element(static_cast<uint32_t>(found - elements.begin()));
}

}  // namespace

// Problems reading the declaration are logged even under reduced motion, since that setting is
// checked afterwards; it then leaves the scene without built or queued effects.
void SceneEffects::declare(toolkit::SceneNode& scene, const toolkit::EffectDeclaration& declaration) {
    engine::Node* declaring = declaration.node ? declaration.node : scene.sceneRoot();
    if (!declaring) return;
    std::shared_ptr<toolkit::SceneFile> file = toolkit::SceneFile::open(declaration.file);
    const toolkit::SceneElement effects = file ? originalElement(*file, declaration.offset) : toolkit::SceneElement();
    if (!effects) {
        engine::log("%s:%d: <effects>: the declaration cannot be read again; its effects are skipped",
                    declaration.file.c_str(), declaration.line);
        return;
    }

    // The shine and light effects are motion: the player asked for none.
    if (toolkit::DisplayPreferences::reducedMotion()) return;

    NodeEffects& mine = stateOf(scene).of(declaring);
    // The queue refers to its node by raw pointer, so the first hold given is kept for as long as
    // the state lives.
    if (!mine.hold && declaration.hold) mine.hold = declaration.hold;
    for (const toolkit::SceneElement& element : effects.children()) {
        toolkit::PropertyReader props(element, *file);
        const std::string tag = element.name();
        Ptr<Effect> effect;
        if (tag == "simple") {
            effect = buildSimple(props);
        } else if (tag == "light") {
            effect = buildLight(props, scene, declaring);
        } else {
            props.complain("unknown effect (expected <simple> or <light>); skipped");
            continue;
        }
        if (!effect) continue;
        // A child counts as a target whatever its tag; only "value" matters. Paths must be
        // collected before applyEffect reads them.
        for (const toolkit::SceneElement& target : element.children()) {
            toolkit::PropertyReader targetProps(target, *file);
            if (!targetProps.has("value")) {
                targetProps.complain("a target needs a node path in attribute 'value'; skipped");
                continue;
            }
            effect->addTargetPath(targetProps.text("value"));
        }
        // This only ever switches waiting on; a later autoapply="true" does not end it. For
        // effects A, B with "false" and C, A is applied at once with order 0, while B and C wait
        // and get 0 and 1. A waiting light is already in the tree by now.
        if (props.has("autoapply") && !props.boolean("autoapply", true)) mine.deferring = true;
        DeclaredEffect declared{effect, whereOf(*file, element)};
        if (mine.deferring)
            mine.deferred.push_back(std::move(declared));
        else
            applyEffect(declaring, declared, mine.deferred.size());
    }
}

void SceneEffects::applyDeferred(toolkit::SceneNode& scene) {
    // Targets are searched for only now, so nodes added since the declaration can be found. Three
    // waiting effects get orders 0, 1 and 2; one queued afterwards gets 3 on the next call.
    for (auto& [node, mine] : stateOf(scene).nodes) {
        // Each waiting effect is handed out once, however often applyEffects runs.
        for (; mine.applied < mine.deferred.size(); ++mine.applied)
            applyEffect(node, mine.deferred[mine.applied], mine.applied);
    }
}

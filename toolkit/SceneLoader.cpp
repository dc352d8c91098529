/*
 * Turns a parsed scene file into engine nodes by mutual recursion: buildChildren sorts each child
 * element by its name, and buildNode has a factory make the node, sets it up through applyCommon,
 * joins it to its parent and calls buildChildren for what it holds. An include runs a nested
 * loader over the other file under the same parent. All loaders of one build write to one Shared
 * record, so the gathered elements, the unknown tags already reported and the nesting count span
 * every file. Attribute names are checked against SceneSchema along the way, until the file is
 * marked as checked.
 */
#include "toolkit/SceneLoader.h"
#include "toolkit/DisplayPreferences.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "toolkit/FrameLayout.h"
#include "toolkit/Macros.h"
#include "toolkit/ModalGuard.h"
#include "toolkit/NodeBuild.h"
#include "toolkit/NodeTypeRegistry.h"
#include "toolkit/PropertyReader.h"
#include "toolkit/SceneFile.h"
#include "toolkit/SceneSchema.h"

namespace toolkit {

namespace {

// The attributes of an element the loader hands on whole (events, actions,
// effects, drawing shapes), and of everything inside it. Its subtree is one
// run of the compiled file's elements in document order, walked flat: such a
// subtree may be nested far deeper than the call stack would take (the
// builders refuse the deep parts later, with their own log).
void checkSubtree(const SceneElement& element, const SceneFile& file) {
    if (file.schemaChecked()) return;
    const SceneSchema& schema = SceneSchema::instance();
    const SceneTemplate& compiled = file.compiled();
    // subtreeEnd is one past the last descendant, so an element at index 5 with three descendants
    // covers 5 to 8 and ends at 9. A Custom element is reported on itself at most, and the walk
    // then jumps over everything inside it.
    for (uint32_t i = element.index(), end = element.subtreeEnd(); i < end;) {
        const SceneElement node = compiled.element(i);
        schema.reportUnknownAttributes(node, file);
        const SceneSchema::Element* e = schema.find(node.nameView());
        i = e && e->kind == SceneSchema::Kind::Custom ? node.subtreeEnd() : i + 1;
    }
}

}  // namespace

// The outermost loader starts a fresh Shared at include depth 0, so limits and reports begin anew
// with each build.
SceneLoader::SceneLoader(SceneNode& target, SceneNode& owner, std::shared_ptr<SceneFile> file)
    : SceneLoader(target, owner, std::move(file), std::make_shared<Shared>(), 0) {}

SceneLoader::SceneLoader(SceneNode& target, SceneNode& owner, std::shared_ptr<SceneFile> file,
                         std::shared_ptr<Shared> shared, int depth)
    : target_(target), owner_(owner), file_(std::move(file)), shared_(std::move(shared)), depth_(depth) {}

SceneNode::Callback SceneLoader::callbackFor(const std::string& description) {
    return owner_.callbackFor(description);
}

// The reserved names are tested before the registry, so a node type registered as "events" or
// "include" would not be reached from here. onCustomEntity is the last resort, asked only about
// names the registry lacks.
void SceneLoader::buildChildren(const SceneElement& element, engine::Node* parent) {
    const NodeTypeRegistry& registry = NodeTypeRegistry::instance();
    for (const SceneElement& child : element.children()) {
        const char* tag = child.name();
        const std::string_view name = child.nameView();
        if (name == "events") {
            checkSubtree(child, *file_);
            // The entry shares ownership of the file, which keeps the element's text alive after
            // an included file's loader is gone; the node is a plain pointer and is not kept alive
            // by it.
            shared_->events.push_back({file_, parent, child});
        } else if (name == "actions") {
            checkSubtree(child, *file_);
            shared_->actions.push_back({file_, parent, child});
        } else if (name == "effects") {
            checkSubtree(child, *file_);
            shared_->effects.push_back({file_, parent, child});
        } else if (name == "include") {
            if (!file_->schemaChecked()) SceneSchema::instance().reportUnknownAttributes(child, *file_);
            include(child, parent);
        } else if (registry.has(name)) {
            buildNode(child, parent);
        } else if (!target_.onCustomEntity(tag, child)) {
            // The set lives in Shared, so the same unknown tag is logged once per file path
            // however often it appears, while the hook is still asked about each occurrence.
            if (shared_->unknown.insert(file_->path() + "|" + tag).second)
                file_->report(child, std::string("unknown element <") + tag + ">; skipped" +
                                        SceneSchema::didYouMean(tag, SceneSchema::instance().elementNames()));
        }
    }
}

void SceneLoader::include(const SceneElement& element, engine::Node* parent) {
    PropertyReader props(element, *file_);
    const std::string path = props.path("file");
    if (path.empty()) {
        props.complain("needs a 'file'");
        return;
    }
    // The outermost file has depth 0 and the eighth nested file depth 8, whose own includes are
    // refused. This is what ends a file that includes itself.
    if (depth_ >= kMaxIncludeDepth) {
        props.complain("includes nest deeper than " + std::to_string(kMaxIncludeDepth) + "; '" + path +
                       "' not included");
        return;
    }
    auto included = SceneFile::open(path);
    if (!included) {
        props.complain("cannot include '" + path + "'");
        return;
    }
    SceneLoader nested(target_, owner_, included, shared_, depth_ + 1);
    // The included root is not built itself: its children go straight under the including
    // element's parent, in the place of the include.
    nested.buildChildren(included->root(), parent);
    // Marked only after the build, since the checks made during it are skipped once the mark is
    // set.
    included->markSchemaChecked();
}

engine::Ptr<engine::Node> SceneLoader::buildNode(const SceneElement& element, engine::Node* parent) {
    // nodeDepth counts the node elements open around this one, so 64 nested levels are built and
    // the 65th is refused. Being shared, it goes on counting across includes.
    if (shared_->nodeDepth >= kMaxNodeDepth) {
        if (!shared_->tooDeepReported) {
            shared_->tooDeepReported = true;
            file_->report(element, std::string("nodes nest deeper than ") + std::to_string(kMaxNodeDepth) + "; <" +
                                       element.name() + "> and everything below it skipped");
        }
        return nullptr;
    }
    const NodeFactory* factory = NodeTypeRegistry::instance().find(element.nameView());
    if (!factory) {
        file_->report(element, std::string("unknown node type <") + element.name() + ">");
        return nullptr;
    }
    if (!file_->schemaChecked()) SceneSchema::instance().reportUnknownAttributes(element, *file_);
    PropertyReader props(element, *file_);
    // The factory can answer through this record as well: childParent redirects the children to
    // another node than the one returned, and buildChildren set to false keeps the loader from
    // building them.
    NodeBuild build{props, parent, *this};
    engine::Ptr<engine::Node> node = (*factory)(build);
    if (!node) {
        props.complain("could not be built; skipped");
        return nullptr;
    }
    int z = 0;
    // The node has no parent yet at this point, so the parent is passed in for values measured
    // from it. The z order comes back through z because addChild takes it below.
    applyCommon(props, node.get(), parent, z);
    if (parent) parent->addChild(node, z);
    if (build.buildChildren) {
        // Children are built after this node has its size and position, so they can be placed
        // relative to it. The count goes up only around this call, which leaves siblings on the
        // same level.
        ++shared_->nodeDepth;
        buildChildren(element, build.childParent ? build.childParent : node.get());
        --shared_->nodeDepth;
    } else {
        for (const SceneElement& child : element.children()) checkSubtree(child, *file_);  // a drawnode's shapes
    }
    return node;
}

namespace {

// The attributes every node takes, in the order they are applied (size
// before a "parent:" position, x and y after position, scale before its axes).
enum CommonAttribute {
    // These values index the array in applyCommon, where kCommonCount is both the array's size and
    // the answer for a name that matches nothing. The order of application itself comes from the
    // sequence of statements there.
    kName, kTag, kZ, kGlobalZ, kAnchor, kIgnoreAnchor, kSize, kPosition, kX, kY, kScale, kScaleX, kScaleY,
    kRotation, kColor, kOpacity, kCascadeOpacity, kCascadeColor, kVisible, kMotion, kCommonCount
};

// Which common attribute `name` is, or kCommonCount.
int commonAttribute(const char* name) {
    auto is = [name](const char* candidate) { return std::strcmp(name, candidate) == 0; };
    // The first letter narrows the search to a few full comparisons; an empty name falls to the
    // default.
    switch (name[0]) {
        case 'n': return is("name") ? kName : kCommonCount;
        case 't': return is("tag") ? kTag : kCommonCount;
        case 'z': return name[1] == '\0' ? kZ : kCommonCount;
        case 'g': return is("globalz") ? kGlobalZ : kCommonCount;
        case 'a': return is("anchor") ? kAnchor : kCommonCount;
        case 'i': return is("ignoreanchor") ? kIgnoreAnchor : kCommonCount;
        case 'p': return is("position") ? kPosition : kCommonCount;
        case 'x': return name[1] == '\0' ? kX : kCommonCount;
        case 'y': return name[1] == '\0' ? kY : kCommonCount;
        case 'r': return is("rotation") ? kRotation : kCommonCount;
        case 'o': return is("opacity") ? kOpacity : kCommonCount;
        case 'm': return is("motion") ? kMotion : kCommonCount;
        case 'v': return is("visible") ? kVisible : kCommonCount;
        case 's':
            if (is("size")) return kSize;
            if (is("scale")) return kScale;
            if (is("scalex")) return kScaleX;
            return is("scaley") ? kScaleY : kCommonCount;
        case 'c':
            if (is("color")) return kColor;
            if (is("cascadeopacity")) return kCascadeOpacity;
            return is("cascadecolor") ? kCascadeColor : kCommonCount;
        default: return kCommonCount;
    }
}

}  // namespace

void SceneLoader::applyCommon(const PropertyReader& props, engine::Node* node, engine::Node* parent, int& z) {
    // One pass over the element's attributes finds every common one.
    SceneAttribute a[kCommonCount];
    for (const SceneAttribute& attribute : props.element().attributes()) {
        const int which = commonAttribute(attribute.name());
        if (which != kCommonCount && !a[which]) a[which] = attribute;  // the first of a repeated name counts
    }
    if (a[kName]) node->setName(props.text(a[kName]));
    if (a[kTag]) node->setTag(props.integer(a[kTag], node->tag()));
    // Without a "z" attribute, the order the factory gave the node is kept instead of being reset
    // to 0 by addChild.
    if (a[kZ]) z = props.integer(a[kZ], 0);
    else z = node->localZOrder();
    if (a[kGlobalZ]) node->setGlobalZOrder(props.number(a[kGlobalZ], 0));
    if (a[kAnchor]) node->setAnchorPoint(props.pair(a[kAnchor], node->anchorPoint()));
    if (a[kIgnoreAnchor]) node->setIgnoreAnchorPointForPosition(props.boolean(a[kIgnoreAnchor], false));
    if (a[kSize]) node->setContentSize(props.size(a[kSize], node->contentSize()));
    if (a[kPosition]) node->setPosition(props.point(a[kPosition], node->position(), parent));
    // Either one may be given alone, the node's present coordinate being passed as the fallback
    // for the other: x="40" after position 10,20 leads to 40,20.
    if (a[kX] || a[kY]) node->setPosition(props.number(a[kX], node->position().x), props.number(a[kY], node->position().y));
    if (a[kScale]) node->setScale(props.number(a[kScale], 1));
    // The axes come after the uniform scale, which would overwrite them otherwise: scale="2" with
    // scaley="1" ends as 2 by 1.
    if (a[kScaleX]) node->setScaleX(props.number(a[kScaleX], node->scaleX()));
    if (a[kScaleY]) node->setScaleY(props.number(a[kScaleY], node->scaleY()));
    if (a[kRotation]) node->setRotation(props.number(a[kRotation], 0));
    if (a[kColor]) node->setColor(props.color3(a[kColor], node->color()));
    if (a[kOpacity]) {
        int o = props.integer(a[kOpacity], node->opacity());
        // Clamped before the cast to eight bits, where 300 would wrap round to 44.
        if (o < 0 || o > 255) {
            props.complain("opacity " + std::to_string(o) + " is outside 0..255; clamped");
            o = o < 0 ? 0 : 255;
        }
        node->setOpacity(static_cast<uint8_t>(o));
    }
    if (a[kCascadeOpacity]) node->setCascadeOpacityEnabled(props.boolean(a[kCascadeOpacity], true));
    if (a[kCascadeColor]) node->setCascadeColorEnabled(props.boolean(a[kCascadeColor], true));
    if (a[kVisible]) node->setVisible(props.boolean(a[kVisible], true));
    // motion="decoration": only there to move (confetti, a glow); hidden for good with reduced motion.
    if (a[kMotion]) {
        // Handled after "visible", so that reduced motion wins over visible="true" on a
        // decoration.
        const std::string motion = props.text(a[kMotion]);
        if (motion != "decoration")
            props.complain("attribute 'motion' = '" + motion + "' is not decoration; ignored");
        else if (DisplayPreferences::reducedMotion())
            node->setVisible(false);
    }
    // The frame layout comes after the common attributes, so it meets the node with its size,
    // anchor and scale already set.
    applyFrameLayout(props, *node, parent);
    applyModal(props, *node);
}

}  // namespace toolkit

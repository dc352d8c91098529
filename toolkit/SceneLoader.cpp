#include "toolkit/SceneLoader.h"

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
// effects, drawing shapes), and of everything inside it. Walked with a stack
// of its own: such a subtree may be nested far deeper than the call stack
// would take (the builders refuse the deep parts later, with their own log).
void checkSubtree(const pugi::xml_node& element, const SceneFile& file) {
    const SceneSchema& schema = SceneSchema::instance();
    std::vector<pugi::xml_node> pending{element};
    while (!pending.empty()) {
        pugi::xml_node node = pending.back();
        pending.pop_back();
        schema.reportUnknownAttributes(node, file);
        const SceneSchema::Element* e = schema.find(node.name());
        if (e && e->kind == SceneSchema::Kind::Custom) continue;
        for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling())
            if (child.type() == pugi::node_element) pending.push_back(child);
    }
}

}  // namespace

SceneLoader::SceneLoader(SceneNode& target, SceneNode& owner, std::shared_ptr<SceneFile> file)
    : SceneLoader(target, owner, std::move(file), std::make_shared<Shared>(), 0) {}

SceneLoader::SceneLoader(SceneNode& target, SceneNode& owner, std::shared_ptr<SceneFile> file,
                         std::shared_ptr<Shared> shared, int depth)
    : target_(target), owner_(owner), file_(std::move(file)), shared_(std::move(shared)), depth_(depth) {}

SceneNode::Callback SceneLoader::callbackFor(const std::string& description) {
    return owner_.callbackFor(description);
}

void SceneLoader::buildChildren(const pugi::xml_node& element, engine::Node* parent) {
    const NodeTypeRegistry& registry = NodeTypeRegistry::instance();
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const char* tag = child.name();
        if (std::strcmp(tag, "events") == 0) {
            checkSubtree(child, *file_);
            shared_->events.push_back({file_, parent, child});
        } else if (std::strcmp(tag, "actions") == 0) {
            checkSubtree(child, *file_);
            shared_->actions.push_back({file_, parent, child});
        } else if (std::strcmp(tag, "effects") == 0) {
            checkSubtree(child, *file_);
            shared_->effects.push_back({file_, parent, child});
        } else if (std::strcmp(tag, "include") == 0) {
            SceneSchema::instance().reportUnknownAttributes(child, *file_);
            include(child, parent);
        } else if (registry.has(tag)) {
            buildNode(child, parent);
        } else if (!target_.onCustomEntity(tag, child)) {
            if (shared_->unknown.insert(file_->path() + "|" + tag).second)
                file_->report(child, std::string("unknown element <") + tag + ">; skipped" +
                                        SceneSchema::didYouMean(tag, SceneSchema::instance().elementNames()));
        }
    }
}

void SceneLoader::include(const pugi::xml_node& element, engine::Node* parent) {
    PropertyReader props(element, *file_);
    const std::string path = props.path("file");
    if (path.empty()) {
        props.complain("needs a 'file'");
        return;
    }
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
    nested.buildChildren(included->root(), parent);
}

engine::Ptr<engine::Node> SceneLoader::buildNode(const pugi::xml_node& element, engine::Node* parent) {
    if (shared_->nodeDepth >= kMaxNodeDepth) {
        if (!shared_->tooDeepReported) {
            shared_->tooDeepReported = true;
            file_->report(element, std::string("nodes nest deeper than ") + std::to_string(kMaxNodeDepth) + "; <" +
                                       element.name() + "> and everything below it skipped");
        }
        return nullptr;
    }
    const NodeFactory* factory = NodeTypeRegistry::instance().find(element.name());
    if (!factory) {
        file_->report(element, std::string("unknown node type <") + element.name() + ">");
        return nullptr;
    }
    SceneSchema::instance().reportUnknownAttributes(element, *file_);
    PropertyReader props(element, *file_);
    NodeBuild build{props, parent, *this};
    engine::Ptr<engine::Node> node = (*factory)(build);
    if (!node) {
        props.complain("could not be built; skipped");
        return nullptr;
    }
    int z = 0;
    applyCommon(element, node.get(), parent, z);
    if (parent) parent->addChild(node, z);
    if (build.buildChildren) {
        ++shared_->nodeDepth;
        buildChildren(element, build.childParent ? build.childParent : node.get());
        --shared_->nodeDepth;
    } else {
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element) checkSubtree(child, *file_);  // a drawnode's shapes
    }
    return node;
}

void SceneLoader::applyCommon(const pugi::xml_node& element, engine::Node* node, engine::Node* parent, int& z) {
    PropertyReader props(element, *file_);
    if (props.has("name")) node->setName(props.text("name"));
    if (props.has("tag")) node->setTag(props.integer("tag", node->tag()));
    if (props.has("z")) z = props.integer("z", 0);
    else z = node->localZOrder();
    if (props.has("globalz")) node->setGlobalZOrder(props.number("globalz", 0));
    if (props.has("anchor")) node->setAnchorPoint(props.pair("anchor", node->anchorPoint()));
    if (props.has("ignoreanchor")) node->setIgnoreAnchorPointForPosition(props.boolean("ignoreanchor", false));
    if (props.has("size")) node->setContentSize(props.size("size", node->contentSize()));
    if (props.has("position")) node->setPosition(props.point("position", node->position(), parent));
    if (props.has("x") || props.has("y"))
        node->setPosition(props.number("x", node->position().x), props.number("y", node->position().y));
    if (props.has("scale")) node->setScale(props.number("scale", 1));
    if (props.has("scalex")) node->setScaleX(props.number("scalex", node->scaleX()));
    if (props.has("scaley")) node->setScaleY(props.number("scaley", node->scaleY()));
    if (props.has("rotation")) node->setRotation(props.number("rotation", 0));
    if (props.has("color")) node->setColor(props.color3("color", node->color()));
    if (props.has("opacity")) {
        int o = props.integer("opacity", node->opacity());
        if (o < 0 || o > 255) {
            props.complain("opacity " + std::to_string(o) + " is outside 0..255; clamped");
            o = o < 0 ? 0 : 255;
        }
        node->setOpacity(static_cast<uint8_t>(o));
    }
    if (props.has("cascadeopacity")) node->setCascadeOpacityEnabled(props.boolean("cascadeopacity", true));
    if (props.has("cascadecolor")) node->setCascadeColorEnabled(props.boolean("cascadecolor", true));
    if (props.has("visible")) node->setVisible(props.boolean("visible", true));
    applyFrameLayout(props, *node, parent);
    applyModal(props, *node);
}

}  // namespace toolkit

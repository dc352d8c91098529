#pragma once
// Builds the elements of one scene file (and the files it includes) into
// nodes. Node elements go through the node-type registry; <events>,
// <actions> and <effects> are gathered and handed over once the tree is
// complete (see SceneNode); <include file="..."/> builds another file's
// elements in place; anything else goes to the loading node's onCustomEntity.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "toolkit/SceneElement.h"

#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"
#include "toolkit/SceneNode.h"

namespace toolkit {

class PropertyReader;
class SceneFile;

class SceneLoader {
public:
    // One element gathered for after the build, with the file that holds it.
    struct Gathered {
        std::shared_ptr<SceneFile> file;
        engine::Node* node = nullptr;  // the node it was declared under
        SceneElement element;
    };

    // `target`: the node whose loadScene/loadNode runs (custom elements);
    // `owner`: where callback descriptions go (the current owner, or target).
    SceneLoader(SceneNode& target, SceneNode& owner, std::shared_ptr<SceneFile> file);

    // Builds every child element of `element` into `parent`.
    void buildChildren(const SceneElement& element, engine::Node* parent);
    // One node element: factory, common attributes, joined to `parent` (when
    // not null), then its own children. Null (logged) when skipped.
    engine::Ptr<engine::Node> buildNode(const SceneElement& element, engine::Node* parent);

    // The owner's handler for a callback description (empty when none).
    SceneNode::Callback callbackFor(const std::string& description);
    const SceneFile& file() const { return *file_; }
    SceneNode& target() { return target_; }

    const std::vector<Gathered>& events() const { return shared_->events; }
    const std::vector<Gathered>& actions() const { return shared_->actions; }
    const std::vector<Gathered>& effects() const { return shared_->effects; }

    // Includes deeper than this are refused (a file including itself).
    static constexpr int kMaxIncludeDepth = 8;
    // Nodes nested deeper than this (counted through includes) are skipped
    // with what they hold: the build recurses once per level.
    static constexpr int kMaxNodeDepth = 64;

private:
    struct Shared {
        std::vector<Gathered> events, actions, effects;
        std::set<std::string> unknown;  // "path|tag" already reported
        int nodeDepth = 0;               // node elements open around the one being built
        bool tooDeepReported = false;    // the depth limit is logged once per build
    };
    SceneLoader(SceneNode& target, SceneNode& owner, std::shared_ptr<SceneFile> file, std::shared_ptr<Shared> shared,
                int depth);
    void include(const SceneElement& element, engine::Node* parent);
    void applyCommon(const PropertyReader& props, engine::Node* node, engine::Node* parent, int& z);

    SceneNode& target_;
    SceneNode& owner_;
    std::shared_ptr<SceneFile> file_;
    std::shared_ptr<Shared> shared_;
    int depth_ = 0;
};

}  // namespace toolkit

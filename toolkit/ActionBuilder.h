#pragma once
// Builds engine actions from scene-file elements:
//   <moveto duration="1" to="10,20"/>      <moveby duration="1" by="0,-40"/>
//   <scaleto duration="1" scale="2"/>      <scaleby duration="1" scalex="2" scaley="1"/>
//   <fadein duration="1"/> <fadeout duration="1"/> <fadeto duration="1" opacity="128"/>
//   <delay duration="0.5"/>  <show/> <hide/>  <sound name="keyPress"/>  <event name="onX"/>
//   <sequence>...</sequence> <spawn>...</spawn> <repeat times="3">...</repeat>
//   <repeatforever>...</repeatforever>
// Every action takes an optional "tag". A bad element is logged ("file:line")
// and gives null; a composite skips its bad parts. Nesting is limited to
// kMaxDepth levels.
#include <functional>
#include <string>

#include "toolkit/SceneElement.h"

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace toolkit {

class SceneFile;

class ActionBuilder {
public:
    // Runs a scene event by name when an <event> action is reached.
    using EventRunner = std::function<void(const std::string&)>;

    ActionBuilder(const SceneFile& file, EventRunner runEvent);

    static bool isActionTag(const std::string& tag);

    // Actions nested deeper than this are skipped with what they hold: the
    // build recurses once per level.
    static constexpr int kMaxDepth = 32;

    // One action element; null after logging.
    engine::Ptr<engine::Action> build(const SceneElement& element) const;
    // The element's child actions as one action: a single child as it is,
    // several in a sequence. Null (logged) when there is none.
    engine::Ptr<engine::Action> buildChildren(const SceneElement& element) const;

private:
    engine::Ptr<engine::Action> buildUntagged(const SceneElement& element) const;
    bool finiteChildren(const SceneElement& element, std::vector<engine::Ptr<engine::FiniteTimeAction>>& out) const;

    const SceneFile& file_;
    EventRunner runEvent_;
    mutable int depth_ = 0;                // action elements open around the one being built
    mutable bool tooDeepReported_ = false;  // the depth limit is logged once per builder
};

}  // namespace toolkit

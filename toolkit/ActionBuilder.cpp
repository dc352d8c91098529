/*
 * Turns a scene-file element into an engine action, recursing through composites. build() is the
 * entry at every level: it checks the depth, lets buildUntagged() pick the action by element name,
 * then sets the tag on the result. Composites collect their children through finiteChildren(),
 * which calls build() again, while buildChildren() joins the actions held by an element that need
 * not be an action itself. A null result means the element is left out. The depth counter is
 * shared by all levels, so one builder must not build on two threads at once.
 */
#include "toolkit/ActionBuilder.h"
#include "toolkit/DisplayPreferences.h"

#include <cstring>
#include <set>
#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/nodes/Node.h"
#include "toolkit/PropertyReader.h"
#include "toolkit/SceneAudio.h"
#include "toolkit/SceneFile.h"

namespace toolkit {

namespace {

// An instant action that calls a function with its target.
class TargetCall : public engine::ActionInstant {
public:
    using Fn = std::function<void(engine::Node*)>;
    static engine::Ptr<TargetCall> create(Fn fn) {
        auto a = engine::make<TargetCall>();
        a->fn_ = std::move(fn);
        return a;
    }
    // The copy shares the function and tag but begins with called_ false, so a clone of an action
    // that has already fired can still fire.
    engine::Ptr<engine::Action> clone() const override {
        auto c = create(fn_);
        c->setTag(tag());
        return c;
    }
    // Clears the flag so that an action started again calls its function again.
    void startWithTarget(engine::Node* target) override {
        ActionInstant::startWithTarget(target);
        called_ = false;
    }
    // Ignores the progress value: the first update after a start makes the call and later ones do
    // nothing.
    void update(float) override {
        if (called_) return;
        // Set before the call, because fn may destroy this action or update it again; no member
        // may be touched once fn has run.
        called_ = true;
        if (fn_) {
            auto fn = fn_;  // the call may drop the last reference to this action
            fn(target());
        }
    }

private:
    Fn fn_;
    bool called_ = false;
};

// Keep in step with the branches of buildUntagged(): a name found only here ends as "unknown
// action", and a branch missing here is not recognised by isActionTag().
const std::set<std::string>& actionTags() {
    static const std::set<std::string> tags = {"moveto", "moveby",  "scaleto", "scaleby",  "fadein",
                                               "fadeout", "fadeto", "delay",   "show",     "hide",
                                               "sound",  "event",   "sequence", "spawn",   "repeat",
                                               "repeatforever"};
    return tags;
}

}  // namespace

// Only a reference to the file is kept, so it must outlive the builder.
ActionBuilder::ActionBuilder(const SceneFile& file, EventRunner runEvent)
    : file_(file), runEvent_(std::move(runEvent)) {}

bool ActionBuilder::isActionTag(const std::string& tag) { return actionTags().count(tag) != 0; }

engine::Ptr<engine::Action> ActionBuilder::build(const SceneElement& element) const {
    // depth_ is 0 for the outermost element, so 32 nested levels are built and the 33rd is
    // refused.
    if (depth_ >= kMaxDepth) {
        if (!tooDeepReported_) {
            tooDeepReported_ = true;
            file_.report(element, std::string("actions nest deeper than ") + std::to_string(kMaxDepth) + "; <" +
                                      element.name() + "> and everything below it skipped");
        }
        return nullptr;
    }
    // Counting around the call keeps the depth balanced whichever of buildUntagged()'s many
    // returns is taken.
    ++depth_;
    engine::Ptr<engine::Action> action = buildUntagged(element);
    --depth_;
    if (action) {
        PropertyReader props(element, file_);
        if (props.has("tag")) action->setTag(props.integer("tag", engine::Action::kInvalidTag));
    }
    return action;
}

// Stricter than finiteChildren(): a lone <repeatforever> is returned as it is, but next to a
// <delay> it makes the whole result null, since a sequence takes finite actions only.
engine::Ptr<engine::Action> ActionBuilder::buildChildren(const SceneElement& element) const {
    std::vector<engine::Ptr<engine::Action>> parts;
    for (const SceneElement& child : element.children()) {
        if (auto a = build(child)) parts.push_back(std::move(a));
    }
    if (parts.empty()) {
        PropertyReader(element, file_).complain("holds no usable action");
        return nullptr;
    }
    // Counts what was built, not what was written: one good child beside a bad one is still
    // returned without a sequence.
    if (parts.size() == 1) return parts.front();
    std::vector<engine::Ptr<engine::FiniteTimeAction>> finite;
    for (auto& p : parts) {
        auto f = engine::ptr_cast<engine::FiniteTimeAction>(p);
        if (!f) {
            PropertyReader(element, file_).complain("an endless action cannot be followed by others");
            return nullptr;
        }
        finite.push_back(std::move(f));
    }
    return engine::Sequence::create(finite);
}

// Skips endless children and keeps the rest. Results are appended, so out must come in empty for
// the check at the end to mean that nothing was usable.
bool ActionBuilder::finiteChildren(const SceneElement& element,
                                   std::vector<engine::Ptr<engine::FiniteTimeAction>>& out) const {
    for (const SceneElement& child : element.children()) {
        auto a = build(child);
        if (!a) continue;
        auto f = engine::ptr_cast<engine::FiniteTimeAction>(a);
        if (!f) {
            file_.report(child, std::string("<") + child.name() + ">: an endless action cannot be part of <" +
                                    element.name() + ">; skipped");
            continue;
        }
        out.push_back(std::move(f));
    }
    if (out.empty()) {
        PropertyReader(element, file_).complain("holds no usable action");
        return false;
    }
    return true;
}

engine::Ptr<engine::Action> ActionBuilder::buildUntagged(const SceneElement& element) const {
    PropertyReader props(element, file_);
    const std::string_view tag = element.nameView();
    // Read before the tag is looked at, so a negative duration is logged even on an element that
    // takes no time, such as <show>.
    float duration = props.number("duration", 0.f);
    if (duration < 0) {
        props.complain("a negative duration counts as 0");
        duration = 0;
    }

    // With reduced motion a move or a scaling ends where it would, at once.
    const float motion = DisplayPreferences::reducedMotion() ? 0.f : duration;
    if (tag == "moveto") return engine::MoveTo::create(motion, props.point("to", {0, 0}, nullptr));
    if (tag == "moveby") return engine::MoveBy::create(motion, props.pair("by", {0, 0}));
    if (tag == "scaleto" || tag == "scaleby") {
        // "scale" is the default for both axes and an axis attribute overrides it: scale="2"
        // scaley="1" gives 2 by 1.
        float s = props.number("scale", 1.f);
        float sx = props.number("scalex", s), sy = props.number("scaley", s);
        if (tag == "scaleto") return engine::ScaleTo::create(motion, sx, sy);
        return engine::ScaleBy::create(motion, sx, sy);
    }
    if (tag == "fadein") return engine::FadeIn::create(duration);
    if (tag == "fadeout") return engine::FadeOut::create(duration);
    if (tag == "fadeto") {
        int o = props.integer("opacity", 255);
        // Clamped before the cast, which would otherwise wrap 300 round to 44.
        if (o < 0 || o > 255) {
            props.complain("opacity " + std::to_string(o) + " is outside 0..255; clamped");
            o = o < 0 ? 0 : 255;
        }
        return engine::FadeTo::create(duration, static_cast<uint8_t>(o));
    }
    if (tag == "delay") return engine::DelayTime::create(duration);
    if (tag == "show" || tag == "hide") {
        const bool visible = tag == "show";
        return TargetCall::create([visible](engine::Node* target) {
            if (target) target->setVisible(visible);
        });
    }
    if (tag == "sound") {
        const std::string name = props.text("name");
        if (name.empty()) {
            props.complain("needs a 'name'");
            return nullptr;
        }
        return TargetCall::create([name](engine::Node*) { SceneAudio::playSound(name); });
    }
    if (tag == "event") {
        const std::string name = props.text("name");
        if (name.empty()) {
            props.complain("needs a 'name'");
            return nullptr;
        }
        // A local copy is captured rather than the member, which would capture this; the action
        // can then run after the builder is gone.
        EventRunner run = runEvent_;
        return TargetCall::create([run, name](engine::Node*) {
            if (run) run(name);
        });
    }
    if (tag == "sequence" || tag == "spawn") {
        std::vector<engine::Ptr<engine::FiniteTimeAction>> parts;
        if (!finiteChildren(element, parts)) return nullptr;
        if (tag == "sequence") return engine::Sequence::create(parts);
        return engine::Spawn::create(parts);
    }
    if (tag == "repeat") {
        int times = props.integer("times", 1);
        // Checked before the cast to unsigned, where -1 would become a huge count.
        if (times < 1) {
            props.complain("'times' must be 1 or more");
            return nullptr;
        }
        std::vector<engine::Ptr<engine::FiniteTimeAction>> parts;
        if (!finiteChildren(element, parts)) return nullptr;
        // The repeat takes one action, so several children are first joined in a sequence, which
        // then runs through once per round.
        engine::Ptr<engine::FiniteTimeAction> inner =
            parts.size() == 1 ? parts.front() : engine::Ptr<engine::FiniteTimeAction>(engine::Sequence::create(parts));
        return engine::Repeat::create(inner, static_cast<unsigned>(times));
    }
    if (tag == "repeatforever") {
        std::vector<engine::Ptr<engine::FiniteTimeAction>> parts;
        if (!finiteChildren(element, parts)) return nullptr;
        engine::Ptr<engine::FiniteTimeAction> inner =
            parts.size() == 1 ? parts.front() : engine::Ptr<engine::FiniteTimeAction>(engine::Sequence::create(parts));
        // A lone <show/> or <event> builds a TargetCall, which is an instant action, so the cast
        // gives null and the element is refused.
        auto interval = engine::ptr_cast<engine::ActionInterval>(inner);
        if (!interval) {
            props.complain("an instant action cannot repeat forever; wrap it in <sequence> with a <delay>");
            return nullptr;
        }
        return engine::RepeatForever::create(interval);
    }
    props.complain("unknown action");
    return nullptr;
}

}  // namespace toolkit

/*
 * Turns an <events> element into step lists kept by event name, so that running an event later
 * needs no more reading of the XML. parse() walks the events and hands each child element to
 * parseStep(), which fills one step or refuses it with a complaint. The accepted steps are stored
 * in events_, where find() looks them up; nothing is run here.
 */
#include "toolkit/SceneEvents.h"

#include <map>

#include "toolkit/ActionBuilder.h"
#include "toolkit/PropertyReader.h"
#include "toolkit/SceneFile.h"

namespace toolkit {

namespace {

// std::less<> lets find() take the element's string_view without building a std::string for each
// lookup.
const std::map<std::string, EventStep::Kind, std::less<>>& stepKinds() {
    using K = EventStep::Kind;
    static const std::map<std::string, K, std::less<>> kinds = {
        {"show", K::Show},   {"hide", K::Hide},        {"enable", K::Enable},  {"disable", K::Disable},
        {"action", K::NamedAction}, {"run", K::Run},   {"stop", K::Stop},      {"sound", K::Sound},
        {"music", K::Music}, {"stopmusic", K::StopMusic}, {"event", K::Event}, {"callback", K::Callback},
    };
    return kinds;
}

}  // namespace

void SceneEvents::parse(const SceneElement& events, const SceneFile& file, const ActionBuilder& actions) {
    for (const SceneElement& ev : events.children()) {
        PropertyReader props(ev, file);
        if (ev.nameView() != "event") {
            props.complain("only <event> elements belong in <events>; skipped");
            continue;
        }
        const std::string name = props.text("name");
        if (name.empty()) {
            props.complain("an event needs a 'name'; skipped");
            continue;
        }
        std::vector<EventStep> steps;
        // Children has no size, so they are counted in a walk of their own; the count is an upper
        // bound, since refused steps are left out.
        size_t count = 0;
        for (auto it = ev.children().begin(); it != ev.children().end(); ++it) ++count;
        steps.reserve(count);
        for (const SceneElement& s : ev.children()) {
            EventStep step;
            if (parseStep(s, file, actions, step)) steps.push_back(std::move(step));
        }
        // Stored even when no step was accepted: the event then exists with an empty list, and
        // has() is true for it.
        events_[name] = std::move(steps);
    }
}

bool SceneEvents::parseStep(const SceneElement& element, const SceneFile& file, const ActionBuilder& actions,
                            EventStep& step) const {
    PropertyReader props(element, file);
    auto kind = stepKinds().find(element.nameView());
    if (kind == stepKinds().end()) {
        props.complain("unknown event step; skipped");
        return false;
    }
    using K = EventStep::Kind;
    step.kind = kind->second;
    step.node = props.text("node");
    step.name = props.text("name");
    step.delay = props.number("delay", 0.f);
    if (step.delay < 0) {
        props.complain("a negative delay counts as 0");
        step.delay = 0;
    }
    // Needs a file owned by a shared_ptr, as SceneFile::open() returns, and keeps it alive as long
    // as the step.
    step.file = file.shared_from_this();
    step.line = file.lineOf(element);

    const bool needsName = step.kind == K::NamedAction || step.kind == K::Sound || step.kind == K::Music ||
                           step.kind == K::Event || step.kind == K::Callback;
    if (needsName && step.name.empty()) {
        props.complain("needs a 'name'; skipped");
        return false;
    }
    if (step.kind == K::Run) {
        // The child actions are built once, here; if nothing comes back the step is dropped.
        step.action = actions.buildChildren(element);
        if (!step.action) return false;
    }
    return true;
}

std::string EventStep::where() const {
    return (file ? file->path() : std::string("?")) + ":" + std::to_string(line);
}

// The pointer leads into events_: parsing the same name again changes the list behind it.
const std::vector<EventStep>* SceneEvents::find(const std::string& name) const {
    auto it = events_.find(name);
    return it == events_.end() ? nullptr : &it->second;
}

}  // namespace toolkit

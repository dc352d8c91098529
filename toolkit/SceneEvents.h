#pragma once
// The events of scene files: named lists of steps, read once when a file is
// loaded and run any number of times by name.
//
//   <events>
//     <event name="onShowHelp">
//       <show node="popupHelp"/>                 <hide node="popupHelp/hint"/>
//       <enable node="menu/btnHint1"/>           <disable node="menu/btnHint2"/>
//       <action node="star" name="pulse"/>       (a named action of that node)
//       <run node="popupHelp"><fadein duration="0.3"/></run>
//       <stop node="star"/>                      (stops that node's actions)
//       <sound name="keyPress"/>  <music name="theme"/>  <stopmusic/>
//       <event name="onOther"/>                  <callback name="showHint1"/>
//     </event>
//   </events>
//
// Node paths are relative to the node the file was built into. Any step takes
// delay="seconds": it then runs that much later (on the owner's clock).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/SceneElement.h"

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace toolkit {

class ActionBuilder;
class SceneFile;

struct EventStep {
    enum class Kind { Show, Hide, Enable, Disable, NamedAction, Run, Stop, Sound, Music, StopMusic, Event, Callback };
    Kind kind = Kind::Show;
    std::string node;   // path from the event root ("" = the root itself)
    std::string name;   // action, sound, music, event or callback name
    float delay = 0;
    engine::Ptr<engine::Action> action;  // <run>: prototype, cloned for each run
    // Where the step is written, for complaints while it runs ("file:line", made only then).
    std::shared_ptr<const SceneFile> file;
    int line = 0;
    std::string where() const;
};

class SceneEvents {
public:
    // Reads every <event> of an <events> element; an event defined again
    // replaces the earlier definition. Bad steps are logged and left out.
    void parse(const SceneElement& events, const SceneFile& file, const ActionBuilder& actions);

    // Null when no event of that name is defined.
    const std::vector<EventStep>* find(const std::string& name) const;
    bool has(const std::string& name) const { return find(name) != nullptr; }
    size_t size() const { return events_.size(); }

private:
    bool parseStep(const SceneElement& element, const SceneFile& file, const ActionBuilder& actions,
                   EventStep& step) const;

    std::unordered_map<std::string, std::vector<EventStep>> events_;
};

}  // namespace toolkit

#pragma once
// The strip at the foot of every screen that tells the player when their
// progress or their settings are not being saved, and why, and when saving
// works again. It never blocks: it takes no touch and is drawn over the
// screen (engine::Director's overlay) from "app assets/scenes/SaveNotice.xml".
//
//   SaveNotice::report(SaveNotice::Topic::Progress, {"progressNotSavedDiskFull", "progressKept"});
//   SaveNotice::resolve(SaveNotice::Topic::Progress, "progressSavedAgain");
//
// Texts are language-pack keys, shown in the language in use. A problem is
// shown for kShowSeconds when reported and again on every screen the player
// goes to while it lasts; a message (resolve, tell) is shown once.
#include <map>
#include <string>
#include <vector>

#include "engine/nodes/Node.h"
#include "toolkit/SceneNode.h"

class SaveNotice : public engine::Node, public toolkit::SceneNode {
public:
    static constexpr const char* kSceneFolder = "app assets/scenes";
    static constexpr const char* kSceneFile = "SaveNotice.xml";
    static constexpr const char* kMessagePath = "notice/message";
    static constexpr float kShowSeconds = 6.f;

    enum class Topic { Progress, Settings };

    // A lasting problem of `topic`, said by the texts of `keys` one after the other.
    static void report(Topic topic, std::vector<std::string> keys);
    // The problem of `topic` is over; the text of `key` ("" for none) is shown once.
    static void resolve(Topic topic, const std::string& key);
    // The text of `key` shown once.
    static void tell(const std::string& key);

    // What the strip says now; "" while it is not shown.
    static std::string shownText();
    // Forgets every problem and message and hides the strip (the end of a run, tests).
    static void clear();

    bool init() override;

private:
    struct State {
        std::map<Topic, std::vector<std::string>> problems;
        std::string message;         // a key shown once
        float left = 0;              // seconds the strip stays
        const void* screen = nullptr;  // the scene it was last shown over
        std::string text;            // what it says
    };
    static State& state();
    static void show();       // from now, for kShowSeconds
    static void tick(float dt);
    static void hide();
    static std::string compose();
};

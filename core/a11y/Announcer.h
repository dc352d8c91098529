#pragma once
// What the game says to a screen reader, through the host's optional
// announce(text) (Callbacks::announce; a host without it stays silent). Texts
// come from the language packs ("#a11y ...#" keys) in the player's language:
//
//   a screen opens     its name ("Home screen", "Levels", ...), once the fade
//                      into it is over; a question screen after another says
//                      no name again, only its question
//   a question         "Question: <text>", "Picture question" or "Sound
//                      question: <text>", then the options in their order or
//                      "Type the answer: <n> letters"
//   a race option      its text, as each comes on screen (multiplayer)
//   a key or backspace the letter typed, or "Deleted <letter>"
//   a verdict          "Correct!" or "Wrong answer. The answer was <answer>."
//                      (the hearts mode adds "One heart lost")
//   repeat             the screen's name, its question, options and answer
//                      line; in the hearts mode the hearts and, while a level
//                      is played, the seconds left
//
// Repeat comes from the key engine::KeyCode::F1 and from the phone's
// two-finger tap (engine::TwoFingerTap::kEventName). Everything runs on the
// frame-loop thread.
#include <cstdint>
#include <string>
#include <vector>

#include "core/bridge/Icon.h"
#include "engine/base/Ref.h"

namespace engine {
class EventListener;
class Node;
}  // namespace engine

class Announcer {
public:
    static Announcer& instance();

    // Watches the screen on show (one look per frame on the director's
    // scheduler) and listens for the repeat key and gesture. Again: nothing.
    void start();
    void stop();

    // The play screen `screen` asks `icon`. Said now when `screen` is on show,
    // else as soon as it comes on show.
    void question(const engine::Node& screen, const bridge::Icon& icon);
    // The option just shown in the multiplayer race.
    void option(const std::string& text);
    // The answer line as first shown (letters of the answer as "_"); not said.
    void answerLine(const std::string& line);
    // The answer line after a key or backspace: the letter that changed is said.
    void typed(const std::string& line);
    // The verdict on the question; the right answer after a wrong one.
    void verdict(bool right, bool heartsMode);
    // Says the current state again (see above).
    void repeat();

    // One look at the screen on show (what the frame check does).
    void checkScreen();

    // --- the texts, in the current language ---
    // The name said for a screen's root node name; "" for one without.
    static std::string screenName(const std::string& nodeName);
    // The question's lines: its kind and text, then its options or letters.
    static std::vector<std::string> questionLines(const bridge::Icon& icon, const std::string& answerLine);
    // "C, A, blank, blank": the answer line spelt out.
    static std::string spelt(const std::string& line);
    // The right answer as the screen shows it.
    static std::string rightAnswer(const bridge::Icon& icon);

    // Forgets every state and stops (tests).
    void resetForTesting();

private:
    Announcer() = default;
    void say(const std::string& text);
    void sayQuestion();
    // The root node of the screen on show; null during a fade or with no scene.
    static engine::Node* screenOnShow();

    bool started_ = false;
    engine::Ptr<engine::EventListener> keyListener_;
    engine::Ptr<engine::EventListener> gestureListener_;

    uint32_t shownScreen_ = 0;  // object id of the screen on show when last looked
    std::string shownName_;     // its node name

    uint32_t questionScreen_ = 0;  // object id of the screen that asked the question (0: none)
    bridge::Icon icon_;
    std::string line_;  // the answer line, as last shown
};

#pragma once
// The play screen's typing keyboard: the answer line
// ("answerTypeTypingHolder/answer"), the shuffled keys below it, a key press
// and backspace. It keeps the masked answer as first shown and the keys
// pressed so far (oldest first, each retained while listed). The text rules
// live in MaskedAnswer.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class Label;
class MenuItem;
class Node;
}  // namespace engine

class PlayKeyboard {
public:
    // `screen`: the play screen's root, holding "answerTypeTypingHolder";
    // `sceneFile`: its scene file, named in the log; `onKey`: what a touch on a key does.
    PlayKeyboard(engine::Node& screen, const char* sceneFile, std::function<void(engine::Ref*)> onKey);
    ~PlayKeyboard();

    // Builds the answer line and the keys for `answer` (autoPlay: the line
    // starts filled as the auto-player types it); returns the answer's key letters.
    std::string build(const std::string& answer, bool autoPlay);
    // The same for the icon's answer; an answer that cannot be typed (empty,
    // or more letters than keys) is logged: the question can only be skipped.
    std::string buildFor(int iconId, const std::string& answer, bool autoPlay);
    // The key `item` fills the first "_" of the answer line; false (logged)
    // when `item` is no key or there is no answer line. `typed` is the line after.
    bool press(engine::Ref* item, std::string& typed);
    // Clears what the last pressed key filled and shows the key again.
    void backspace();

    size_t pressedKeyCount() const { return pressedKeys_.size(); }
    void forgetPressedKeys();

private:
    engine::Label* answerLine() const;

    engine::Node& screen_;
    const char* sceneFile_;
    std::function<void(engine::Ref*)> onKey_;
    std::vector<engine::Ptr<engine::MenuItem>> pressedKeys_;  // oldest first
    std::string maskedAnswer_;  // the masked answer as first shown, to find what backspace clears
};

#pragma once
// The play screen's answer options: four or five text options
// ("answerTypeSelectHolder") or five images ("answerTypeSelectFiveImagesHolder"),
// filled from the icon in the host's order. It knows which option is right
// (the last whose text equals the icon's rightOption, "answerOption" + N)
// and which the player chose, and after a wrong answer marks both.
#include <functional>
#include <string>

#include "core/bridge/Icon.h"

namespace toolkit {
class SceneNode;
}

class PlayOptions {
public:
    // Shows or hides the node at a path below the screen (missing nodes logged by the screen).
    using SetVisible = std::function<void(const std::string& path, bool visible)>;

    PlayOptions(toolkit::SceneNode& screen, SetVisible setVisible);

    // The options for the icon's answer type ("select", "selectFiveOptions",
    // "selectFiveImages", "selectFullImage"); false for any other type.
    bool build(const bridge::Icon& icon);
    // Four (count below 5) or five text options.
    void makeSelect(const bridge::Icon& icon, int count);
    // Five image options; an option text that cannot name an image, or whose
    // image is missing, shows as text.
    void makeFiveImages(const bridge::Icon& icon);
    // The five images over the whole answer area.
    void makeFullImage(const bridge::Icon& icon);

    // The player chose "answerOption" + N: whether it is the right one.
    bool choose(const std::string& optionName);
    // After a wrong answer: writes the right answer into "popupWrong/answer"
    // and, for text options, marks the right option and the one chosen.
    void showRightAnswer(const bridge::Icon& icon);

    // "answerOption" + N of the right option; empty when none is right or no options are shown.
    const std::string& rightOptionName() const { return rightOptionName_; }

private:
    toolkit::SceneNode& screen_;
    SetVisible setVisible_;
    std::string rightOptionName_;
    std::string chosenOptionName_;  // the option last chosen
};

#include "core/gameplay/PlayOptions.h"

#include <optional>
#include <utility>

#include "core/gameplay/AnswerMarks.h"
#include "core/gameplay/QuestionPictures.h"
#include "core/lang/Language.h"
#include "engine/base/Log.h"
#include "engine/labels/Label.h"
#include "toolkit/SceneNode.h"
#include "toolkit/ResolutionSuffix.h"
#include "toolkit/TextMenuItem.h"

namespace {

constexpr const char* kSelectHolder = "answerTypeSelectHolder";
constexpr const char* kFiveImagesHolder = "answerTypeSelectFiveImagesHolder";
constexpr const char* kNoneOfTheAbove = "NONE_OF_THE_ABOVE";
// The text options' faces after a wrong answer: the right one and the one chosen.
constexpr const char* kRightOptionImage = "game-art::option-right.png";
constexpr const char* kWrongOptionImage = "game-art::option-wrong.png";

// The icon's option N (1..5).
const std::string& optionText(const bridge::Icon& icon, int n) {
    switch (n) {
        case 1: return icon.option1;
        case 2: return icon.option2;
        case 3: return icon.option3;
        case 4: return icon.option4;
        default: return icon.option5;
    }
}

// What an option text looks like on screen: the special text is shown in
// the player's language, everything else as delivered.
std::string displayedText(const std::string& text) {
    if (text != kNoneOfTheAbove) return text;
    return Language::getInstance()->string(std::string("#") + kNoneOfTheAbove + "#");
}

// The scale an image option gets from its scene-file scale: the images are
// made for the middle density, so full resolution doubles and low halves.
float imageScale(float sceneScale) {
    const std::string& suffix = toolkit::resolutionSuffix();
    if (suffix.empty()) return sceneScale * 2.f;
    if (suffix == "-lowres") return sceneScale * 0.5f;
    return sceneScale;
}

// The option item N of a holder; logged when the scene file lacks it.
toolkit::TextMenuItem* optionItem(const toolkit::SceneNode& scene, const char* holder, int n) {
    const std::string path = std::string(holder) + "/option" + std::to_string(n);
    auto* item = dynamic_cast<toolkit::TextMenuItem*>(scene.childByPath(path));
    if (!item) engine::log("PlayScene: \"%s\" is missing or not a textmenuitem", path.c_str());
    return item;
}

}  // namespace

PlayOptions::PlayOptions(toolkit::SceneNode& screen, SetVisible setVisible)
    : screen_(screen), setVisible_(std::move(setVisible)) {}

bool PlayOptions::build(const bridge::Icon& icon) {
    const std::string& answerType = icon.answerType;
    if (answerType == "select")
        makeSelect(icon, 4);
    else if (answerType == "selectFiveOptions")
        makeSelect(icon, 5);
    else if (answerType == "selectFiveImages")
        makeFiveImages(icon);
    else if (answerType == "selectFullImage")
        makeFullImage(icon);
    else
        return false;
    return true;
}

void PlayOptions::makeSelect(const bridge::Icon& icon, int count) {
    setVisible_(kSelectHolder, true);
    const int last = count < 5 ? 4 : 5;
    for (int n = 1; n <= last; ++n) {
        const std::string& text = optionText(icon, n);
        if (text == icon.rightOption) rightOptionName_ = "answerOption" + std::to_string(n);
        if (toolkit::TextMenuItem* item = optionItem(screen_, kSelectHolder, n)) item->setText(displayedText(text));
    }
    screen_.runEvent(last == 4 ? "onSetAsFourOptions" : "onSetAsFiveOptions");
}

void PlayOptions::makeFiveImages(const bridge::Icon& icon) {
    setVisible_(kFiveImagesHolder, true);
    for (int n = 1; n <= 5; ++n) {
        const std::string& text = optionText(icon, n);
        if (text == icon.rightOption) rightOptionName_ = "answerOption" + std::to_string(n);
        toolkit::TextMenuItem* item = optionItem(screen_, kFiveImagesHolder, n);
        if (!item) continue;
        const std::optional<std::string> image = optionPicturePath(icon, n);
        if (!image) {
            engine::log("PlayScene: option %d text \"%s\" cannot name an image file; option %d shows its text", n,
                        text.c_str(), n);
            item->setText(displayedText(text));
        } else if (!item->setNormalImage(*image)) {
            // The item keeps its scene-file image and shows the option as text,
            // so the question can still be answered.
            engine::log("PlayScene: option image \"%s\" is missing; option %d shows its text", image->c_str(), n);
            item->setText(displayedText(text));
        }
        item->setScale(imageScale(item->scale()));
    }
    screen_.runEvent("onSetAsFiveImages");
}

bool PlayOptions::choose(const std::string& optionName) {
    chosenOptionName_ = optionName;
    return !rightOptionName_.empty() && optionName == rightOptionName_;
}

void PlayOptions::showRightAnswer(const bridge::Icon& icon) {
    std::string answer;
    if (rightOptionName_.empty()) {
        // A typed answer keeps "*" for the letter the keyboard shows as "Ç".
        for (char c : icon.answer) answer += c == '*' ? std::string("\xC3\x87") : std::string(1, c);
    } else {
        answer = displayedText(icon.rightOption);
    }
    if (auto* label = dynamic_cast<engine::Label*>(screen_.childByPath("popupWrong/answer"))) label->setString(answer);

    engine::Node* holder = screen_.childByPath(kSelectHolder);
    if (rightOptionName_.empty() || !holder || !holder->isVisible()) return;
    // The face's colour and a tick or a cross: the mark says it without the colour.
    const auto mark = [this](const std::string& optionName, bool right) {
        const int n = optionName.empty() ? 0 : optionName.back() - '0';
        if (n < 1 || n > 5) return;
        toolkit::TextMenuItem* item = optionItem(screen_, kSelectHolder, n);
        if (!item) return;
        item->setNormalImage(right ? kRightOptionImage : kWrongOptionImage);
        AnswerMarks::markOption(*item, right);
    };
    if (chosenOptionName_ != rightOptionName_) mark(chosenOptionName_, false);
    mark(rightOptionName_, true);
}

void PlayOptions::makeFullImage(const bridge::Icon& icon) {
    makeFiveImages(icon);
    screen_.runEvent("onSetAsFullImage");
}

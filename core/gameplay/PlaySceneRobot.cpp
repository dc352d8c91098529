// PlayScene: the auto-player. With auto-play on, the screen plays its own
// question's sound, then presses the right option or types the answer, all
// through the handlers a player's touches reach. The whole schedule is made
// of delayed actions on the scene, built at once when the screen is built.
#include <string>

#include "core/gameplay/MaskedAnswer.h"
#include "core/gameplay/PlayScene.h"
#include "engine/base/Log.h"
#include "engine/ui/MenuItem.h"

namespace {

constexpr float kFirstPress = 2.f;
constexpr float kFirstPressAfterAudio = 3.f;
constexpr float kKeyInterval = 0.1f;
constexpr float kMarkScale = 1.2f;

}  // namespace

void PlayScene::robotInit(const std::string& keyLetters) {
    if (!_autoPlayMode) return;
    float t = kFirstPress;
    if (icon.questionType == "audio") {
        robotAction(kFirstPress, "playLevelAudio");
        t = kFirstPressAfterAudio;
    }

    const std::string& answerType = icon.answerType;
    if (answerType == "select") {
        if (rightOptionName.empty()) {
            // Nothing is right, so nothing is pressed: a made-up wrong answer
            // would be reported to the host as the auto-player's.
            engine::log("PlayScene: auto-play finds no right option for icon %d; the question is left unanswered",
                        icon.id);
            return;
        }
        const std::string option = "answerTypeSelectHolder/option" + rightOptionName.substr(rightOptionName.size() - 1);
        if (engine::Node* item = childByPath(option))
            item->setScale(kMarkScale);
        else
            engine::log("PlayScene: auto-play finds no option item \"%s\" to mark", option.c_str());
        robotAction(kFirstPress, rightOptionName);
        return;
    }
    if (!answerType.empty() && answerType != "write") return;

    engine::Node* keyboard = childByPath("answerTypeTypingHolder/keyboardHolder/keyboard");
    if (!keyboard) {
        engine::log("PlayScene: auto-play finds no keyboard to type on");
        return;
    }
    // Keys are chosen now, before any is pressed: a letter typed twice goes
    // through the same key twice, which is fine as each press fills the first "_".
    for (char c : keyLetters) {
        const std::string name = MaskedAnswer::keyName(c);
        engine::Ptr<engine::MenuItem> key;
        for (const engine::Ptr<engine::Node>& node : keyboard->children()) {
            if (node->name().starts_with(name)) {
                key = engine::Ptr<engine::MenuItem>(dynamic_cast<engine::MenuItem*>(node.get()));
                if (key) break;
            }
        }
        if (!key) continue;
        runDelayed(t, [this, key] { letterHitCallback(key.get()); });
        t += kKeyInterval;
    }
}

void PlayScene::robotAction(const float& delay, const std::string& description) {
    runDelayed(delay, [this, description] { robotActionCallback(description); });
}

void PlayScene::robotActionCallback(const std::string& description) {
    if (Callback handler = callbackFor(description)) handler(static_cast<engine::Layer*>(this));
}

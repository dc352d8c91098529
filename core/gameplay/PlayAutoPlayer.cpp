/*
 * Plans a whole automatic answer in one pass, as delayed actions on the runner node. plan()
 * branches on the question and answer types: it queues a named screen callback for a sound or an
 * option, or one press per letter for a typed answer. Named presses go through press() and
 * pressNow(), while key presses hand the chosen menu item to the callback given at construction.
 * The queued actions use this object when they fire, so it must live as long as the runner can
 * still run them.
 */
#include "core/gameplay/PlayAutoPlayer.h"

#include <utility>

#include "core/gameplay/MaskedAnswer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/ui/MenuItem.h"
#include "toolkit/SceneNode.h"

namespace {

constexpr float kFirstPress = 2.f;
constexpr float kFirstPressAfterAudio = 3.f;
constexpr float kKeyInterval = 0.1f;
constexpr float kMarkScale = 1.2f;

}  // namespace

PlayAutoPlayer::PlayAutoPlayer(toolkit::SceneNode& screen, engine::Node& runner,
                               std::function<void(engine::Ref*)> pressKey)
    : screen_(screen), runner_(runner), pressKey_(std::move(pressKey)) {}

void PlayAutoPlayer::plan(const bridge::Icon& icon, const std::string& rightOptionName, const std::string& keyLetters) {
    // Time of the next key press: "SOL" is typed at 2.0, 2.1 and 2.2 s, or from 3.0 s when the
    // sound goes first.
    float t = kFirstPress;
    if (icon.questionType == "audio") {
        press(kFirstPress, "playLevelAudio");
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
        // Only the last character of the name picks the node, so a name ending in 3 marks option3.
        // The empty check above keeps size() - 1 from wrapping.
        const std::string option = "answerTypeSelectHolder/option" + rightOptionName.substr(rightOptionName.size() - 1);
        if (engine::Node* item = screen_.childByPath(option))
            item->setScale(kMarkScale);
        else
            engine::log("PlayScene: auto-play finds no option item \"%s\" to mark", option.c_str());
        press(kFirstPress, rightOptionName);
        return;
    }
    // An empty answer type is typed like "write"; other types get no answer press.
    if (!answerType.empty() && answerType != "write") return;

    engine::Node* keyboard = screen_.childByPath("answerTypeTypingHolder/keyboardHolder/keyboard");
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
        // A letter without a key uses up no interval, so the next key follows without a gap.
        if (!key) continue;
        runDelayed(t, [this, key] { pressKey_(key.get()); });
        t += kKeyInterval;
    }
}

void PlayAutoPlayer::press(float delay, const std::string& description) {
    runDelayed(delay, [this, description] { pressNow(description); });
}

void PlayAutoPlayer::pressNow(const std::string& description) {
    // The callback is looked up when the delay ends, not when the press was planned; if there is
    // none, nothing happens.
    if (toolkit::SceneNode::Callback handler = screen_.callbackFor(description)) handler(&runner_);
}

void PlayAutoPlayer::runDelayed(float seconds, std::function<void()> fn) {
    runner_.runAction(engine::Sequence::createWithTwo(engine::DelayTime::create(seconds),
                                                      engine::CallFunc::create(std::move(fn))));
}

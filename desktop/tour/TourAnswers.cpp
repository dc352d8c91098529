/*
 * Works out the input that answers the play screen's current question, without sending it. A
 * caller first gets the scene from playSceneAwaitingAnswer, then passes it to answerFor, which
 * reads the current icon and fills either the option path or the text to type. No state is kept
 * between calls, so a result holds only for the question shown at that moment.
 */
#include "desktop/tour/TourAnswers.h"

#include <algorithm>

#include "core/gameplay/MaskedAnswer.h"
#include "core/gameplay/PlayScene.h"
#include "engine/scene/Director.h"

namespace desktop {

namespace {

// Depth first, with the node itself tested before its children, so the PlayScene may be the
// running scene or a node at any depth under it. The node must not be null.
PlayScene* findPlayScene(engine::Node* n) {
    if (auto* p = dynamic_cast<PlayScene*>(n)) return p;
    for (const auto& child : n->children())
        if (PlayScene* p = findPlayScene(child.get())) return p;
    return nullptr;
}

bool selects(const std::string& answerType) { return answerType.rfind("select", 0) == 0; }

}  // namespace

PlayScene* playSceneAwaitingAnswer() {
    engine::Director& director = engine::Director::instance();
    if (director.isInTransition() || !director.runningScene()) return nullptr;
    PlayScene* scene = findPlayScene(director.runningScene());
    if (!scene || scene->isLeaving() || scene->currentIcon().id == 0) return nullptr;
    return scene;
}

std::optional<TourAnswer> answerFor(const PlayScene& scene, bool right) {
    const bridge::Icon& icon = scene.currentIcon();
    TourAnswer a;
    if (selects(icon.answerType)) {
        const std::string holder = icon.answerType == "selectFiveImages" || icon.answerType == "selectFullImage"
                                       ? "answerTypeSelectFiveImagesHolder"
                                       : "answerTypeSelectHolder";
        const std::string rightName = scene.currentRightOptionName();  // "answerOption3"
        const std::string prefix = "answerOption";
        if (rightName.rfind(prefix, 0) != 0) return std::nullopt;
        std::string n = rightName.substr(prefix.size());
        // The option number is replaced whole: if the right one is 3 the tap goes to option1, and
        // if it is 1, to option2.
        if (!right) n.assign(1, n == "1" ? '2' : '1');
        a.tap = holder + "/option" + n;
        return a;
    }
    // A typed answer: the characters the answer line leaves to type (not the
    // separators, nor the words it shows); a wrong one has the same letters
    // one place round, so every key it needs is there.
    const std::string masked = MaskedAnswer::mask(icon.answer, false);
    for (size_t i = 0; i < icon.answer.size() && i < masked.size(); ++i)
        if (masked[i] == MaskedAnswer::kPlaceholder) a.type += icon.answer[i];
    if (a.type.empty()) return std::nullopt;
    if (!right) {
        const std::string answer = a.type;
        const unsigned char lead = static_cast<unsigned char>(a.type[0]);
        // Length in bytes of the first UTF-8 character, read from its lead byte, so the rotation
        // does not cut a character in two: "cat" becomes "atc", and a lead byte 0xC3 moves two
        // bytes.
        const size_t first = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
        if (first < a.type.size()) std::rotate(a.type.begin(), a.type.begin() + static_cast<long>(first), a.type.end());
        // Every letter the same ("11"): start with another key of the keyboard.
        if (a.type == answer)
            if (engine::Node* keys = scene.childByPath("answerTypeTypingHolder/keyboardHolder/keyboard"))
                for (const auto& key : keys->children())
                    if (!key->name().empty() && key->name() != answer.substr(0, first)) {
                        // With "11" and a first differing key named "2" the text becomes "21".
                        a.type.replace(0, first, key->name());
                        break;
                    }
    }
    return a;
}

}  // namespace desktop

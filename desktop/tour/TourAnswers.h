#pragma once
// What a tour does to answer the play screen's question: the input a player
// who knows the answer would give (or one who gets it wrong).
#include <optional>
#include <string>

class PlayScene;

namespace desktop {

struct TourAnswer {
    std::string type;  // text to type on the keyboard, or
    std::string tap;   // the path of the option to tap
};

// The play screen in the running scene, ready for an answer (its question
// shown, no scene change started); null otherwise.
PlayScene* playSceneAwaitingAnswer();

// The answer to give; null when the question takes no answer a tour can give.
std::optional<TourAnswer> answerFor(const PlayScene& scene, bool right);

}  // namespace desktop

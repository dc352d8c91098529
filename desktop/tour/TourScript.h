#pragma once
// The script of a tour (quiz-desktop --tour): one step per line, "#" starts a
// comment. The steps (docs/desktop.md):
//   wait SECONDS          step 1/60 s frames for that long
//   until SCREEN [SECS]   step until SCREEN runs, no fade going on, or a node of that name is shown
//                         (a layer over the screen); at most SECS, default 15
//   tap PATH              press and release the centre of the node at PATH
//   back                  press and release the back key (Escape)
//   repeat                press and release F1, the key that says the current state again
//   type TEXT             type TEXT on the physical keyboard (the rest of the line)
//   shot NAME             save the frame as NN-NAME.png
//   clock SECONDS         move the wall clock on (lives refilling, timeouts running out)
//   away SECONDS          minimise the window, let that much wall-clock time pass, restore it
//   mode classic|hearts   switch the player's game mode; the game restarts through its loading screen
//   question              wait for the play screen's next open question, shown for a second
//   answer [wrong]        answer the play screen's question as a player who knows the answer (or
//                         gets it wrong): type it, or tap the option; waits for the question first
//   answer-until SCREEN [N]  answer every question rightly until SCREEN comes (at most N, default 200)
//   miss-until SCREEN [N]    answer every question wrongly until SCREEN comes
//   race BUTTON [SECS]    in the multiplayer race, press BUTTON (a node path) whenever the right option
//                         shows, until the winner is shown (at most SECS, default 180)
//   finish-level          answer every question rightly until one comes again (a complete level
//                         starts over)
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct TourStep {
    enum class Kind { Wait, Until, Tap, Back, Repeat, Type, Shot, Clock, Away, Mode, Question, Answer, AnswerUntil, MissUntil, FinishLevel, Race };
    Kind kind = Kind::Wait;
    std::string text;    // Until, Tap, Type, Shot, Mode, AnswerUntil, Race; Answer: "right" or "wrong"
    double seconds = 0;  // Wait, Until, Clock, Away, Race; AnswerUntil: the most answers
    int line = 0;
};

// Null with `error` naming the line that is wrong.
std::optional<std::vector<TourStep>> parseTourScript(const std::string& text, std::string& error);
std::optional<std::vector<TourStep>> readTourScript(const std::string& path, std::string& error);

}  // namespace desktop

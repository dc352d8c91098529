#pragma once
// The play screen's question: its title ("description", and
// "descriptionBelowBar" where the hearts bar takes the title's place), the picture ("iconTypeImageHolder/icon"), the
// text ("iconTypeTextHolder/icon") or the sound with its own question text
// ("iconTypeAudioHolder"), and the sound player's playing and stopped faces.
// It keeps no question of its own: each call is given the icon to show, so
// the same screen can be handed the next question.
#include <functional>
#include <string>

#include "core/bridge/Icon.h"

namespace toolkit {
class SceneNode;
}

class PlayQuestion {
public:
    // Shows or hides the node at a path below the screen (missing nodes logged by the screen).
    using SetVisible = std::function<void(const std::string& path, bool visible)>;

    // `screen`: where the holders are found; `sceneFile`: its scene file, named in the log.
    PlayQuestion(toolkit::SceneNode& screen, const char* sceneFile, SetVisible setVisible);

    // Shows the question of `icon` in the holder of its question type (an
    // unknown type is logged and shows nothing), and its title.
    void show(const bridge::Icon& icon);
    // "playLevelAudio": asks the host to play the question's sound and shows the playing face.
    void playSound(const bridge::Icon& icon);
    // The host's sound ended: the player shows its stopped face again.
    void soundEnded();

private:
    void showPicture(const bridge::Icon& icon);
    void showText(const bridge::Icon& icon);
    void showSound(const bridge::Icon& icon);

    toolkit::SceneNode& screen_;
    const char* sceneFile_;
    SetVisible setVisible_;
};

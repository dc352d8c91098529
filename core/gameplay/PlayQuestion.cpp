/*
 * Routes an icon by its question type to the picture, text or sound holder, reveals that holder
 * and fills the sprite or label inside it, then writes the title whatever the type was. Holders
 * are only revealed here, so one that is already visible stays visible. A missing node costs just
 * its own part of the question. Sound runs apart from this: playSound asks the host to play and
 * switches the player's faces, and soundEnded switches them back when PlayScene passes on the
 * host's notice.
 */
#include "core/gameplay/PlayQuestion.h"

#include <utility>

#include "core/bridge/Callbacks.h"
#include "core/gameplay/QuestionPictures.h"
#include "engine/base/Log.h"
#include "engine/labels/Label.h"
#include "engine/sprites/Sprite.h"
#include "toolkit/ResolutionSuffix.h"
#include "toolkit/SceneNode.h"

namespace {

constexpr const char* kImageHolder = "iconTypeImageHolder";
constexpr const char* kTextHolder = "iconTypeTextHolder";
constexpr const char* kAudioHolder = "iconTypeAudioHolder";

}  // namespace

PlayQuestion::PlayQuestion(toolkit::SceneNode& screen, const char* sceneFile, SetVisible setVisible)
    : screen_(screen), sceneFile_(sceneFile), setVisible_(std::move(setVisible)) {}

void PlayQuestion::show(const bridge::Icon& icon) {
    const std::string& questionType = icon.questionType;
    // Four type names share the picture path; they differ in the answer input or the file, not in
    // how the sprite is filled.
    if (questionType == "jpg" || questionType == "image" || questionType == "croppedImage" ||
        questionType == "selectFullImage") {
        showPicture(icon);
    } else if (questionType == "text") {
        showText(icon);
    } else if (questionType == "audio" || questionType == "audioi18n") {
        showSound(icon);
    } else {
        engine::log("PlayScene: icon %d has the unknown question type '%s'; no question is shown", icon.id,
                    questionType.c_str());
    }

    if (auto* description = dynamic_cast<engine::Label*>(screen_.childByPath("description"))) {
        description->setString(icon.description);
    } else {
        engine::log("PlayScene: %s has no \"description\" label", sceneFile_);
    }
    // Where the hearts bar takes the title's place in the top row, the title shows below it.
    if (auto* below = dynamic_cast<engine::Label*>(screen_.childByPath("descriptionBelowBar")))
        below->setString(icon.description);
}

void PlayQuestion::showPicture(const bridge::Icon& icon) {
    setVisible_(kImageHolder, true);
    auto* sprite = dynamic_cast<engine::Sprite*>(screen_.childByPath(std::string(kImageHolder) + "/icon"));
    if (!sprite) {
        engine::log("PlayScene: %s has no sprite \"%s/icon\"; the picture is not shown", sceneFile_, kImageHolder);
        return;
    }
    // An effect set on the sprite by the scene file must survive the new texture.
    engine::Ptr<engine::ProgramState> program = sprite->programState();

    // One picture serves every density; the sprite is scaled instead.
    const std::string path = questionPicturePath(icon);
    // A failed load hides just the sprite: the holder stays shown and the title is still written,
    // so the question can go on without its picture.
    if (!sprite->setTexture(path)) {
        engine::log("PlayScene: the picture of icon %d (%s) cannot be loaded; the question shows no picture",
                    icon.id, path.c_str());
        sprite->setVisible(false);
    }
    // The factor multiplies the scale the sprite already has, so the scene file's sizing is kept:
    // a scale of 0.8 becomes 0.2 for "-lowres" and 0.4 for "-midres", and stays 0.8 for any other
    // suffix.
    const std::string& suffix = toolkit::resolutionSuffix();
    if (suffix == "-lowres")
        sprite->setScale(sprite->scale() * 0.25f);
    else if (suffix == "-midres")
        sprite->setScale(sprite->scale() * 0.5f);

    // Put back last, after the texture change it has to outlive; the Ptr taken above holds the
    // program in the meantime.
    sprite->setProgramState(program);
}

void PlayQuestion::showText(const bridge::Icon& icon) {
    setVisible_(kTextHolder, true);
    if (auto* label = dynamic_cast<engine::Label*>(screen_.childByPath(std::string(kTextHolder) + "/icon"))) {
        label->setString(icon.questionText);
    } else {
        engine::log("PlayScene: %s has no label \"%s/icon\"; the question text is not shown", sceneFile_,
                    kTextHolder);
    }
}

void PlayQuestion::showSound(const bridge::Icon& icon) {
    setVisible_(kAudioHolder, true);
    // The sound comes with a question of its own ("Name the song"), shown above the player.
    if (auto* label = dynamic_cast<engine::Label*>(screen_.childByPath(std::string(kAudioHolder) + "/questionText")))
        label->setString(icon.questionText);
}

void PlayQuestion::playSound(const bridge::Icon& icon) {
    Callbacks::playLevelAudio(icon.id, icon.questionType == "audioi18n");
    const std::string holder = kAudioHolder;
    setVisible_(holder + "/player", false);
    setVisible_(holder + "/playerStopped", false);
    setVisible_(holder + "/playerPlaying", true);
    // Runs after the faces are switched, so whatever the scene file does for this event acts on
    // the playing face.
    screen_.runEvent("onPlayLevelAudio");
}

// PlayScene subscribes this in its constructor, before the scene file is loaded, so the notice can
// arrive while no holder exists. The faces are therefore looked up directly, and absent ones are
// skipped without the log entry setVisible_ would write.
void PlayQuestion::soundEnded() {
    engine::Node* holder = screen_.childByPath(kAudioHolder);
    if (!holder) return;  // not built yet, or a scene file without sound questions
    if (engine::Node* n = holder->childByName("player")) n->setVisible(true);
    if (engine::Node* n = holder->childByName("playerStopped")) n->setVisible(true);
    if (engine::Node* n = holder->childByName("playerPlaying")) n->setVisible(false);
}

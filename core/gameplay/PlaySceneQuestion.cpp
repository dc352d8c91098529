// PlayScene: the three question presentations (picture, text, sound) and the
// playing state of a sound question.
#include <string>

#include "core/bridge/Callbacks.h"
#include "core/gameplay/PlayScene.h"
#include "engine/base/Log.h"
#include "engine/labels/Label.h"
#include "engine/sprites/Sprite.h"
#include "toolkit/ResolutionSuffix.h"

namespace {

constexpr const char* kImageHolder = "iconTypeImageHolder";
constexpr const char* kTextHolder = "iconTypeTextHolder";
constexpr const char* kAudioHolder = "iconTypeAudioHolder";

}  // namespace

void PlayScene::makeQuestionTypeImage() {
    setVisibleAt(kImageHolder, true);
    auto* sprite = dynamic_cast<engine::Sprite*>(childByPath(std::string(kImageHolder) + "/icon"));
    if (!sprite) {
        engine::log("PlayScene: %s has no sprite \"%s/icon\"; the picture is not shown", kSceneFile, kImageHolder);
        return;
    }
    // An effect set on the sprite by the scene file must survive the new texture.
    engine::Ptr<engine::ProgramState> program = sprite->programState();

    // One picture serves every density; the sprite is scaled instead.
    const std::string path =
        "app assets/icons/" + std::to_string(icon.id) + (icon.questionType == "jpg" ? ".jpg" : ".png");
    if (!sprite->setTexture(path)) {
        engine::log("PlayScene: the picture of icon %d (%s) cannot be loaded; the question shows no picture",
                    icon.id, path.c_str());
        sprite->setVisible(false);
    }
    const std::string& suffix = toolkit::resolutionSuffix();
    if (suffix == "-lowres")
        sprite->setScale(sprite->scale() * 0.25f);
    else if (suffix == "-midres")
        sprite->setScale(sprite->scale() * 0.5f);

    sprite->setProgramState(program);
}

void PlayScene::makeQuestionTypeText() {
    setVisibleAt(kTextHolder, true);
    if (engine::Label* label = labelAt(std::string(kTextHolder) + "/icon")) {
        label->setString(icon.questionText);
    } else {
        engine::log("PlayScene: %s has no label \"%s/icon\"; the question text is not shown", kSceneFile,
                    kTextHolder);
    }
}

void PlayScene::makeQuestionTypeAudio() {
    setVisibleAt(kAudioHolder, true);
    // The sound comes with a question of its own ("Name the song"), shown above the player.
    if (engine::Label* label = labelAt(std::string(kAudioHolder) + "/questionText")) label->setString(icon.questionText);
}

void PlayScene::playLevelAudio() {
    if (leaving) return;
    Callbacks::playLevelAudio(icon.id, icon.questionType == "audioi18n");
    const std::string holder = kAudioHolder;
    setVisibleAt(holder + "/player", false);
    setVisibleAt(holder + "/playerStopped", false);
    setVisibleAt(holder + "/playerPlaying", true);
    runEvent("onPlayLevelAudio");
}

void PlayScene::playLevelAudioCallback() {
    engine::Node* holder = child(kAudioHolder);
    if (!holder) return;  // not built yet, or a scene file without sound questions
    if (engine::Node* n = holder->childByName("player")) n->setVisible(true);
    if (engine::Node* n = holder->childByName("playerStopped")) n->setVisible(true);
    if (engine::Node* n = holder->childByName("playerPlaying")) n->setVisible(false);
}

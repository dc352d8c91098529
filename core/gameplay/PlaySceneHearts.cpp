// PlayScene: the hearts-mode hooks. The classic mode never needs them, so for
// now they do nothing (and are safe to call in the classic mode); the hearts
// mode of the play scene fills them: the level timer, the hearts bar, the
// counter events, and the end of a question decided from the host's levels
// info.
#include "core/gameplay/PlayScene.h"

void PlayScene::initHearts() {}

void PlayScene::destroyHearts() {}

void PlayScene::levelTimeout(const int& /*value*/) {}

void PlayScene::updateHearts(const int& /*value*/) {}

void PlayScene::mainTimeout(const int& /*value*/) {}

void PlayScene::resetSceneV2() {}

void PlayScene::resetSceneV2Delayed(const bool& /*finished*/, const bool& /*groupComplete*/) {}

void PlayScene::setLevelTimerPlaying(bool /*playing*/) {}

void PlayScene::stopAndResetLevelTimer() {}

bool PlayScene::mainTimerRunningOut() const { return false; }

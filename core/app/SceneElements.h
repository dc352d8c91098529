#pragma once
// The game's own scene-file elements that are no node type: the custom
// elements screens read in onCustomEntity ("params" of the level lists,
// "resources" of the loading scene's list). Declared in the toolkit's
// SceneSchema so the loader and the content checker know them; the effects
// declare theirs in registerEffects().
void declareGameSceneElements();

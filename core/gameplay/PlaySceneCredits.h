#pragma once
// The play screen's working balance after the player comes back from the store.
class PlayScene;

// Asks the host for the player record again and, when it arrives (within the
// request or later), takes its credits as the screen's working balance: the
// labels show it, the host is told it (only when it changed) and the hint and
// skip buttons it can now pay are enabled again, so credits just bought can be
// spent on the same question. Only the first record that comes counts; it is
// not taken when credits were spent on the screen since the request, nor once
// the scene is leaving or gone. Call it from the enter hook when the scene is
// entered again after "cb_store" (after `leaving` is cleared). Does nothing
// before the screen is built.
void refreshPlaySceneCreditsAfterStore(PlayScene& scene);

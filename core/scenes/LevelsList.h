#pragma once
// What the two level lists (LevelsScene, the classic one, and LevelsScenev2,
// the hearts mode's) have in common: their scene files, the back key and
// "back" (pop the list, once), and opening the play screen of a level under
// a fade, once.
#include <string>

#include "engine/scene/Scene.h"
#include "toolkit/SceneNode.h"

class LevelsList : public engine::Scene, public toolkit::SceneNode {
public:
    static constexpr const char* kSceneFolder = "app assets/scenes/LevelsScreen";
    static constexpr const char* kSceneFile = "screen.xml";
    static constexpr const char* kListBgFile = "app assets/scenes/LevelsScreen/listBg.xml";
    static constexpr float kListBgHeight = 4.f;  // the strip listBg.xml draws
    static constexpr const char* kItemFile = "app assets/scenes/LevelsScreen/item.xml";
    // Item n of a screen with individual items: kItemPrefix + n + ".xml".
    static constexpr const char* kItemPrefix = "app assets/scenes/LevelsScreen/item";
    static constexpr const char* kListNode = "list";
    static constexpr const char* kItemNamePrefix = "levelItem-";
    // While the list waits the host is asked again this often.
    static constexpr float kAskHostSeconds = 1.f;
    static constexpr const char* kAskHostKey = "levelsAskHost";
    static constexpr float kFadeSeconds = 1.f;
    static constexpr float kItemX = 190.f;

    Callback callbackFor(const std::string& description) override;
    void onKeyReleased(int keyCode);
    bool isLeaving() const { return leaving; }

protected:
    // Sends the back key to onKeyReleased while the list runs.
    void listenToKeys();
    // "back" and the back key: pops the list, once.
    void back();
    // The play screen of `level` at `difficulty` under a fade, pushed over the
    // list or replacing it, once; one that cannot be made is logged under
    // `list` and the list stays.
    void openPlay(int level, int difficulty, bool replace, const char* list);

    bool leaving = false;
};

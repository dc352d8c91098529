#pragma once
// What the screen code looks up in each shipped scene file. One row per file
// (path relative to assets/); ShippedSceneFilesTest loads every shipped scene
// file and checks the rows against them. To cover a new screen, add a row.
#include <string>
#include <vector>

// The rows fill this struct by position, so the order of the members is part of the format: file,
// nodes, events, callbacks, customElements, atlases. Four of the lists share one type, so two
// lists swapped in a row still compile, and the test then looks for event names among the nodes.
// An empty list means nothing is checked for that kind. A default-built value has only empty
// lists, and the test uses one for a shipped file that has no row: such a file must still load
// without logging a line.
struct SceneFileContract {
    // The key of the row, compared with == to a path made by fs::relative and generic_string, so
    // it needs forward slashes, exact case and no leading "assets/". The lookup stops at the first
    // match, so a second row for the same file would never be read; extend the existing row
    // instead. A path the test does not collect fails EveryContractNamesAShippedFile. For example,
    // "app assets/hearts.xml" is collected because it lies directly in "app assets" and its name
    // starts with "hearts", while a file there with another prefix is not.
    std::string file;
    // Node paths (as childByPath takes them) that must exist after loading.
    std::vector<std::string> nodes;
    // Event names the code runs.
    std::vector<std::string> events;
    // Callback descriptions the file must ask for (from menu items or steps).
    std::vector<std::string> callbacks;
    // Custom elements the screen's onCustomEntity reads (not reported as unknown).
    std::vector<std::string> customElements;
    // Atlases the screen loads itself before building: plist path, atlas name.
    std::vector<std::pair<std::string, std::string>> atlases;
};

// Being inline, the function can sit in a header that several test sources include, and they all
// share one definition and one table. The reference is to const data, so callers can neither add
// rows at run time nor move the ones already there. A new row therefore belongs in the initializer
// below.
inline const std::vector<SceneFileContract>& sceneFileContracts() {
    // Built once, on the first call, and kept until the program ends. Row order has no effect on
    // the lookup. Strings must match the scene file letter for letter, as in
    // "difficulty-chooser/menu/dificulty-1", where the two spellings differ and tidying one here
    // alone would make the lookup return null. A slash steps down to a child, so "levelItem/title"
    // needs a title under levelItem. In the short listBg row the first list asks for one node and
    // the four empty lists ask for nothing more. The last list is empty in each row, as the test
    // fixture loads the three shared atlases itself.
    static const std::vector<SceneFileContract> rows = {
        {
            "app assets/scenes/PlayScreen.xml",
            {"iconTypeImageHolder/icon", "iconTypeTextHolder/icon", "iconTypeAudioHolder/player",
             "iconTypeAudioHolder/playerStopped", "iconTypeAudioHolder/playerPlaying", "answerTypeTypingHolder/answer",
             "answerTypeTypingHolder/keyboardHolder", "answerTypeSelectHolder/option1", "answerTypeSelectHolder/option2",
             "answerTypeSelectHolder/option3", "answerTypeSelectHolder/option4", "answerTypeSelectHolder/option5",
             "answerTypeSelectFiveImagesHolder/option1", "answerTypeSelectFiveImagesHolder/option2",
             "answerTypeSelectFiveImagesHolder/option3", "answerTypeSelectFiveImagesHolder/option4",
             "answerTypeSelectFiveImagesHolder/option5", "description", "answeredTotal", "userScore", "userCredits",
             "popupHelp/hint", "popupHelp/userCredits", "popupHelp/menu/btnHint1", "popupHelp/menu/btnHint2",
             "popupHelp/menu/btnHint3", "popupSkip/userCredits", "popupSkip/menu/btnSkipConfirmation", "popupRight",
             "popupWrong", "popupRewardedVideo", "menuRewardedVideo/buttonRewardedVideo"},
            {"onEnter", "onRight", "onWrong", "onTypingAnswer", "onPlayLevelAudio", "onShowRewardedVideoButton",
             "onSetAsFourOptions", "onSetAsFiveOptions", "onSetAsFiveImages", "onSetAsFullImage", "onShowGroup",
             "onShowHelpPopup", "onShowHint"},
            {"back", "backspace", "showHelp", "hideHelp", "showHint1", "showHint2", "showHint3", "showSkip",
             "hideSkip", "skip", "cb_store", "playLevelAudio", "answerOption1", "answerOption2", "answerOption3",
             "answerOption4", "answerOption5", "showRewardedVideoPopup", "hideRewardedVideoPopup",
             "playRewardedVideo"},
            {},
            {},
        },
        {
            "app assets/scenes/ReportScreen.xml",
            {"header", "header/score", "header/score/userScore", "header/score/difference",
             "header/score/finalValue", "header/credits", "header/credits/userCredits", "header/credits/difference",
             "header/credits/finalValue", "wrongCounter/label", "rightCounter/label"},
            {"onCorrectCountIs-0", "onCorrectCountIs-5", "onCorrectCountIs-10", "onCompleted", "onNotCompleted"},
            {"back", "tryAgain", "share"},
            {},
            {},
        },
        {
            "app assets/scenes/StoreScreen.xml",
            {"userCredits", "menuLoja", "menuLoja/item0", "menuLoja/item0/title", "menuLoja/item0/price",
             "menuLoja/item1", "menuLoja/item1/title", "menuLoja/item1/price", "menuLoja/item2",
             "menuLoja/item2/title", "menuLoja/item2/price"},
            {"onEnter"},
            {"back", "buyItem0", "buyItem1", "buyItem2"},
            {},
            {},
        },
        {
            "app assets/scenes/CreditsScreen.xml",
            {"creditsTitle", "creditsIntro", "creditsScroll", "menuBack/back"},
            {"onEnter"},
            {"back"},
            {},
            {},
        },
        {
            "my assets/TheEndScreen.xml",
            {"menu/back"},
            {},
            {"back"},
            {},
            {},
        },
        {
            "app assets/scenes/MultiplayerScreen.xml",
            {"multiplayerLayer2", "multiplayerLayer3", "multiplayerLayer4", "multiplayerLayer2/scorePlayer1",
             "multiplayerLayer2/scorePlayer2", "multiplayerLayer3/scorePlayer1", "multiplayerLayer3/scorePlayer2",
             "multiplayerLayer3/scorePlayer3", "multiplayerLayer4/scorePlayer1", "multiplayerLayer4/scorePlayer2",
             "multiplayerLayer4/scorePlayer3", "multiplayerLayer4/scorePlayer4", "iconTypeAudioHolder",
             "iconTypeAudioHolder/categoryNormal", "iconTypeAudioHolder/categoryInverted",
             "iconTypeAudioHolder/playerPlaying", "answerNormal", "answerInverted", "popupRight", "popupRight/graph",
             "popupWrong", "popupWrong/graph", "popupCountdown", "initialMenu", "pauseMenu"},
            {"onEnter", "onShowCountdown", "onHideCountdown", "onChangeMusic", "onPause", "onResume", "onRight",
             "onWrong", "onPlayer1Won", "onPlayer2Won", "onPlayer3Won", "onPlayer4Won"},
            {"cb_back", "cb_start", "cb_pauseMusic", "cb_resumeMusic", "answerPlayer1", "answerPlayer2",
             "answerPlayer3", "answerPlayer4"},
            {"resources"},
            {},
        },
        {
            "my assets/language-layer/scene.xml",
            {"actual/menu", "popupLanguages", "popupLanguages/holder/menu", "popupLanguages/holder/menu/close"},
            {},
            {},
            {},
            {},
        },
        {
            "app assets/hearts.xml",
            {"background", "clock/clock", "livesCounter/clock", "livesProgress/bar"},
            {"showHeart-1", "showHeart-2", "showHeart-3", "showHeart-4", "showHeart-5", "loseHeart-1",
             "loseHeart-2", "loseHeart-3", "loseHeart-4", "loseHeart-5", "winHeart-1", "winHeart-2", "winHeart-3",
             "winHeart-4", "winHeart-5", "showLivesProgress", "onSetDifficulty-0", "onSetDifficulty-1",
             "onSetDifficulty-2", "onSetDifficulty-3", "showLivesCounter", "onEndingTime", "timeout-timeout",
             "timeout-restart", "onHeartsFullAnimationShow", "onHeartsFullAnimationHide", "onSetAsSwipeable",
             "onShow", "onHide"},
            {},
            {},
            {},
        },
        {
            "app assets/hearts-play.xml",
            {"background", "livesProgress/bar"},
            {"showHeart-1", "showHeart-2", "showHeart-3", "showHeart-4", "showHeart-5", "loseHeart-1",
             "loseHeart-2", "loseHeart-3", "loseHeart-4", "loseHeart-5", "winHeart-1", "winHeart-2", "winHeart-3",
             "winHeart-4", "winHeart-5", "showLivesProgress", "onSetDifficulty-0", "onSetDifficulty-1",
             "onSetDifficulty-2", "onSetDifficulty-3", "showLivesCounter", "onEndingTime", "timeout-timeout",
             "timeout-restart", "onHeartsFullAnimationShow", "onHeartsFullAnimationHide"},
            {},
            {},
            {},
        },
        {
            "app assets/scenes/LevelsScreen/screen.xml",
            {"list", "menuBack/back", "popup-level-difficulty", "popup-level-difficulty/popup-title",
             "popup-level-difficulty/difficulty-chooser/menu/dificulty-1",
             "popup-level-difficulty/difficulty-chooser/menu/dificulty-1/progress",
             "popup-level-difficulty/difficulty-chooser/menu/dificulty-1/ribbon",
             "popup-level-difficulty/difficulty-chooser/menu/dificulty-2",
             "popup-level-difficulty/difficulty-chooser/menu/dificulty-2/progress",
             "popup-level-difficulty/difficulty-chooser/menu/dificulty-2/ribbon",
             "popup-level-difficulty/difficulty-chooser/menu/dificulty-3",
             "popup-level-difficulty/difficulty-chooser/menu/dificulty-3/progress",
             "popup-level-difficulty/difficulty-chooser/menu/dificulty-3/ribbon"},
            {"onEnter"},
            {"back", "closeDifficultyPopup"},
            {"params"},
            {},
        },
        {
            "app assets/scenes/LevelsScreen/item.xml",
            {"levelItem/title", "levelItem/progress", "levelItem/locker", "levelItem/medal-1", "levelItem/medal-2",
             "levelItem/medal-3"},
            {"onEnter", "onLock", "onStartWithLevelCompleted", "onDifficultyCompleted-normal",
             "onDifficultyCompleted-hard", "onDifficultyCompleted-impossible", "onLevelCompleted"},
            {},
            {},
            {},
        },
        {"app assets/scenes/LevelsScreen/listBg.xml", {"listBg"}, {}, {}, {}, {}},
        {"app assets/scenes/LevelsScreen/promo.xml", {"promoItem"}, {}, {}, {}, {}},
        {
            "app assets/scenes/TimeoutScreen.xml",
            {"userCredits", "title-hearts", "title-timeout", "menuHearts", "menuHearts/menu-hearts-1",
             "menuHearts/menu-hearts-2", "menuHearts/menu-hearts-video", "menuTimeout", "menuTimeout/menu-timeout",
             "menuTimeout/menu-timeout-video", "popupRewardedVideo"},
            {"onEnter", "onShowRewardedVideoButton"},
            {"back", "cb_store", "hearts-1", "hearts-2", "full-time", "showRewardedVideoPopup",
             "hideRewardedVideoPopup", "playRewardedVideo"},
            {},
            {},
        },
        {
            "app assets/scenes/HomeScreen.xml",
            {"utilMenu", "utilMenu/mute", "utilMenu/unmute", "utilMenu/more", "utilMenu/credits", "popupRestart",
             "popupRestart/menu/yes", "popupRestart/menu/no", "mainMenu/play", "mainMenu/store",
             "mainMenu/multiplayer", "mainMenu/restart", "multiplayerChooser/playersMenu/players2",
             "multiplayerChooser/playersMenu/players3", "multiplayerChooser/playersMenu/players4"},
            {"onEnter", "onEnterAsNotLogged", "onSetLanguage-enUS", "onSetLanguage-esES", "onSetLanguage-ptBR",
             "onMultiplayerEnter", "onMultiplayerExit"},
            {"cb_play", "cb_store", "cb_credits", "cb_more", "cb_mute", "cb_unmute", "cb_restart", "cb_popupRestart-no",
             "cb_popupRestart-yes", "cb_multiplayer", "cb_num_players_chooser2", "cb_num_players_chooser3",
             "cb_num_players_chooser4"},
            {},
            {},
        },
    };
    // Returned by reference, which contractFor relies on: it hands back the address of a row after
    // its loop has ended. Returning the vector by value would destroy the rows with the temporary
    // and leave that pointer dangling.
    return rows;
}

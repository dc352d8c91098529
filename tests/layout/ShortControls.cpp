/*
 * Answers how small a listed control may be on a given frame, from a constant table with one row
 * per node path or path pattern and one column per frame. knownShortFloor goes through the rows
 * from the top, lets matches compare each pattern with the path, and returns the frame's column of
 * the first row that fits. A path that fits no row gets 0, the same answer as a 0 in the table, so
 * a caller cannot tell the two apart. Nothing here changes at run time.
 */
#include "tests/layout/ShortControls.h"

#include <array>
#include <string_view>

namespace layout {

namespace {

// The position in points is the frame index, so the numbers of a row must stay in the frames'
// order. A row with fewer than seven numbers still compiles and has 0 in the rest, which asks for
// the full 48 dp there. For example, LanguageLayer/actual/menu/currentFlag has 16.8 on 1024x768,
// where 48 dp is 20.2 points, but 0 on 2048x1536, where 48 dp is 16.5. The paths are views, so
// they must point at text that outlives the table, as string literals do.
struct ShortControl {
    // A node path; a final "*" stands for any last part (every key, every option).
    std::string_view path;
    // The points its shorter side has on each frame where it is short of 48 dp
    // (rounded down to a tenth); 0 where it has 48 dp.
    std::array<float, 7> points;
};

// Measured with the rule on (QUIZ_LAYOUT_SIZES=probe), in the frames' order:
// 960x640 (48 dp = 49.4 points), 1024x768 (20.2), 2048x1536 (16.5), 1280x720 (35.2),
// 1920x1080 (30.0), 2340x1080 (25.2), 2400x1080 (24.3).
constexpr ShortControl kShortControls[] = {
    {"LanguageLayer/actual/menu/currentFlag", {16.8, 16.8, 0, 16.8, 16.8, 16.8, 16.8}},
    {"LanguageLayer/popupLanguages/holder/menu/close", {27.5, 0, 0, 22.8, 22.8, 18.5, 18.0}},
    {"LanguageLayer/popupLanguages/holder/menu/country-esES", {8.2, 7.4, 7.4, 6.8, 6.8, 5.5, 5.4}},
    {"LanguageLayer/popupLanguages/holder/menu/country-ptBR", {8.2, 7.4, 7.4, 6.8, 6.8, 5.5, 5.4}},
    {"LanguageLayer/popupLanguages/holder/menu/flag-esES", {22.7, 0, 0, 19.0, 19.0, 15.4, 15.0}},
    {"LanguageLayer/popupLanguages/holder/menu/flag-ptBR", {22.7, 0, 0, 19.0, 19.0, 15.4, 15.0}},
    {"LanguageLayer/popupLanguages/holder/menu/language-esES", {11.4, 10.2, 10.2, 9.5, 9.5, 7.7, 7.5}},
    {"LanguageLayer/popupLanguages/holder/menu/language-ptBR", {11.4, 10.2, 10.2, 9.5, 9.5, 7.7, 7.5}},
    {"PlayScene/answerTypeSelectHolder/option*", {28.2, 0, 0, 23.1, 23.1, 17.8, 17.8}},
    {"PlayScene/answerTypeTypingHolder/keyboardHolder/keyboard/*", {25.8, 0, 0, 21.5, 21.5, 0, 0}},
    {"PlayScene/answerTypeTypingHolder/typingMenu/btnBackspace", {28.9, 0, 0, 23.7, 23.7, 0, 0}},
    {"PlayScene/iconTypeAudioHolder/player/playButton", {36.2, 0, 0, 29.7, 29.7, 22.7, 22.7}},
    {"PlayScene/menuRewardedVideo/buttonRewardedVideo", {36.2, 0, 0, 29.7, 29.7, 0, 0}},
    {"PlayScene/popupHelp/menu/btnClose", {28.9, 0, 0, 23.7, 23.7, 18.9, 18.4}},
    {"PlayScene/popupHelp/menu/btnHint1", {36.2, 0, 0, 29.7, 29.7, 23.6, 22.9}},
    {"PlayScene/popupHelp/menu/btnHint2", {36.2, 0, 0, 29.7, 29.7, 23.6, 22.9}},
    {"PlayScene/popupHelp/menu/btnHint3", {36.2, 0, 0, 29.7, 29.7, 23.6, 22.9}},
    {"PlayScene/popupRewardedVideo/menu/btnClose", {28.9, 0, 0, 23.7, 23.7, 18.9, 18.4}},
    {"PlayScene/popupRewardedVideo/menu/btnWatch", {36.2, 0, 0, 29.7, 29.7, 23.6, 22.9}},
    {"PlayScene/popupSkip/menu/btnClose", {28.9, 0, 0, 23.7, 23.7, 18.9, 18.4}},
    {"PlayScene/popupSkip/menu/btnSkipConfirmation", {36.2, 0, 0, 29.7, 29.7, 23.6, 22.9}},
    {"PlayScene/topMenu/btnBack", {28.9, 0, 0, 28.7, 28.7, 0, 0}},
    {"PlayScene/topMenu/btnHelp", {28.2, 0, 0, 23.2, 23.2, 0, 0}},
    {"PlayScene/topMenu/btnSkip", {28.2, 0, 0, 23.2, 23.2, 0, 0}},
    {"PlayScene/topMenu/btnStore", {28.9, 0, 0, 28.7, 28.7, 0, 0}},
    {"SettingsPopup/popupSettings/panel/menu/close", {28.9, 0, 0, 26.9, 26.9, 21.9, 21.3}},
    {"SettingsPopup/popupSettings/panel/menu/effectsDown", {28.9, 0, 0, 26.9, 26.9, 21.9, 21.3}},
    {"SettingsPopup/popupSettings/panel/menu/effectsUp", {28.9, 0, 0, 26.9, 26.9, 21.9, 21.3}},
    {"SettingsPopup/popupSettings/panel/menu/moreTimeDown", {28.9, 0, 0, 26.9, 26.9, 21.9, 21.3}},
    {"SettingsPopup/popupSettings/panel/menu/moreTimeUp", {28.9, 0, 0, 26.9, 26.9, 21.9, 21.3}},
    {"SettingsPopup/popupSettings/panel/menu/motion", {27.1, 0, 0, 25.2, 25.2, 20.5, 20.0}},
    {"SettingsPopup/popupSettings/panel/menu/musicDown", {28.9, 0, 0, 26.9, 26.9, 21.9, 21.3}},
    {"SettingsPopup/popupSettings/panel/menu/musicUp", {28.9, 0, 0, 26.9, 26.9, 21.9, 21.3}},
    {"SettingsPopup/popupSettings/panel/menu/textSizeDown", {28.9, 0, 0, 26.9, 26.9, 21.9, 21.3}},
    {"SettingsPopup/popupSettings/panel/menu/textSizeUp", {28.9, 0, 0, 26.9, 26.9, 21.9, 21.3}},
    {"initialMenu/menu/btnBack", {36.2, 0, 0, 30.3, 0, 24.9, 24.2}},
    {"initialMenu/menu/btnStart", {44.0, 0, 0, 0, 0, 0, 0}},
    {"layeredSceneHolder/ReportLayer/menu/back", {34.8, 0, 0, 29.0, 29.0, 23.5, 22.9}},
    {"layeredSceneHolder/ReportLayer/menu/share", {34.8, 0, 0, 29.0, 29.0, 23.5, 22.9}},
    {"layeredSceneHolder/ReportLayer/menu/tryAgain", {34.8, 0, 0, 29.0, 29.0, 23.5, 22.9}},
    {"list/scroll/?/levelItem-*", {44.0, 0, 0, 0, 0, 0, 0}},
    {"mainMenu/multiplayer", {31.7, 0, 0, 26.5, 26.5, 21.6, 21.0}},
    {"mainMenu/play", {35.2, 0, 0, 29.4, 29.4, 24.0, 23.3}},
    {"mainMenu/restart", {31.7, 0, 0, 26.5, 26.5, 21.6, 21.0}},
    {"mainMenu/store", {31.7, 0, 0, 26.5, 26.5, 21.6, 21.0}},
    {"menu/back", {34.3, 0, 0, 28.5, 28.5, 23.1, 22.4}},
    {"menuBack/back", {28.9, 0, 0, 28.7, 28.7, 0, 0}},
    {"menuBottom/back", {36.2, 0, 0, 0, 0, 0, 0}},
    {"menuBottom/store", {36.2, 0, 0, 0, 0, 0, 0}},
    {"menuHearts/menu-hearts-1", {40.0, 0, 0, 33.3, 0, 25.1, 24.2}},
    {"menuHearts/menu-hearts-2", {40.0, 0, 0, 33.3, 0, 25.1, 24.2}},
    {"menuPause/btnPause", {28.9, 0, 0, 24.2, 24.2, 19.9, 19.4}},
    {"menuTimeout/menu-timeout", {40.0, 0, 0, 33.3, 0, 25.1, 24.2}},
    {"multiplayerChooser/playersMenu/players2", {35.2, 0, 0, 29.4, 29.4, 24.0, 23.3}},
    {"multiplayerChooser/playersMenu/players3", {35.2, 0, 0, 29.4, 29.4, 24.0, 23.3}},
    {"multiplayerChooser/playersMenu/players4", {35.2, 0, 0, 29.4, 29.4, 24.0, 23.3}},
    {"multiplayerLayer2/buttons/buttonPlayer*", {44.0, 0, 0, 0, 0, 0, 0}},
    {"multiplayerLayer3/buttons/buttonPlayer*", {44.0, 0, 0, 0, 0, 0, 0}},
    {"multiplayerLayer4/buttons/buttonPlayer*", {44.0, 0, 0, 0, 0, 0, 0}},
    {"popup-level-difficulty/closeMenu/close", {28.9, 0, 0, 23.7, 23.7, 18.9, 18.4}},
    {"popup-level-difficulty/difficulty-chooser/menu/dificulty-2", {40.0, 0, 0, 33.1, 0, 0, 0}},
    {"popup-level-difficulty/difficulty-chooser/menu/dificulty-3", {40.0, 0, 0, 33.1, 0, 0, 0}},
    {"popupQuit/menu/no", {35.2, 0, 0, 29.4, 29.4, 24.0, 23.3}},
    {"popupQuit/menu/yes", {35.2, 0, 0, 29.4, 29.4, 24.0, 23.3}},
    {"popupRestart/menu/no", {35.2, 0, 0, 29.4, 29.4, 24.0, 23.3}},
    {"popupRestart/menu/yes", {35.2, 0, 0, 29.4, 29.4, 24.0, 23.3}},
    {"utilMenu/credits", {28.9, 0, 0, 28.7, 28.7, 0, 0}},
    {"utilMenu/more", {28.9, 0, 0, 28.7, 28.7, 0, 0}},
    {"utilMenu/mute", {28.9, 0, 0, 28.7, 28.7, 0, 0}},
    {"utilMenu/settings", {28.9, 0, 0, 28.7, 28.7, 0, 0}},
};

// Compares a whole path with a table pattern. Only a star at the very end is special; any other
// character, such as the question mark in list/scroll/?/levelItem-*, has to be in the path as it
// stands.
bool matches(std::string_view pattern, const std::string& path) {
    // The empty test comes first because back() on an empty view is undefined.
    if (!pattern.empty() && pattern.back() == '*') {
        const std::string_view prefix = pattern.substr(0, pattern.size() - 1);
        // The star needs at least one character and stays within one path part. With
        // PlayScene/answerTypeSelectHolder/option* the path ending in option2 fits, the one ending
        // in plain option fails the size test, and option2/label fails because of its further
        // slash. The search for a slash starts after the prefix, since the slashes inside the
        // prefix are expected. The size test also keeps that start inside the path.
        return path.size() > prefix.size() && std::string_view(path).substr(0, prefix.size()) == prefix &&
               path.find('/', prefix.size()) == std::string::npos;
    }
    // Without a star the match is exact, so a row for a menu button does not cover the nodes below
    // that button.
    return pattern == path;
}

}  // namespace

// For mainMenu/play, frame index 3 (1280x720) gives 29.4 and index 1 (1024x768) gives 0.
float knownShortFloor(const std::string& path, size_t frameIndex) {
    // The array's operator[] checks no bounds, so an index past the last column is turned away
    // here. The 7 has to stay equal to the size of points: another frame means changing both, and
    // adding a number to each row.
    if (frameIndex >= 7) return 0;
    // The first fitting row decides even when its number is 0, and later rows are not looked at.
    // If a star pattern and an exact path ever cover the same control, the exact one has to stand
    // above it to count.
    for (const ShortControl& c : kShortControls)
        if (matches(c.path, path)) return c.points[frameIndex];
    return 0;
}

}  // namespace layout

#include "tests/layout/ScreenStates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/app/GameNavigation.h"
#include "core/app/GameApplication.h"
#include "core/scenes/LoaderScene.h"
#include "core/lang/ScreenFailureNotice.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/gameplay/PlayScene.h"
#include "core/gameplay/ReportLayer.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "core/hearts/PlayHeartsLayer.h"
#include "core/scenes/TimeoutScene.h"
#include "core/lang/Language.h"
#include "core/scenes/LanguageLayer.h"
#include "core/multiplayer/MultiplayerScene.h"
#include "core/scenes/CreditsScene.h"
#include "core/scenes/HomeScene.h"
#include "core/scenes/LevelsScene.h"
#include "core/scenes/LevelsScenev2.h"
#include "core/scenes/StoreScene.h"
#include "core/scenes/TheEndScene.h"
#include "engine/nodes/Node.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/ScrollView.h"
#include "toolkit/ImageManager.h"
#include "toolkit/LayeredScene.h"
#include "toolkit/ResolutionSuffix.h"

namespace layout {

namespace {

using C = PlayHeartsCounter;

// The design width is fixed and the height follows the frame's shape, so frames of different
// shapes give layouts of different heights.
harness::Options optionsFor(engine::Size frame) {
    harness::Options o;
    o.frameSize = frame;
    o.designResolution = {GameApplication::kDesignWidth, GameApplication::designHeightFor(frame.width, frame.height)};
    return o;
}

// One player serves nearly all states. `mode` is "1" for the classic screens and "2" for those
// with hearts and timers. 300 questions at 10 a level make 30 levels' worth; a state that needs
// something else changes its own copy.
bridge::User player(const std::string& mode) {
    bridge::User u;
    u.credits = 30;
    u.score = 1250;
    u.gameMode = mode;
    u.iconsPerLevel = 10;
    u.levelTime = 300;
    u.totalIcons = 300;
    u.answeredTotal = 42;
    u.languages = "enUS";
    return u;
}

// The two types choose which question and answer areas the play screen shows; the texts are the
// same for all. "MONET" is the right answer the typing states rely on.
bridge::Icon icon(const std::string& questionType, const std::string& answerType) {
    bridge::Icon i;
    i.id = 101;
    i.userCredits = 30;
    i.userScore = 1250;
    i.description = "Who painted it?";
    i.answer = "MONET";
    i.hint1 = "A French painter";
    i.hint2 = "Water lilies";
    i.hint3 = "Claude ...";
    i.questionText = "Which city is the capital of France?";
    i.questionType = questionType;
    i.answerType = answerType;
    return i;
}

// "Paris", the second option, is the right one, so option 2 gives the right verdict and 1 or 4 a
// wrong one. The fifth option is filled in even for "select", where only four are asked for.
bridge::Icon options(const std::string& answerType) {
    bridge::Icon i = icon("text", answerType);
    i.option1 = "London";
    i.option2 = "Paris";
    i.option3 = "NONE_OF_THE_ABOVE";
    i.option4 = "Madrid";
    i.option5 = "Lisbon";
    i.rightOption = "Paris";
    return i;
}

// `names` must hold at least five entries, since they are read by index, and the third is taken as
// the right one. For "selectFullImage" the question has that type too; any other answer type gets
// a text question.
bridge::Icon imageOptions(int id, const std::string& answerType, std::vector<std::string> names) {
    bridge::Icon i = icon(answerType == "selectFullImage" ? "selectFullImage" : "text", answerType);
    i.id = id;
    i.option1 = names[0];
    i.option2 = names[1];
    i.option3 = names[2];
    i.option4 = names[3];
    i.option5 = names[4];
    i.rightOption = names[2];
    return i;
}

// Player, question and progress go to the host before createScene, so the scene finds them while
// it is being built. The half second afterwards lets the screen get past its first frames before
// anyone taps or checks it.
void playScene(StateRig& r, const bridge::User& user, const bridge::Icon& question) {
    r.cachePlayer(user);
    r.host.setIcon(question);
    r.host.setRightAnswersCount(3);
    r.host.setLevelsInfo("[3,0,0,0,0,0,0,0,0,]");
    r.run(PlayScene::createScene(3, 1, false));
    r.h().advance(0.5);
}

void classicPlay(StateRig& r, const bridge::Icon& question) { playScene(r, player("1"), question); }

// Gives null when no scene runs or the running one has no play layer, so callers must test the
// result.
PlayScene* runningPlay(StateRig& r) {
    engine::Node* scene = r.h().runningScene();
    return scene ? dynamic_cast<PlayScene*>(scene->childByName(PlayScene::kNodeName)) : nullptr;
}

// The right / wrong feedback a moment after the answer, while it shows.
void answered(StateRig& r, const std::string& typedOrOption) {
    PlayScene* play = runningPlay(r);
    // This leaves only the helper. The failure stays recorded, and the test looks for it after
    // `enter` returns.
    ASSERT_NE(play, nullptr);
    if (typedOrOption.rfind("answerOption", 0) == 0)
        play->checkSelectedOption(typedOrOption);
    else
        play->checkAnswer(typedOrOption);
    r.h().advance(0.4);
}

// Types `letters` on the on-screen keys, one tap each, and lets the verdict show.
void typeAnswer(StateRig& r, const std::string& letters) {
    // Each key node is named by its letter, so 'M' taps ".../keyboard/M". Letters must match the
    // key names exactly, capitals included.
    for (char c : letters) r.tap(std::string("answerTypeTypingHolder/keyboardHolder/keyboard/") + c);
    r.h().advance(0.3);
}

// The raw pointer stays good while the scene is the running one; callers use it within the same
// state only.
HomeScene* home(StateRig& r, const bridge::User& user) {
    r.cachePlayer(user);
    auto scene = HomeScene::createScene();
    HomeScene* raw = scene.get();
    r.run(scene);
    r.h().advance(0.2);
    return raw;
}

LevelsScenev2* heartsLevels(StateRig& r) {
    r.cachePlayer(player("2"));
    r.host.setLevelsInfo("[10,4,0,10,10,10,3,0,0,0,0,0,]");
    auto scene = LevelsScenev2::createScene();
    LevelsScenev2* raw = scene.get();
    r.run(scene);
    // The level list is built only after a delay, so time must pass that delay first. Without it
    // there would be no level items to tap.
    r.h().advance(LevelsScenev2::kBuildDelaySeconds + 0.5);
    return raw;
}

// Two ways to reach the same screen: with `timeout` the flag is set and the main timer starts at
// its full period, otherwise the player has no lives left on level 4. The counters are set before
// the scene is created.
void timeoutScene(StateRig& r, bool timeout) {
    if (timeout) {
        C::getInstance()->setCounter(C::kTimeoutFlag, 1, true);
        C::getInstance()->setCounter(C::kMainTimer, C::kTimeoutPeriod, true);
    } else {
        C::getInstance()->setCounter(C::kLives, 0, true);
        C::getInstance()->setSelectedLevel(4);
    }
    r.cachePlayer(player("2"));
    r.push(TimeoutScene::createScene());
    r.h().advance(0.5);
}

// Stops at the start menu, before any race begins. The question goes to the host first, because
// the scene may ask for it once it is pushed.
MultiplayerScene* multiplayer(StateRig& r, int players) {
    bridge::Icon i;
    i.id = 7;
    i.description = "Name the song";
    i.questionType = "audio";
    i.answerType = "select";
    i.option1 = "yellow submarine";
    i.option2 = "let it be";
    i.option3 = "help";
    i.option4 = "hey jude";
    i.rightOption = "let it be";
    r.host.setMultiplayerIcon(i);
    auto scene = MultiplayerScene::createScene(players);
    MultiplayerScene* raw = scene.get();
    r.push(scene);
    return raw;
}

void race(StateRig& r, int players) {
    multiplayer(r, players);
    r.tap("initialMenu/menu/btnStart");
    // Waits out the countdown and a little more, so the race itself is on screen and not the
    // numbers before it.
    r.h().advance(MultiplayerGame::kCountdownSeconds + 1.5);
}

// The report over a level of ten questions: nine right ("passed"), four, or every one (`completed`,
// with its celebration: the poppers and the glow at their largest, a second in).
void report(StateRig& r, bool passed, bool completed = false) {
    bridge::User user = player("2");
    r.cachePlayer(user);
    r.host.setRightAnswersCount(completed ? 10 : passed ? 9 : 4);
    r.host.setIcon(icon("text", "write"));
    C* counter = C::getInstance();
    counter->setCounter(C::kMainTimer, C::kPlayPeriod, true);
    counter->setCounter(C::kLives, passed ? 3 : 0, true);
    static int level = 7, difficulty = 1;
    // A static's initialiser runs only once in the process, so both values are set again for each
    // report.
    level = 7;
    difficulty = 1;
    counter->setPlaying(true, level, difficulty);
    // An empty layer takes the place of the play screen; the report needs a layered scene to be
    // pushed onto, not a real game under it.
    auto mainLayer = engine::Layer::create();
    mainLayer->setName("playUnderneath");
    auto play = toolkit::LayeredScene::create(mainLayer);
    r.run(play);
    engine::Ptr<ReportLayer> layer = ReportLayer::create(level, difficulty, true);
    ASSERT_TRUE(layer);
    play->pushLayer(layer, true, true);
    r.h().advance(1.0);
}

// A state is a name, a function that enters it and, for some, a language. The names become part of
// the test names, so they must be unique and made of letters, digits or underscores. Nothing is
// entered here: the functions run later, each with a rig of its own.
std::vector<ScreenState> makeStates() {
    std::vector<ScreenState> s;
    s.push_back({"loading", [](StateRig& r) {
                     r.cachePlayer(player("1"));
                     r.run(LoaderScene::create(LoaderScene::HOME));
                     r.h().step(3);
                 }});
    s.push_back({"home", [](StateRig& r) { home(r, player("1")); }});
    s.push_back({"homeHearts", [](StateRig& r) {
                     // Lives are set before the home scene is built, so its hearts display starts
                     // from 3.
                     C::getInstance()->setCounter(C::kLives, 3, true);
                     home(r, player("2"));
                     r.h().advance(1.0);
                 }});
    s.push_back({"homeHeartsPanelOpen", [](StateRig& r) {
                     C::getInstance()->setCounter(C::kLives, 3, true);
                     HomeScene* scene = home(r, player("2"));
                     r.h().advance(1.0);
                     // Checked before use, since the bar is a pointer that may be null; the panel
                     // then gets a full second to open.
                     ASSERT_NE(scene->heartsBar(), nullptr);
                     scene->heartsBar()->show();
                     r.h().advance(1.0);
                 }});
    s.push_back({"homeRestartPopup", [](StateRig& r) {
                     home(r, player("1"));
                     r.tap("mainMenu/restart");
                     r.h().advance(0.5);
                 }});
    s.push_back({"homeQuitQuestion", [](StateRig& r) {
                     HomeScene* scene = home(r, player("1"));
                     r.h().advance(1.0);
                     // The return value tells whether the question really came up. Without this
                     // check the state could pass as a plain home screen.
                     ASSERT_TRUE(scene->askToQuit());
                     r.h().step();
                 }});
    s.push_back({"homePlayersChoice", [](StateRig& r) {
                     home(r, player("1"));
                     r.tap("mainMenu/multiplayer");
                     r.h().advance(0.5);
                 }});
    s.push_back({"homeLanguageChooser", [](StateRig& r) {
                     bridge::User u = player("1");
                     // Three languages instead of the usual one, so there is something to choose
                     // from.
                     u.languages = "enUS,esES,ptBR";
                     home(r, u);
                     r.h().advance(1.0);
                 }});
    s.push_back({"homeLanguagePopup", [](StateRig& r) {
                     bridge::User u = player("1");
                     u.languages = "enUS,esES,ptBR";
                     HomeScene* scene = home(r, u);
                     r.h().advance(1.0);
                     auto* chooser = dynamic_cast<LanguageLayer*>(scene->childByName(LanguageLayer::kNodeName));
                     ASSERT_NE(chooser, nullptr);
                     // The flag is tapped as a node found through the chooser's own menu, not by a
                     // path from the scene, so r.tap and its message are not used here.
                     ASSERT_TRUE(r.h().tap(chooser->actualMenu()->childByName(LanguageLayer::kCurrentFlagName)));
                     r.h().advance(1.0);
                 }});
    s.push_back({"homeSettings", [](StateRig& r) {
                     HomeScene* scene = home(r, player("1"));
                     r.tap("utilMenu/settings");
                     r.h().advance(0.5);
                     // A busy home screen shows that the popup is open; a tap with no effect would
                     // otherwise leave the plain screen to be checked.
                     ASSERT_TRUE(scene->isBusy());
                 }});
    s.push_back({"homeSettingsChanged", [](StateRig& r) {
                     home(r, player("1"));
                     r.tap("utilMenu/settings");
                     // The buttons are tapped through the popup's path, so they can only be
                     // reached once "settings" has opened it. Each tap reports its own path if it
                     // fails.
                     for (const char* b : {"musicDown", "musicDown", "motion", "moreTimeUp", "moreTimeUp"})
                         r.tap(std::string("popupSettings/panel/menu/") + b);
                     r.h().advance(0.5);
                 }});
    s.push_back({"levels", [](StateRig& r) {
                     r.cachePlayer(player("1"));
                     r.host.setLevelsInfo("[10,10,4,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,]");
                     r.run(LevelsScene::createScene());
                     r.h().advance(1.5);
                 }});
    // The list before it has levels: the host not answering yet, or a catalogue with too few questions.
    s.push_back({"levelsLoading", [](StateRig& r) {
                     r.cachePlayer(player("1"));
                     // Must come before the scene is created: the host then holds its answer back
                     // and the list stays in its waiting state.
                     r.host.setAnswerImmediately(false);
                     r.run(LevelsScene::createScene());
                     r.h().advance(0.5);
                 }});
    s.push_back({"levelsNoQuestions", [](StateRig& r) {
                     bridge::User u = player("1");
                     // Ten questions at ten a level are one level's worth, against thirty for the
                     // usual player.
                     u.totalIcons = 10;
                     r.cachePlayer(u);
                     r.run(LevelsScene::createScene());
                     r.h().advance(0.5);
                 }});
    s.push_back({"levelsHearts", [](StateRig& r) { heartsLevels(r); }});
    s.push_back({"levelsHeartsDifficultyPopup", [](StateRig& r) {
                     heartsLevels(r);
                     r.tap("levelItem-1");
                     r.h().advance(0.5);
                 }});
    s.push_back({"playTyping", [](StateRig& r) { classicPlay(r, icon("image", "write")); }});
    s.push_back({"playTextQuestion", [](StateRig& r) { classicPlay(r, icon("text", "write")); }});
    s.push_back({"playFourOptions", [](StateRig& r) { classicPlay(r, options("select")); }});
    s.push_back({"playFiveOptions", [](StateRig& r) { classicPlay(r, options("selectFiveOptions")); }});
    // These two are written out because "playFourOptions" and "playFiveOptions" are not in the
    // `wordy` list below. Adding them there as well would create the same names a second time.
    s.push_back({"playFourOptionsPortuguese", [](StateRig& r) { classicPlay(r, options("select")); }, "ptBR"});
    s.push_back({"playFiveOptionsPortuguese", [](StateRig& r) { classicPlay(r, options("selectFiveOptions")); },
                 "ptBR"});
    s.push_back({"playFiveImages", [](StateRig& r) {
                     classicPlay(r, imageOptions(201, "selectFiveImages", {"SUN", "MOON", "STAR", "HEART", "TREE"}));
                 }});
    s.push_back({"playFullImage", [](StateRig& r) {
                     classicPlay(r, imageOptions(202, "selectFullImage",
                                                 {"FISH", "HOUSE", "NONE_OF_THE_ABOVE", "STAR", "TREE"}));
                 }});
    s.push_back({"playAudio", [](StateRig& r) {
                     // The options stay those of the text question; only the question's type
                     // changes, so the audio controls appear above the same answers.
                     bridge::Icon i = options("select");
                     i.questionType = "audio";
                     classicPlay(r, i);
                 }});
    s.push_back({"playAudioTyping", [](StateRig& r) {
                     bridge::Icon i = icon("audio", "write");
                     classicPlay(r, i);
                 }});
    // The feedback, while it shows: a typed answer right and wrong, an option right and wrong.
    s.push_back({"playRightTyped", [](StateRig& r) {
                     classicPlay(r, icon("image", "write"));
                     // Goes through the on-screen keys, unlike "playTypedRight", which hands the
                     // word to the play screen in one call.
                     typeAnswer(r, "MONET");
                 }});
    s.push_back({"playWrongTyped", [](StateRig& r) {
                     classicPlay(r, icon("image", "write"));
                     // The wrong word has the same letters as "MONET" in another order, so both
                     // states use the same five keys.
                     typeAnswer(r, "MONTE");
                 }});
    s.push_back({"playRightOption", [](StateRig& r) {
                     classicPlay(r, options("select"));
                     // Option 2 is "Paris", the right one; the next state taps option 1, "London".
                     r.tap("answerTypeSelectHolder/option2");
                     r.h().advance(0.3);
                 }});
    s.push_back({"playWrongOption", [](StateRig& r) {
                     classicPlay(r, options("select"));
                     r.tap("answerTypeSelectHolder/option1");
                     r.h().advance(0.3);
                 }});
    s.push_back({"playHintPopup", [](StateRig& r) {
                     classicPlay(r, icon("image", "write"));
                     r.tap("topMenu/btnHelp");
                     r.h().advance(0.5);
                 }});
    s.push_back({"playHintShown", [](StateRig& r) {
                     classicPlay(r, icon("image", "write"));
                     r.tap("topMenu/btnHelp");
                     // The hint button exists only inside the help popup, so the tap on "btnHelp"
                     // must come first.
                     r.tap("popupHelp/menu/btnHint1");
                     r.h().advance(0.5);
                 }});
    s.push_back({"playSkipPopup", [](StateRig& r) {
                     classicPlay(r, icon("image", "write"));
                     r.tap("topMenu/btnSkip");
                     r.h().advance(0.5);
                 }});
    s.push_back({"playRewardedVideoButton", [](StateRig& r) {
                     // The setting has to be there before the play scene is built. The popup state
                     // below also depends on it, as it taps the button this brings.
                     r.h().settings().setBool("hasRewardedVideo", true);
                     classicPlay(r, options("select"));
                 }});
    s.push_back({"playRewardedVideoButtonTyping", [](StateRig& r) {
                     r.h().settings().setBool("hasRewardedVideo", true);
                     classicPlay(r, icon("image", "write"));
                 }});
    s.push_back({"playRewardedVideoPopup", [](StateRig& r) {
                     r.h().settings().setBool("hasRewardedVideo", true);
                     classicPlay(r, options("select"));
                     r.tap("menuRewardedVideo/buttonRewardedVideo");
                     r.h().advance(0.5);
                 }});
    s.push_back({"playHeartsMode", [](StateRig& r) {
                     C::getInstance()->setCounter(C::kLives, 3, true);
                     playScene(r, player("2"), icon("image", "write"));
                 }});
    // A tick into the question the level timer bar is all but full: it must stay in its panel.
    s.push_back({"playHeartsModeTimeRunning", [](StateRig& r) {
                     r.cachePlayer(player("2"));  // the counter takes the level time from the player
                     C::getInstance()->setCounter(C::kLives, 3, true);
                     playScene(r, player("2"), icon("image", "write"));
                     // Set after the scene is running, one short of the whole interval, so that
                     // starting the level cannot overwrite it. The step that follows lets the bar
                     // take the new value.
                     C::getInstance()->setCounter(C::kLevelTimer, C::levelTimeInterval() - 1, false);
                     r.h().step();
                     auto* bar = dynamic_cast<engine::Sprite*>(r.h().find("PlayHeartsLayer/livesProgress/bar"));
                     ASSERT_NE(bar, nullptr);
                     ASSERT_NE(bar->texture(), nullptr);
                     // The bar is drawn as a cut-out of its texture. More than 90 % of the width
                     // proves it really is nearly full; with a short bar the check would pass
                     // without having tested the widest case.
                     ASSERT_GT(bar->textureRect().size.width, 0.9f * bar->texture()->contentSize().width);
                 }});
    s.push_back({"playHeartsModeOptions", [](StateRig& r) {
                     C::getInstance()->setCounter(C::kLives, 3, true);
                     playScene(r, player("2"), options("selectFiveOptions"));
                 }});
    // Right and wrong by a mark and a word as well as by colour (also the colour-vision test's states).
    s.push_back({"playTypedRight", [](StateRig& r) {
                     classicPlay(r, icon("image", "write"));
                     answered(r, "MONET");
                 }});
    s.push_back({"playTypedWrong", [](StateRig& r) {
                     classicPlay(r, icon("image", "write"));
                     answered(r, "MANET");
                 }});
    s.push_back({"playFourOptionsWrong", [](StateRig& r) {
                     classicPlay(r, options("select"));
                     // Option 1 is wrong here and option 2 right in the state below, as set in
                     // options().
                     answered(r, "answerOption1");
                 }});
    s.push_back({"playFiveOptionsRight", [](StateRig& r) {
                     classicPlay(r, options("selectFiveOptions"));
                     answered(r, "answerOption2");
                 }});
    s.push_back({"playHeartsModeWrong", [](StateRig& r) {
                     C::getInstance()->setCounter(C::kLives, 3, true);
                     playScene(r, player("2"), options("select"));
                     answered(r, "answerOption4");
                 }});
    s.push_back({"store", [](StateRig& r) {
                     r.cachePlayer(player("1"));
                     // Products go to the host before the store is created, so the list has its
                     // rows from the start.
                     r.host.setProducts({bridge::Product(0, "100 credits", "$0.99"),
                                         bridge::Product(1, "500 credits", "$2.99"),
                                         bridge::Product(2, "1000 credits", "$4.99")});
                     r.push(StoreScene::createScene());
                     r.h().advance(0.5);
                 }});
    s.push_back({"credits", [](StateRig& r) {
                     r.cachePlayer(player("1"));
                     r.push(CreditsScene::createScene());
                     r.h().advance(0.5);
                 }});
    s.push_back({"creditsAtTheEnd", [](StateRig& r) {
                     r.cachePlayer(player("1"));
                     r.push(CreditsScene::createScene());
                     auto* view = dynamic_cast<engine::ScrollView*>(r.h().find(CreditsScene::kScrollView));
                     ASSERT_NE(view, nullptr);
                     // Jumps without scrolling, so the end of the text is in view at once and no
                     // scroll time has to be waited out.
                     view->jumpToBottom();
                     r.h().advance(0.5);
                 }});
    s.push_back({"end", [](StateRig& r) {
                     r.cachePlayer(player("1"));
                     r.push(TheEndScene::createScene());
                     r.h().advance(1.0);
                 }});
    s.push_back({"endCelebrating", [](StateRig& r) {  // the confetti half-way down
                     r.cachePlayer(player("1"));
                     r.push(TheEndScene::createScene());
                     r.h().advance(1.9);
                 }});
    s.push_back({"reportPassed", [](StateRig& r) { report(r, true); }});
    s.push_back({"reportFailed", [](StateRig& r) { report(r, false); }});
    s.push_back({"reportCompleted", [](StateRig& r) { report(r, true, true); }});
    s.push_back({"timeoutNoLives", [](StateRig& r) { timeoutScene(r, false); }});
    s.push_back({"timeoutRunning", [](StateRig& r) { timeoutScene(r, true); }});
    s.push_back({"multiplayerStart", [](StateRig& r) { multiplayer(r, 2); }});
    s.push_back({"multiplayerRace2", [](StateRig& r) { race(r, 2); }});
    s.push_back({"multiplayerRace3", [](StateRig& r) { race(r, 3); }});
    s.push_back({"multiplayerRace4", [](StateRig& r) { race(r, 4); }});
    s.push_back({"multiplayerWinner", [](StateRig& r) {
                     race(r, 2);
                     // The running scene is looked up again in each round, not kept from before,
                     // so a change of scene ends the state with a failure instead of a stale
                     // pointer. Advancing just past the delay puts the next question up before the
                     // next answer.
                     for (int round = 0; round < 16; ++round) {
                         auto* scene = dynamic_cast<MultiplayerScene*>(r.h().runningScene());
                         ASSERT_NE(scene, nullptr);
                         scene->answerPlayer(1);
                         r.h().advance(MultiplayerGame::kNextQuestionDelay + 0.1);
                     }
                     r.h().advance(1.0);
                 }});
    // What a screen whose scene file cannot be built shows, over what it drew before.
    s.push_back({"screenFailureNotice", [](StateRig& r) {
                     auto scene = engine::Scene::create();
                     r.run(scene);
                     ScreenFailureNotice::show(*scene, "LayoutCheck", "app assets/scenes", "Damaged.xml", {});
                     r.h().advance(0.5);
                 }});
    // The longer texts of the other packs, on the screens with the most words.
    const std::vector<std::string> wordy = {"home", "homeSettings", "homeSettingsChanged", "homeRestartPopup", "homeQuitQuestion",
                                            "homePlayersChoice", "homeHeartsPanelOpen",
                                            "levelsHeartsDifficultyPopup", "playTyping", "playHintShown",
                                            "playSkipPopup", "playRewardedVideoButton", "playRightTyped",
                                            "playWrongTyped", "playWrongOption", "playRewardedVideoButtonTyping",
                                            "playRewardedVideoPopup", "playTypedWrong", "playFourOptionsWrong",
                                            "playHeartsMode", "playHeartsModeTimeRunning", "store", "credits", "end",
                                            "reportPassed", "reportFailed", "reportCompleted",
                                            "timeoutNoLives", "timeoutRunning", "multiplayerStart",
                                            "multiplayerWinner", "screenFailureNotice"};
    std::vector<ScreenState> translated;
    // The copies share the `enter` function of the original and differ only in name and language:
    // "home" gives "homeSpanish" and "homePortuguese". They are gathered in a second list because
    // adding to `s` inside this loop would invalidate its iterators.
    for (const ScreenState& state : s) {
        if (std::find(wordy.begin(), wordy.end(), state.name) == wordy.end()) continue;
        translated.push_back({state.name + "Spanish", state.enter, "esES"});
        translated.push_back({state.name + "Portuguese", state.enter, "ptBR"});
    }
    // Appended at the end, so the index of each state listed above does not change.
    s.insert(s.end(), translated.begin(), translated.end());
    return s;
}

// Picture files' textures by density (content scale factor) and key, kept across the states
// of this run: each is decoded once, not once per state and frame.
std::map<float, std::map<std::string, engine::Ptr<engine::Texture2D>>>& decodedPictures() {
    // The counted references keep the textures alive after a rig and its harness are gone. The
    // outer key is the density, since the same picture key may stand for another texture there.
    static std::map<float, std::map<std::string, engine::Ptr<engine::Texture2D>>> pictures;
    return pictures;
}

}  // namespace

// The order matters: the harness comes first, then language and host, then the density, then the
// cached textures, and the atlases last because their file names and scale depend on the density.
StateRig::StateRig(engine::Size frame, const std::string& language) {
    // Registered before the harness is created in this constructor, so the game's own process-wide
    // state can be cleared along with the engine's.
    harness::Harness::addResetStep("layout-check", [] {
        Callbacks::resetForTesting();
        MyUser::getInstance()->resetForTesting();
        GameNavigation::install();
        PlayHeartsCounter::resetForTesting();
        HomeScene::resetForTesting();
        GameNavigation::install();
        GameNavigation::install();
    });
    h_ = std::make_unique<harness::Harness>(optionsFor(frame));
    Language::reloadInstanceForTesting();
    Language::installTextHook();
    // The code splits after two letters: "ptBR" becomes "pt" and "BR". For "enUS" the language is
    // left as it was reloaded.
    if (language != "enUS") Language::getInstance()->setLanguage(language.substr(0, 2), language.substr(2));
    host.install();
    // The pictures and fonts of the density the application picks for the frame, as a player sees them.
    const GameApplication::AssetDensity density = GameApplication::assetDensityFor(frame.width);
    const std::string suffix = density.suffix;
    // Suffix and scale factor belong together: the suffix picks the files, the factor turns their
    // pixels into points. Changing one alone would draw everything at the wrong size.
    toolkit::setResolutionSuffix(suffix);
    engine::Director::instance().setContentScaleFactor(density.scaleFactor);
    // Pictures decoded for an earlier state at this density come back without decoding them again.
    for (const auto& [key, texture] : decodedPictures()[density.scaleFactor])
        engine::TextureCache::instance().addTexture(texture, key);
    toolkit::ImageManager::instance().loadAtlas("app assets/images/common-images" + suffix + ".plist", "common-images");
    toolkit::ImageManager::instance().loadAtlas("app assets/images/game-art" + suffix + ".plist", "game-art");
    toolkit::ImageManager::instance().loadAtlas("app assets/images/hearts" + suffix + ".plist", "hearts");
}

// Works back from the constructor. Textures are collected while the harness still stands and the
// scale factor still has this rig's value, because that value decides which group they are kept
// in.
StateRig::~StateRig() {
    host.uninstall();
    engine::TextureCache& cache = engine::TextureCache::instance();
    auto& kept = decodedPictures()[engine::Director::instance().contentScaleFactor()];
    for (const std::string& key : cache.keys()) {
        engine::Ptr<engine::Texture2D> texture = cache.textureForKey(key);
        // Textures that cannot reload their pixels are not kept. emplace leaves an entry from an
        // earlier rig in place, so a key holds on to its first texture.
        if (texture && texture->canReloadPixels()) kept.emplace(key, texture);
    }
    h_.reset();
    // Both settings are process-wide, so they go back to plain values for whatever test runs next.
    toolkit::setResolutionSuffix("");
    engine::Director::instance().setContentScaleFactor(1.f);
}

// The player is stored twice: in the game's own user object, as if the host had answered, and in
// the host for later requests. Both must hold the same data, or a screen could change its numbers
// when it asks again.
void StateRig::cachePlayer(const bridge::User& user) {
    MyUser::getInstance()->getUserCallback(user);
    host.setUser(user);
}

void StateRig::run(engine::Ptr<engine::Scene> scene) {
    // A null scene ends only this function; the calling state goes on, and the test sees the
    // failure once `enter` has returned.
    ASSERT_TRUE(scene);
    h_->runScene(scene);
}

void StateRig::push(engine::Ptr<engine::Scene> scene) {
    ASSERT_TRUE(scene);
    // A pushed scene needs one beneath it to return to, so an empty root is started when nothing
    // is running. The step at the end lets the director make the pushed scene the running one
    // before callers search it.
    if (!h_->runningScene()) {
        auto root = engine::Scene::create();
        root->setName("root");
        h_->runScene(root);
    }
    engine::Director::instance().pushScene(scene);
    h_->step();
}

// A missed tap is recorded with its path but does not stop the state, so the layout check still
// runs on the screen that was reached.
void StateRig::tap(const std::string& path) { EXPECT_TRUE(h_->tap(path)) << path; }

const std::vector<ScreenState>& screenStates() {
    // Built at the first call and kept, so the list is ready whichever file asks first, and
    // references and indices into it stay valid for the whole run.
    static const std::vector<ScreenState> states = makeStates();
    return states;
}

}  // namespace layout

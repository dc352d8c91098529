// The play scene's life and flow: the build once the icon and the player have
// arrived, judging typed answers and options, the feedback and the move to
// the next question or the end scene, back, the store and late host replies.
#include <algorithm>
#include <string>
#include <vector>

#include "core/scenes/StoreScene.h"
#include "core/scenes/TheEndScene.h"
#include "engine/labels/Label.h"
#include "engine/nodes/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "toolkit/ResolutionSuffix.h"
#include "tests/core/gameplay/PlayFlowFixture.h"

namespace {

// Builds an empty scene that carries nothing but a name, so runningSceneName() can show that the
// play scene was left, or that back returned to the scene beneath it.
engine::Ptr<engine::Scene> namedScene(const std::string& name) {
    auto scene = engine::Scene::create();
    scene->setName(name);
    return scene;
}

// How often the sound of that name was played as an effect.
int playedSound(const harness::Harness& h, const std::string& name) {
    // Counts over the whole call log the harness holds, so the result is a running total. The
    // leading slash and the extension pin the whole file name: "right" matches "/right.ogg" but
    // not "/alright.ogg".
    int n = 0;
    for (const auto& call : h.audio().calls())
        if (call.op == "playEffect" && call.path.find("/" + name + ".ogg") != std::string::npos) ++n;
    return n;
}

// A dynamic_cast of null gives null, so a missing node and a node of another type both return the
// marker text. A failed lookup then shows up as a readable mismatch instead of a crash.
std::string labelText(engine::Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    return label ? label->string() : "<no label>";
}

// --- building ---

TEST_F(PlayFlowTest, AsksForTheIconThenThePlayerThenBuildsTheScreen) {
    // The scripted host answers at once, so the icon and player replies have both come in when
    // start() returns, and the checks below need no advance().
    start();
    ASSERT_NE(play(), nullptr);
    EXPECT_TRUE(play()->isBuilt());
    EXPECT_EQ(h->runningSceneName(), "PlayScene");

    // The whole list is compared, so an extra, missing or reordered host call fails the test. The
    // 3 in getIcon(3) is the level that start() passes to createScene().
    std::vector<std::string> asked;
    for (const auto& call : host.calls()) asked.push_back(call.text());
    EXPECT_EQ(asked, (std::vector<std::string>{"showBanner()", "getIcon(3)", "getUser()", "checkForRewardedVideo()"}));

    EXPECT_EQ(labelText(node("description")), "Who sings it?");
    EXPECT_EQ(labelText(node("answeredTotal")), "4");
    EXPECT_EQ(labelText(node("userScore")), "120");
    EXPECT_FALSE(visible("userScore"));  // the classic mode never moves it
    EXPECT_FALSE(visible("scoreCaption"));
    EXPECT_TRUE(h->ranEvent("onEnter"));
    EXPECT_TRUE(visible("answerTypeTypingHolder"));
    EXPECT_FALSE(visible("answerTypeSelectHolder"));
}

TEST_F(PlayFlowTest, BackgroundCoversTheDesignAreaInTheGameBlue) {
    start();
    ASSERT_NE(play(), nullptr);
    // Taking the first child also pins the order: the background has to come before the other
    // children of the scene.
    auto* background = dynamic_cast<engine::DrawNode*>(play()->children().front().get());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->name(), PlayScene::kBackgroundName);
    // The vertices are relative to this centre, so reaching from -240 to 240 and from -160 to 160
    // covers 0 to 480 across and 0 to 320 up.
    EXPECT_EQ(background->position(), engine::Vec2(240, 160));
    ASSERT_FALSE(background->vertices().empty());
    // The minimums start far above and the maximums far below the expected coordinates, so the
    // first vertex replaces all four. The list must not be empty, or these start values would be
    // compared instead.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& v : background->vertices()) {
        EXPECT_EQ(v.color, engine::Color4F(0.f, 0.35f, 0.66f, 1.f).toBytes());
        minX = std::min(minX, v.vertex.x), maxX = std::max(maxX, v.vertex.x);
        minY = std::min(minY, v.vertex.y), maxY = std::max(maxY, v.vertex.y);
    }
    // The fill reaches the corners; the 1-point outline goes half a point beyond.
    EXPECT_LE(minX, -240.f);
    EXPECT_GE(maxX, 240.f);
    EXPECT_LE(minY, -160.f);
    EXPECT_GE(maxY, 160.f);
}

TEST_F(PlayFlowTest, NothingIsBuiltUntilThePlayerArrives) {
    // Has to come before start(), because the scene asks for the icon as it starts. From here on
    // the replies wait until the test releases them.
    host.setAnswerImmediately(false);
    start();
    ASSERT_NE(play(), nullptr);
    host.releaseNext();  // the icon
    // The icon's arrival is what makes the scene ask for the player. That second reply is held
    // back too, which leaves the scene between its two answers.
    EXPECT_EQ(host.count("getUser"), 1);
    EXPECT_FALSE(play()->isBuilt());
    EXPECT_EQ(node("description"), nullptr);
    host.releaseAll();  // the player
    EXPECT_TRUE(play()->isBuilt());
}

TEST_F(PlayFlowTest, ALaterPlayerRecordDoesNotBuildTheScreenAgain) {
    start();
    ASSERT_NE(play(), nullptr);
    const size_t children = play()->childCount();
    // The total of 7 differs from the 4 of the first record, so a refreshed label would be
    // noticed, while the child count would show a second set of nodes.
    bridge::User later = player(7, 50);
    Callbacks::callback_getUser(later);
    EXPECT_EQ(play()->childCount(), children);
    EXPECT_EQ(labelText(node("answeredTotal")), "4");
}

// --- typed answers ---

struct TypedCase {
    // Becomes the last part of the test's name, so it must be unique within the list and hold just
    // letters, digits or underscores.
    const char* name;
    const char* answer;
    // The line as the scene keeps it while typing. An underscore marks a slot not filled yet, so
    // "AN_A" is incomplete and gets no verdict.
    const char* typed;
    const char* reported;  // "" when nothing is judged
};

class PlayFlowTypedTest : public PlayFlowTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(PlayFlowTypedTest, JudgesTheLineExactly) {
    const TypedCase& c = GetParam();
    // The record must be in place before start(), since the host hands it over during that call.
    host.setIcon(typedIcon(c.answer));
    start();
    ASSERT_NE(play(), nullptr);
    play()->checkAnswer(c.typed);
    // lastAnswer() returns "" when the host got no answer call, so an empty expected text also
    // checks that nothing was reported.
    EXPECT_EQ(lastAnswer(), c.reported);
    // The conversion to std::string compares the characters; comparing the two char pointers
    // directly would compare addresses.
    EXPECT_EQ(h->ranEvent("onTypingAnswer"), std::string(c.reported) != "");
}

// In the reported text 101 is the icon's id, followed by 0 after a right answer and 1 after a
// wrong one. The literal for the cedilla is split before "A" because a hex escape takes in every
// hex digit that follows, and A is one. "O" is not, so the next case needs no split.
INSTANTIATE_TEST_SUITE_P(
    Answers, PlayFlowTypedTest,
    ::testing::Values(TypedCase{"Right", "ANNA", "ANNA", "answer(correct,101,0,30,false)"},
                      TypedCase{"Wrong", "ANNA", "ANAN", "answer(wrong,101,1,30,false)"},
                      TypedCase{"CaseCounts", "Anna", "ANNA", "answer(wrong,101,1,30,false)"},
                      TypedCase{"Incomplete", "ANNA", "AN_A", ""},
                      TypedCase{"CedillaTypesTheStar", "*A", "\xC3\x87" "A", "answer(correct,101,0,30,false)"},
                      TypedCase{"TwoCedillas", "A**O", "A\xC3\x87\xC3\x87O", "answer(correct,101,0,30,false)"},
                      TypedCase{"RevealedWordsCompare", "THE BEATLES", "THE BEATLES",
                                "answer(correct,101,0,30,false)"},
                      TypedCase{"LongerIsWrong", "ANNA", "ANNAS", "answer(wrong,101,1,30,false)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Taps the first visible key of that name on the keyboard; false when there is none.
bool tapKey(harness::Harness& h, PlayScene* scene, const std::string& name) {
    // The lookup starts at the given scene, so the keyboard must already be built; otherwise the
    // result is false and the caller's ASSERT_TRUE stops the test.
    engine::Node* keyboard = scene->childByPath("answerTypeTypingHolder/keyboardHolder/keyboard");
    if (!keyboard) return false;
    // Several keys can carry the same letter, as ANNA needs two of A and two of N. A hidden one is
    // passed over and the search goes on to the next of that name.
    for (const engine::Ptr<engine::Node>& key : keyboard->children())
        if (key->name() == name && key->isVisible()) return h.tap(key.get());
    return false;
}

// The first key still shown on the keyboard, or null.
engine::Node* firstVisibleKey(PlayScene* scene) {
    engine::Node* keyboard = scene->childByPath("answerTypeTypingHolder/keyboardHolder/keyboard");
    if (!keyboard) return nullptr;
    for (const engine::Ptr<engine::Node>& key : keyboard->children())
        if (key->isVisible()) return key.get();
    return nullptr;
}

// Reads the typed line from the screen rather than from the scene's state, so a test can tell
// whether a key press changed what the player sees.
std::string answerLineText(PlayScene* scene) {
    auto* label = dynamic_cast<engine::Label*>(scene->childByPath("answerTypeTypingHolder/answer"));
    return label ? label->string() : "<no answer line>";
}

struct KeyedCase {
    const char* name;
    const char* answer;
    // One entry per tap, in order. The entries are strings because a key's name can take more than
    // one byte, as the cedilla does.
    std::vector<const char*> keys;
    const char* reported;
};

class PlayFlowKeyedTest : public PlayFlowTest, public ::testing::WithParamInterface<KeyedCase> {};

TEST_P(PlayFlowKeyedTest, TypingOnTheKeyboardReportsTheVerdictOnce) {
    const KeyedCase& c = GetParam();
    host.setIcon(typedIcon(c.answer));
    start();
    ASSERT_NE(play(), nullptr);
    // Each tap must find its key and land; a failure prints the key it stopped at. No time is
    // advanced between the taps, so the scene has no chance to move on.
    for (const char* key : c.keys) ASSERT_TRUE(tapKey(*h, play(), key)) << key;
    // A single call shows that the line is judged when its last letter arrives and not after each
    // key. With ANNA, the first three taps must report nothing.
    EXPECT_EQ(host.count("answer"), 1);
    EXPECT_EQ(lastAnswer(), c.reported);
    EXPECT_EQ(playedSound(*h, "keyPress"), static_cast<int>(c.keys.size()));
    // The full line locks the keyboard: a further key (the fillers leave some
    // on screen) is neither typed nor judged nor heard. Pressed through its
    // handler: a tap would not even reach it under the feedback popup.
    engine::Node* spare = firstVisibleKey(play());
    ASSERT_NE(spare, nullptr) << "the keyboard has keys left to press";
    // Read after the verdict and before the extra press, so the comparison below shows just what
    // that press changed.
    const std::string line = answerLineText(play());
    play()->letterHitCallback(spare);
    EXPECT_EQ(host.count("answer"), 1);
    EXPECT_EQ(answerLineText(play()), line);
    EXPECT_EQ(play()->pressedKeyCount(), c.keys.size());
    EXPECT_EQ(playedSound(*h, "keyPress"), static_cast<int>(c.keys.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PlayFlowKeyedTest,
    ::testing::Values(KeyedCase{"Right", "ANNA", {"A", "N", "N", "A"}, "answer(correct,101,0,30,false)"},
                      KeyedCase{"Wrong", "ANNA", {"N", "A", "N", "A"}, "answer(wrong,101,1,30,false)"},
                      KeyedCase{"Cedilla", "*A", {"\xC3\x87", "A"}, "answer(correct,101,0,30,false)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayFlowTest, RightAnswerShowsFeedbackThenTheNextQuestionOneSecondLater) {
    start();
    // A plain pointer that doesn't keep the scene alive. It can be used until the fade to the next
    // scene ends; after that it serves for comparing addresses and must not be followed.
    PlayScene* first = play();
    ASSERT_NE(first, nullptr);
    first->checkAnswer("ANNA");

    EXPECT_EQ(playedSound(*h, "right"), 1);
    EXPECT_TRUE(h->ranEvent("onRight"));
    EXPECT_TRUE(visible("popupRight"));
    EXPECT_FALSE(visible("popupWrong"));

    // The two advances bracket the delay of one second: after 0.95 the scene must still be in
    // place, and after 0.95 + 0.1 = 1.05 it must be leaving.
    h->advance(0.95);
    EXPECT_EQ(play(), first);
    EXPECT_FALSE(first->isLeaving());
    EXPECT_EQ(host.count("getIcon"), 1);

    h->advance(0.1);
    EXPECT_TRUE(first->isLeaving());
    // The next play scene asks for its icon as the fade begins, so the second request is there
    // before the first scene is gone.
    EXPECT_EQ(host.count("getIcon"), 2);
    h->advance(1.1);
    ASSERT_NE(play(), nullptr);
    // The new scene was created while the first still existed, so the two addresses can't be the
    // same by reuse of memory.
    EXPECT_NE(play(), first);
    EXPECT_EQ(h->runningSceneName(), "PlayScene");
    EXPECT_EQ(host.last("getIcon")->text(), "getIcon(3)");
}

TEST_F(PlayFlowTest, WrongAnswerShowsFeedbackThenANewPlaySceneForTheLevel) {
    start();
    PlayScene* first = play();
    first->checkAnswer("NNAA");
    EXPECT_EQ(playedSound(*h, "wrong"), 1);
    EXPECT_TRUE(h->ranEvent("onWrong"));
    EXPECT_TRUE(visible("popupWrong"));
    EXPECT_EQ(labelText(node("popupWrong/answer")), "ANNA") << "the right answer is shown after a wrong one";
    // The scene's own copy of the icon counts the miss, and the report to the host carries the
    // same 1.
    EXPECT_EQ(first->currentIcon().wrongAttempts, 1);

    // Long enough for the feedback second, the fade after it and a small margin, so the next scene
    // is fully on screen.
    h->advance(2.2);
    ASSERT_NE(play(), nullptr);
    EXPECT_NE(play(), first);
    EXPECT_EQ(host.count("getIcon"), 2);
}

TEST_F(PlayFlowTest, FeedbackWindowAcceptsNoFurtherAnswer) {
    start();
    play()->checkAnswer("NNAA");
    // This right answer comes straight after the wrong one, and another follows 0.5 seconds later.
    // Both fall within the feedback second, so the first verdict must stand and the sound for a
    // right answer must not play.
    play()->checkAnswer("ANNA");
    h->advance(0.5);
    play()->checkAnswer("ANNA");
    EXPECT_EQ(host.count("answer"), 1);
    EXPECT_EQ(lastAnswer(), "answer(wrong,101,1,30,false)");
    EXPECT_EQ(playedSound(*h, "right"), 0);
}

struct LastIconCase {
    const char* name;
    // Icons answered before this question, out of the 50 that the test scripts as the total.
    int answeredTotal;
    const char* typed;
    const char* nextScene;
};

class PlayFlowLastIconTest : public PlayFlowTest, public ::testing::WithParamInterface<LastIconCase> {};

TEST_P(PlayFlowLastIconTest, ChoosesTheNextScreen) {
    const LastIconCase& c = GetParam();
    // A right answer adds one to the total: 49 + 1 = 50 reaches the end, while 48 + 1 = 49 goes
    // on. A wrong answer adds nothing, so 49 stays below 50 and play continues.
    host.setUser(player(c.answeredTotal, 50));
    start();
    play()->checkAnswer(c.typed);
    h->advance(2.2);
    EXPECT_EQ(h->runningSceneName(), c.nextScene);
    // One scene on the stack means the next screen took the place of the play scene and was not
    // pushed on top of it.
    EXPECT_EQ(h->sceneCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Game, PlayFlowLastIconTest,
                         ::testing::Values(LastIconCase{"LastRightEnds", 49, "ANNA", "TheEndScene"},
                                           LastIconCase{"LastWrongGoesOn", 49, "NNAA", "PlayScene"},
                                           LastIconCase{"BeforeLastGoesOn", 48, "ANNA", "PlayScene"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- options ---

struct OptionCase {
    const char* name;
    // The name of the option's node, while rightOption holds the text of the right answer. Tapping
    // "option3" is right because its text is "C".
    const char* tapped;
    const char* rightOption;
    const char* reported;
};

class PlayFlowOptionTest : public PlayFlowTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(PlayFlowOptionTest, TappedOptionIsJudged) {
    const OptionCase& c = GetParam();
    bridge::Icon icon = optionIcon();
    // The "Z" case matches none of the four texts, so a tap on any option would be wrong there,
    // including the one that is right in the other cases.
    icon.rightOption = c.rightOption;
    host.setIcon(icon);
    start();
    ASSERT_TRUE(visible("answerTypeSelectHolder"));
    ASSERT_TRUE(h->tap(std::string("answerTypeSelectHolder/") + c.tapped));
    EXPECT_EQ(lastAnswer(), c.reported);
    // The event belongs to the typed path, so its absence shows that the tap was judged as an
    // option.
    EXPECT_FALSE(h->ranEvent("onTypingAnswer"));
    h->advance(2.2);
    EXPECT_EQ(h->runningSceneName(), "PlayScene");
    EXPECT_EQ(host.count("getIcon"), 2);
}

INSTANTIATE_TEST_SUITE_P(Options, PlayFlowOptionTest,
                         ::testing::Values(OptionCase{"Right", "option3", "C", "answer(correct,201,0,30,false)"},
                                           OptionCase{"Wrong", "option1", "C", "answer(wrong,201,1,30,false)"},
                                           OptionCase{"NoneRight", "option3", "Z", "answer(wrong,201,1,30,false)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayFlowTest, OpenPopupBlocksAnswers) {
    host.setIcon(optionIcon());
    start();
    ASSERT_TRUE(h->tap("topMenu/btnHelp"));
    EXPECT_TRUE(play()->isPopupOpen());
    EXPECT_TRUE(visible("popupHelp"));
    // Calls the handler directly, so it is the scene's own check that is tested and not whether
    // the popup covers the button. The handler takes "answerOption3", a different name from the
    // "option3" node that a tap uses.
    play()->checkSelectedOption("answerOption3");
    // optionIcon() also has "C" as its typed answer, so without the block this call would be
    // judged right and reported.
    play()->checkAnswer("C");
    EXPECT_EQ(host.count("answer"), 0);

    ASSERT_TRUE(h->tap("popupHelp/menu/btnClose"));
    EXPECT_FALSE(play()->isPopupOpen());
    EXPECT_FALSE(visible("popupHelp"));
    // The same call that was ignored above now counts, which shows that the open popup was the
    // reason and that closing it lifts the block.
    play()->checkSelectedOption("answerOption3");
    EXPECT_EQ(lastAnswer(), "answer(correct,201,0,30,false)");
}

// --- question types ---

struct QuestionCase {
    const char* type;
    const char* holder;   // "" when none is shown
    const char* picture;  // the picture loaded, "" for none
};

class PlayFlowQuestionTest : public PlayFlowTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(PlayFlowQuestionTest, ShowsTheHolderOfItsType) {
    const QuestionCase& c = GetParam();
    bridge::Icon icon = typedIcon("ANNA");
    // The id selects the picture file. The jpg case needs 102, whose file has that ending, and the
    // others use 101 with a .png.
    icon.id = std::string(c.type) == "jpg" ? 102 : 101;
    icon.questionType = c.type;
    icon.questionText = "Capital of France?";
    host.setIcon(icon);
    start();
    ASSERT_NE(play(), nullptr);
    // Checks all three holders each time, so the right one must show and the others must not. For
    // "video" the expected name is empty and matches none, so all three must be hidden.
    for (const char* holder : {"iconTypeImageHolder", "iconTypeTextHolder", "iconTypeAudioHolder"})
        EXPECT_EQ(visible(holder), std::string(holder) == c.holder) << holder;

    // The sprite is expected for every type, even when its holder is hidden. An empty expected
    // picture skips the texture check; it doesn't claim that there is no texture.
    auto* picture = dynamic_cast<engine::Sprite*>(node("iconTypeImageHolder/icon"));
    ASSERT_NE(picture, nullptr);
    if (*c.picture) {
        ASSERT_NE(picture->texture(), nullptr);
        EXPECT_EQ(picture->texture()->path(), c.picture);
    }
    if (std::string(c.holder) == "iconTypeTextHolder") {
        EXPECT_EQ(labelText(node("iconTypeTextHolder/icon")), "Capital of France?");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, PlayFlowQuestionTest,
    ::testing::Values(QuestionCase{"jpg", "iconTypeImageHolder", "app assets/icons/102.jpg"},
                      QuestionCase{"image", "iconTypeImageHolder", "app assets/icons/101.png"},
                      QuestionCase{"croppedImage", "iconTypeImageHolder", "app assets/icons/101.png"},
                      QuestionCase{"selectFullImage", "iconTypeImageHolder", "app assets/icons/101.png"},
                      QuestionCase{"text", "iconTypeTextHolder", ""}, QuestionCase{"audio", "iconTypeAudioHolder", ""},
                      QuestionCase{"audioi18n", "iconTypeAudioHolder", ""}, QuestionCase{"video", "", ""}),
    [](const auto& info) { return std::string(info.param.type); });

TEST_F(PlayFlowTest, PictureScaleFollowsTheDensity) {
    const struct {
        const char* suffix;
        float factor;
    } cases[] = {{"", 1.f}, {"-midres", 0.5f}, {"-lowres", 0.25f}};
    // The scale is worked out when the scene is built, so each round sets the suffix first and
    // then starts a new scene. The expected scales are 0.7, 0.35 and 0.175.
    for (const auto& c : cases) {
        toolkit::setResolutionSuffix(c.suffix);
        start();
        auto* picture = node("iconTypeImageHolder/icon");
        ASSERT_NE(picture, nullptr);
        EXPECT_FLOAT_EQ(picture->scale(), 0.7f * c.factor) << c.suffix;
    }
}

TEST_F(PlayFlowTest, MissingPictureIsLoggedAndTheQuestionStaysAnswerable) {
    bridge::Icon icon = typedIcon("ANNA");
    // No picture exists for this id. The log must name the path that was tried, and the sprite is
    // hidden while the question goes on.
    icon.id = 999;
    host.setIcon(icon);
    start();
    EXPECT_TRUE(h->logged("app assets/icons/999.png"));
    EXPECT_FALSE(visible("iconTypeImageHolder/icon"));
    play()->checkAnswer("ANNA");
    EXPECT_EQ(lastAnswer(), "answer(correct,999,0,30,false)");
}

struct AudioCase {
    const char* type;
    // The second argument tells the host whether the sound is a translated one: true for
    // "audioi18n", false for "audio".
    const char* asked;
};

class PlayFlowAudioTest : public PlayFlowTest, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(PlayFlowAudioTest, PlaysThroughTheHostAndShowsThePlayingLook) {
    bridge::Icon icon = typedIcon("ANNA");
    icon.questionType = GetParam().type;
    host.setIcon(icon);
    start();
    ASSERT_TRUE(h->tap("iconTypeAudioHolder/player/playButton"));
    // The scene hands playback to the host and can't tell by itself when the sound ends, so the
    // playing look stays until the callback below.
    EXPECT_EQ(host.last("playLevelAudio")->text(), GetParam().asked);
    EXPECT_FALSE(visible("iconTypeAudioHolder/player"));
    EXPECT_FALSE(visible("iconTypeAudioHolder/playerStopped"));
    EXPECT_TRUE(visible("iconTypeAudioHolder/playerPlaying"));
    EXPECT_TRUE(h->ranEvent("onPlayLevelAudio"));

    Callbacks::callback_playLevelAudio();  // the host says the sound finished
    EXPECT_TRUE(visible("iconTypeAudioHolder/player"));
    EXPECT_TRUE(visible("iconTypeAudioHolder/playerStopped"));
    EXPECT_FALSE(visible("iconTypeAudioHolder/playerPlaying"));
}

INSTANTIATE_TEST_SUITE_P(Sounds, PlayFlowAudioTest,
                         ::testing::Values(AudioCase{"audio", "playLevelAudio(101,false)"},
                                           AudioCase{"audioi18n", "playLevelAudio(101,true)"}),
                         [](const auto& info) { return std::string(info.param.type); });

TEST_F(PlayFlowTest, LeavingThePlaySceneStopsTheSound) {
    start();
    // Forgets the calls made while the scene was built, so the count covers just what leaving the
    // scene causes.
    host.clearCalls();
    h->runScene(namedScene("elsewhere"));
    EXPECT_EQ(host.count("stopLevelAudio"), 1);
}

// --- unknown types, back, store ---

TEST_F(PlayFlowTest, UnknownTypesBuildNothingAndBackStillWorks) {
    bridge::Icon icon = typedIcon("ANNA");
    icon.answerType = "drawing";
    icon.questionType = "hologram";
    host.setIcon(icon);
    // Back needs a scene to return to, so one is put under the play scene, which is pushed on top
    // instead of run in its place.
    h->runScene(namedScene("levels"));
    engine::Director::instance().pushScene(PlayScene::createScene(3, 1, false));
    h->step();
    ASSERT_NE(play(), nullptr);
    EXPECT_TRUE(play()->isBuilt());
    for (const char* holder : {"iconTypeImageHolder", "iconTypeTextHolder", "iconTypeAudioHolder",
                               "answerTypeTypingHolder", "answerTypeSelectHolder",
                               "answerTypeSelectFiveImagesHolder"})
        EXPECT_FALSE(visible(holder)) << holder;
    // The log must name both unknown values, since the screen itself shows neither a question nor
    // an answer area.
    EXPECT_TRUE(h->logged("hologram"));
    EXPECT_TRUE(h->logged("drawing"));

    h->back();
    h->step();
    EXPECT_EQ(h->runningSceneName(), "levels");
    EXPECT_EQ(h->sceneCount(), 1u);
}

TEST_F(PlayFlowTest, BackButtonPopsAndIsBlockedByAPopup) {
    h->runScene(namedScene("levels"));
    engine::Director::instance().pushScene(PlayScene::createScene(3, 1, false));
    h->step();
    ASSERT_TRUE(h->tap("topMenu/btnSkip"));
    EXPECT_TRUE(visible("popupSkip"));
    // The tap itself lands, so the button is reachable. It is the scene that ignores it while the
    // popup is open, and the stack stays at two.
    ASSERT_TRUE(h->tap("topMenu/btnBack"));
    h->step();
    EXPECT_EQ(h->sceneCount(), 2u);

    ASSERT_TRUE(h->tap("popupSkip/menu/btnClose"));
    ASSERT_TRUE(h->tap("topMenu/btnBack"));
    h->step();
    EXPECT_EQ(h->runningSceneName(), "levels");
}

TEST_F(PlayFlowTest, StoreIsPushedAndReturningShowsTheSameQuestion) {
    start();
    // Opening the store pushes a scene over this one instead of replacing it, so the pointer stays
    // valid for the whole test.
    PlayScene* scene = play();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(h->tap("topMenu/btnStore"));
    EXPECT_TRUE(scene->isLeaving());
    h->advance(1.1);
    EXPECT_EQ(h->runningSceneName(), StoreScene::kNodeName);
    EXPECT_EQ(h->sceneCount(), 2u);

    h->back();
    h->advance(0.1);
    ASSERT_EQ(play(), scene);
    // The flag was set on the way to the store and must be cleared on return; the answer given
    // below is judged as usual.
    EXPECT_FALSE(scene->isLeaving());
    EXPECT_EQ(h->sceneCount(), 1u);
    // Still the first request: the question on screen is the one from before the store, not a new
    // one for the level.
    EXPECT_EQ(host.count("getIcon"), 1);
    EXPECT_EQ(labelText(node("description")), "Who sings it?");
    scene->checkAnswer("ANNA");
    EXPECT_EQ(lastAnswer(), "answer(correct,101,0,30,false)");
    h->advance(1.05);
    EXPECT_EQ(host.count("getIcon"), 2);  // the scene's delays run again after the store
}

// --- rewarded video ---

TEST_F(PlayFlowTest, RewardedVideoOfferedFromTheSettingOpensAndClosesItsPopup) {
    // Set before start(), because the scene reads it while building. With the setting already true
    // it offers the button at once and doesn't ask the host.
    h->settings().setBool("hasRewardedVideo", true);
    start();
    EXPECT_EQ(host.count("checkForRewardedVideo"), 0);
    EXPECT_TRUE(play()->isRewardedVideoShown());
    EXPECT_TRUE(visible("menuRewardedVideo/buttonRewardedVideo"));

    ASSERT_TRUE(h->tap("menuRewardedVideo/buttonRewardedVideo"));
    EXPECT_TRUE(visible("popupRewardedVideo"));
    // The button goes away as its popup opens, and the popup counts as open, so it blocks the
    // scene like the others.
    EXPECT_FALSE(visible("menuRewardedVideo/buttonRewardedVideo"));
    EXPECT_TRUE(play()->isPopupOpen());

    ASSERT_TRUE(h->tap("popupRewardedVideo/menu/btnClose"));
    // Closing the popup without watching is reported to the host as a skip.
    EXPECT_EQ(host.count("skipRewardedVideo"), 1);
    EXPECT_FALSE(visible("popupRewardedVideo"));
    EXPECT_FALSE(play()->isPopupOpen());
}

TEST_F(PlayFlowTest, HostReportingAVideoOffersTheButtonAndPlayingClearsTheSetting) {
    start();
    EXPECT_FALSE(play()->isRewardedVideoShown());
    Callbacks::callback_hasRewardedVideo();
    EXPECT_TRUE(play()->isRewardedVideoShown());
    ASSERT_TRUE(h->tap("menuRewardedVideo/buttonRewardedVideo"));
    ASSERT_TRUE(h->tap("popupRewardedVideo/menu/btnWatch"));
    EXPECT_EQ(host.count("playRewardedVideo"), 1);
    // The default passed here is true, so the result can be false just when false was really
    // stored; a missing setting would fail the check.
    EXPECT_FALSE(h->settings().getBool("hasRewardedVideo", true));
    EXPECT_FALSE(play()->isPopupOpen());
}

// --- late replies ---

TEST_F(PlayFlowTest, LateIconForADestroyedSceneDoesNothing) {
    host.setAnswerImmediately(false);
    start();
    // The icon request is still unanswered when the scene is replaced, so the reply released below
    // finds no scene waiting for it.
    h->runScene(namedScene("elsewhere"));
    h->step();
    host.releaseAll();
    // A living scene asks for the player as soon as its icon arrives. A count of zero shows that
    // nothing handled the late icon.
    EXPECT_EQ(host.count("getUser"), 0);
    EXPECT_EQ(h->runningSceneName(), "elsewhere");
}

TEST_F(PlayFlowTest, LatePlayerRecordForADestroyedSceneDoesNothing) {
    host.setAnswerImmediately(false);
    start();
    host.releaseNext();  // the icon: the scene asks for the player
    ASSERT_EQ(host.count("getUser"), 1);
    h->runScene(namedScene("elsewhere"));
    h->step();
    host.releaseAll();
    EXPECT_EQ(MyUser::getInstance()->getUser().answeredTotal, 4);  // the cache still takes it
    EXPECT_EQ(h->runningSceneName(), "elsewhere");
    // The build asks for this once the player is there, so zero shows that the late record started
    // no build.
    EXPECT_EQ(host.count("checkForRewardedVideo"), 0);
}

TEST_F(PlayFlowTest, NotificationsAfterTheSceneIsGoneReachNothing) {
    start();
    h->runScene(namedScene("elsewhere"));
    h->step();
    Callbacks::callback_hasRewardedVideo();
    Callbacks::callback_playLevelAudio();
    EXPECT_FALSE(h->ranEvent("onShowRewardedVideoButton"));
    // Both observer lists are empty, so the scene took itself off them when it went away. An entry
    // left behind would still be notified after its scene was destroyed.
    EXPECT_EQ(Callbacks::getInstance()->rewardedVideoObserver.size(), 0u);
    EXPECT_EQ(Callbacks::getInstance()->levelAudioObserver.size(), 0u);
}

}  // namespace

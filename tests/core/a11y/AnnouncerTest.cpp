// The screen reader's announcements on the shipped play screen: what a
// question, a key, a verdict and the repeat key say, in each language pack,
// when each is said (after the fade into the screen, no screen name between
// two questions), and that a host without announce hears nothing of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/a11y/Announcer.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "core/lang/Language.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/events/KeyInput.h"
#include "engine/events/TwoFingerTap.h"
#include "engine/scene/Director.h"
#include "tests/core/gameplay/PlayFlowFixture.h"
#include "toolkit/LayeredScene.h"

namespace {

using Lines = std::vector<std::string>;

// Runs the play screen with the announcer started in US English and reads what reached the
// fixture's host. The language and the announcer are shared by all tests, so TearDown() resets
// both before the base fixture is taken down.
class AnnouncerTest : public PlayFlowTest {
protected:
    void SetUp() override {
        PlayFlowTest::SetUp();
        Language::getInstance()->setLanguage("en", "US");
        Announcer::instance().start();
    }
    void TearDown() override {
        Announcer::instance().resetForTesting();
        Language::getInstance()->setLanguage("en", "US");
        PlayFlowTest::TearDown();
    }
    // Runs the play screen on `icon` and returns what was said once it is on show.
    Lines startOn(const bridge::Icon& icon) {
        host.setIcon(icon);
        start();
        // Frames must pass before the opening lines are said; taking them at once would be too
        // early.
        h->advance(0.1);
        return take();
    }
    // Empties the record as it reads it, so each expectation covers only what was said since the
    // previous take().
    Lines take() {
        Lines said = host.announcements();
        host.clearAnnouncements();
        return said;
    }
    // Taps the first visible key of that name and passes over hidden ones. A failed check here
    // returns from press() only; the calling test runs on.
    void press(const std::string& key) {
        engine::Node* keyboard = node("answerTypeTypingHolder/keyboardHolder/keyboard");
        ASSERT_NE(keyboard, nullptr);
        for (const auto& k : keyboard->children())
            if (k->name() == key && k->isVisible()) {
                ASSERT_TRUE(h->tap(k.get()));
                return;
            }
        FAIL() << "no key " << key;
    }
};

TEST_F(AnnouncerTest, ATypedQuestionSaysItsKindTheLettersTypedAndTheVerdict) {
    bridge::Icon icon = typedIcon("ANNA");
    icon.questionType = "text";
    icon.questionText = "Who sang Waterloo?";
    // A question of type "text" is read out after "Question:", where the other tests' icons give
    // "Picture question".
    EXPECT_EQ(startOn(icon), (Lines{"Play", "Question: Who sang Waterloo?", "Who sings it?",
                                    "Type the answer: 4 letters"}));
    press("A");
    press("N");
    ASSERT_TRUE(h->tap("answerTypeTypingHolder/typingMenu/btnBackspace"));
    EXPECT_EQ(take(), (Lines{"A", "N", "Deleted N"}));
    // A wrong answer names the right one.
    for (const char* k : {"A", "N", "N"}) press(k);
    // The backspace left one A, so these keys make AANN. The fourth letter fills the answer, and
    // the verdict follows without a further key.
    EXPECT_EQ(take(), (Lines{"A", "N", "N", "Wrong answer. The answer was ANNA."}));
}

TEST_F(AnnouncerTest, OptionsComeInTheirOrderAndTheNextQuestionSaysNoScreenNameAgain) {
    bridge::Icon icon = optionIcon();
    // The option holds a code, not a text to show; the announcement must put the language pack's
    // words in its place.
    icon.option4 = "NONE_OF_THE_ABOVE";
    EXPECT_EQ(startOn(icon), (Lines{"Play", "Picture question", "Who sings it?", "Options: A, B, C, None of the above"}));
    ASSERT_TRUE(h->tap("answerTypeSelectHolder/option3"));
    EXPECT_EQ(take(), (Lines{"Correct!"}));
    // The next question's screen, after the feedback and the fade: its question only.
    host.setIcon(typedIcon("ABBA"));
    // The next icon was set beforehand because the game asks for it during these three seconds.
    h->advance(3);
    ASSERT_NE(play(), nullptr);
    // Makes sure the new question is really up, so that the lines taken next cannot belong to the
    // old one.
    EXPECT_EQ(play()->currentIcon().answer, "ABBA");
    EXPECT_EQ(take(), (Lines{"Picture question", "Who sings it?", "Type the answer: 4 letters"}));
}

TEST_F(AnnouncerTest, TheRepeatKeyAndTheTwoFingerTapSayTheWholeStateAgain) {
    startOn(typedIcon("ANNA"));
    press("A");
    take();
    // Press and release together must give one announcement. The hearts test sends only the
    // release and is answered too, so it is the release that speaks.
    engine::KeyInput::pressed(engine::KeyCode::F1);
    engine::KeyInput::released(engine::KeyCode::F1);
    // The count is of letters still missing: ANNA has four and one is typed, which leaves three,
    // each read as "blank".
    const Lines expected = {"Play. Picture question. Who sings it? Type the answer: 3 letters. Typed: A, blank, blank, blank"};
    EXPECT_EQ(take(), expected);
    // Sends the event straight to the dispatcher, without simulating touches.
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(engine::TwoFingerTap::kEventName);
    EXPECT_EQ(take(), expected);
    // Other keys say nothing.
    engine::KeyInput::released(engine::KeyCode::Enter);
    EXPECT_EQ(take(), Lines{});
}

TEST_F(AnnouncerTest, TheHeartsModeSaysTheLostHeartAndOnRequestTheHeartsAndSecondsLeft) {
    harness::Harness::addResetStep("announcer-hearts", [] { PlayHeartsCounter::resetForTesting(); });
    // The counter is a singleton, so values left by an earlier test would otherwise carry over
    // into this one.
    PlayHeartsCounter::resetForTesting();
    bridge::User user = player(4, 50);
    user.gameMode = "2";
    user.levelTime = 60;
    host.setUser(user);
    // The player is given to the core directly as well as to the host, so mode "2" is in force
    // before the play screen starts.
    MyUser::getInstance()->getUserCallback(user);
    host.setRightAnswersCount(0);
    startOn(optionIcon());
    // Lets the level timer run below its 60 seconds, so that the announcement must carry the
    // running value and not the starting one.
    h->advance(5);
    take();
    engine::KeyInput::released(engine::KeyCode::F1);
    const Lines said = take();
    ASSERT_EQ(said.size(), 1u);
    // The expected numbers are read from the counter, with no frame run since the announcement, so
    // both sides describe the same moment.
    const int lives = PlayHeartsCounter::getInstance()->getCounter(PlayHeartsCounter::kLives);
    const int seconds = PlayHeartsCounter::getInstance()->getCounter(PlayHeartsCounter::kLevelTimer);
    EXPECT_LT(seconds, 60);
    EXPECT_TRUE(said[0].ends_with("Options: A, B, C, D. " + std::to_string(lives) + " hearts. " +
                                  std::to_string(seconds) + " seconds left"))
        << said[0];
    ASSERT_TRUE(h->tap("answerTypeSelectHolder/option1"));
    const Lines wrong = take();
    ASSERT_FALSE(wrong.empty());
    // The lost heart belongs to the same line as the verdict. Only the first line is compared;
    // others may follow it.
    EXPECT_EQ(wrong[0], "Wrong answer. The answer was C. One heart lost.");
    harness::Harness::addResetStep("announcer-hearts", nullptr);
}

TEST_F(AnnouncerTest, ALayerPushedOverTheScreenIsOnShowUntilItGoes) {
    startOn(optionIcon());
    auto* layered = dynamic_cast<toolkit::LayeredScene*>(h->runningScene());
    ASSERT_NE(layered, nullptr);
    engine::Ptr<engine::Node> popup = engine::Node::create();
    // The node is empty, so its name alone decides what is said: this one has a screen name,
    // "someNotice" below has none.
    popup->setName("SettingsPopup");
    layered->pushLayer(popup);
    h->advance(0.1);
    EXPECT_EQ(take(), Lines{"Settings"});
    // A layer that is no screen of its own (a notice) leaves the screen under it on show.
    engine::Ptr<engine::Node> notice = engine::Node::create();
    notice->setName("someNotice");
    layered->pushLayer(notice);
    h->advance(0.1);
    // The notice lies over the settings popup, which still counts as the screen on show, so
    // nothing is repeated.
    EXPECT_EQ(take(), Lines{});
    layered->popAllLayers();
    h->advance(0.1);
    // Coming back from a layer says the screen's name and the whole question again, unlike the
    // step from one question to the next.
    EXPECT_EQ(take(), (Lines{"Play", "Picture question", "Who sings it?", "Options: A, B, C, D"}));
}

// Each language pack has every text, with its value put in.
TEST_F(AnnouncerTest, EveryTextComesFromThePlayersLanguagePack) {
    // What is expected in one language. "Who sings it?" is the same in every row, as it comes with
    // the question and not from the pack.
    struct Case {
        const char* language;
        const char* country;
        Lines question;
        std::string wrong;
    };
    const Case cases[] = {
        {"en", "US", {"Play", "Picture question", "Who sings it?", "Options: A, B, C, None of the above"},
         "Wrong answer. The answer was C."},
        {"es", "ES", {"Juego", "Pregunta con imagen", "Who sings it?", "Opciones: A, B, C, Ninguna de las anteriores"},
         "Respuesta incorrecta. La respuesta era C."},
        {"pt", "BR", {"Jogo", "Pergunta com imagem", "Who sings it?", "Opções: A, B, C, Nenhuma das anteriores"},
         "Resposta errada. A resposta era C."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Language::getInstance()->setLanguage(c.language, c.country);
        bridge::Icon icon = optionIcon();
        icon.option4 = "NONE_OF_THE_ABOVE";
        // Each round needs a fresh announcer: one that had already named the play screen would
        // leave "Play" out for the next question.
        Announcer::instance().resetForTesting();
        Announcer::instance().start();
        host.clearAnnouncements();
        EXPECT_EQ(startOn(icon), c.question);
        ASSERT_TRUE(h->tap("answerTypeSelectHolder/option1"));
        EXPECT_EQ(take(), Lines{c.wrong});
        for (const char* name : {"HomeScene", "LevelsScenev2", "ReportLayer", "StoreScene", "TimeoutScene",
                                 "TheEndScene", "MultiplayerScene", "SettingsPopup"}) {
            const std::string said = Announcer::screenName(name);
            // A text the pack lacks would show up empty or as its "a11y" key, and either fails
            // here.
            EXPECT_FALSE(said.empty() || said.find("a11y") != std::string::npos) << name << ": " << said;
        }
        EXPECT_EQ(Announcer::spelt("A_ B").find("a11y"), std::string::npos);
    }
}

// A host without announce (an in-process one that leaves it out, as an older
// phone host does) gets nothing, and what it does offer is asked as before.
TEST_F(AnnouncerTest, AHostWithoutAnnounceHearsNothingAndPlaysOn) {
    // Overrides answer() alone and leaves the rest to HostInterface's defaults, including the one
    // for announcements.
    struct OlderHost : HostInterface {
        std::vector<std::string> asked;
        void answer(const std::string& result, int, int, int, bool) override { asked.push_back(result); }
    } older;
    startOn(optionIcon());
    // Swapped in only after the question is on show, so the fixture's host still supplies the
    // icon.
    Callbacks::setHost(&older);
    ASSERT_TRUE(h->tap("answerTypeSelectHolder/option3"));
    engine::KeyInput::released(engine::KeyCode::F1);
    EXPECT_EQ(older.asked, Lines{"correct"});
    // The fixture's host must have received nothing either, neither the verdict nor the reply to
    // F1.
    EXPECT_EQ(take(), Lines{});
    // The other host is a local of this test, so the fixture's host is put back before it goes out
    // of scope.
    Callbacks::setHost(&host);
}

}  // namespace

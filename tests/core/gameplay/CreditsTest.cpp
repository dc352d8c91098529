// Credits, hints and skips on the play screen: the balance shown, the buttons
// the balance cannot pay, what each purchase tells the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/GameNavigation.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/gameplay/PlayScene.h"
#include "engine/labels/Label.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"
#include "tests/harness/Harness.h"
#include "tests/harness/ScriptedHost.h"
#include "toolkit/ImageManager.h"
#include "toolkit/ResolutionSuffix.h"

namespace {

// Plays out how credits are spent on the play screen against a scripted host. The play helper
// hands the host an icon whose balance the screen works from; the tests then tap buttons or call
// the scene's credit methods and compare three views of that one balance: the labels, the enabled
// buttons and the host calls in the order made. The prices follow from the numbers: 4, 5 and 6 for
// the three hints and 8 for a skip. The bridge objects outlive a test, so the fixture resets them
// before and after.
constexpr const char* kHint = "popupHelp/hint";
// Index k holds the button of hint k + 1; enabledButtons and the tests rely on this order.
const std::vector<std::string> kHintButtons = {"popupHelp/menu/btnHint1", "popupHelp/menu/btnHint2",
                                               "popupHelp/menu/btnHint3"};
constexpr const char* kSkipButton = "popupSkip/menu/btnSkipConfirmation";

class CreditsTest : public ::testing::Test {
protected:
    // The members already exist when this body runs, so the harness is up before the bridge is
    // reset and the host installed. The user record starts with 0 credits, yet play(20) shows 20:
    // the screen works from the icon's balance, and a mix-up of the two sources would show in the
    // labels.
    CreditsTest() {
        resetBridge();
        host.install();
        // The density a 480-point-wide phone gets: the scene file's images fit the design area.
        toolkit::setResolutionSuffix("-midres");
        engine::Director::instance().setContentScaleFactor(2.13f);
        toolkit::ImageManager::instance().loadAtlas("app assets/images/common-images.plist", "common-images");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/game-art.plist", "game-art");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/hearts.plist", "hearts");
        host.setUser(userWithCredits(0));
    }
    // Runs before the members are destroyed, so the host is detached and the bridge cleared while
    // the harness still stands.
    ~CreditsTest() override {
        host.uninstall();
        resetBridge();
    }
    // Callbacks and MyUser are shared by the whole process, so a record left by one test could be
    // read by the next. Navigation is installed last, on the cleared bridge.
    static void resetBridge() {
        Callbacks::resetForTesting();
        MyUser::getInstance()->resetForTesting();
        GameNavigation::install();
    }
    static Callbacks::User userWithCredits(int credits) {
        Callbacks::User user;
        user.credits = credits;
        user.totalIcons = 100;
        user.answeredTotal = 10;
        return user;
    }

    // A play screen over a root scene (so the store can be pushed and popped),
    // its icon carrying `credits` as the working balance.
    PlayScene* play(int credits, int wrongAttempts = 0) {
        Callbacks::Icon icon;
        icon.id = 42;
        icon.userCredits = credits;
        icon.wrongAttempts = wrongAttempts;
        icon.description = "Which?";
        icon.questionType = "text";
        icon.questionText = "?";
        icon.answerType = "select";
        icon.option1 = "A";
        icon.option2 = "B";
        icon.option3 = "C";
        icon.option4 = "D";
        icon.rightOption = "B";
        icon.hint1 = "first hint";
        icon.hint2 = "second hint";
        icon.hint3 = "third hint";
        // The scene gets its question from the host, so the icon has to be in place before
        // createScene.
        host.setIcon(icon);
        h.runScene(PlayScene::createScene(1, 1, false));
        auto* scene = dynamic_cast<PlayScene*>(h.find(PlayScene::kNodeName));
        // The ASSERT macros need a void function, so a failed lookup is only recorded here and the
        // caller may get null.
        EXPECT_TRUE(scene && scene->isBuilt());
        // Drops the calls made while the screen was built, so the counts and lists in a test start
        // from zero.
        host.clearCalls();
        return scene;
    }

    // A missing button records a failure and reads as disabled, so the test goes on without
    // touching null.
    bool enabled(const std::string& path) const {
        auto* item = dynamic_cast<engine::MenuItem*>(h.find(path));
        EXPECT_TRUE(item) << path;
        return item && item->isEnabled();
    }
    // Which of hint 1, 2, 3 and skip are enabled, as "1 2 3 S" with "-" for disabled ones.
    std::string enabledButtons() const {
        // The marks are joined without spaces: a balance of 5 pays hints 1 and 2 but neither hint
        // 3 nor the skip, which gives "12--".
        std::string out;
        for (size_t k = 0; k < kHintButtons.size(); ++k) out += enabled(kHintButtons[k]) ? std::to_string(k + 1) : "-";
        return out + (enabled(kSkipButton) ? "S" : "-");
    }
    bool visible(const std::string& path) const {
        engine::Node* node = h.find(path);
        EXPECT_TRUE(node) << path;
        return node && node->isVisible();
    }
    // Without a label the result is a text naming the path, so the comparison in the test fails
    // with the place in its message.
    std::string labelText(const std::string& path) const {
        auto* label = dynamic_cast<engine::Label*>(h.find(path));
        return label ? label->string() : "<no label at " + path + ">";
    }
    // Keeps just the two calls that report a balance, in the order made, so a test can compare the
    // full list while other requests such as getIcon are left out.
    std::vector<std::string> creditCalls() const {
        std::vector<std::string> out;
        for (const auto& call : host.calls())
            if (call.name == "updateUserCredits" || call.name == "skipIcon") out.push_back(call.text());
        return out;
    }
    // A failed ASSERT leaves this helper only; the calling test still runs on.
    void openHelp() {
        ASSERT_TRUE(h.tap("topMenu/btnHelp"));
        ASSERT_TRUE(visible("popupHelp"));
    }

    // Members are destroyed in reverse order, so the host goes before the harness.
    harness::Harness h;
    ScriptedHost host;
};

TEST_F(CreditsTest, TheBalanceDisablesTheButtonsItCannotPay) {
    // The prices are tried at their edges: 8 still pays the skip and 7 does not, 6 pays hint 3 and
    // 5 does not, 5 pays hint 2 and 4 does not, 4 pays hint 1 and 3 does not. A negative balance
    // is shown as it is and disables everything.
    const std::vector<std::pair<int, std::string>> cases = {
        {20, "123S"}, {8, "123S"}, {7, "123-"}, {6, "123-"}, {5, "12--"},
        {4, "1---"}, {3, "----"}, {0, "----"}, {-5, "----"},
    };
    for (const auto& [credits, expected] : cases) {
        play(credits);
        EXPECT_EQ(enabledButtons(), expected) << credits;
        const std::string s = std::to_string(credits);
        EXPECT_EQ(labelText("userCredits"), s);
        EXPECT_EQ(labelText("popupHelp/userCredits"), s);
        EXPECT_EQ(labelText("popupSkip/userCredits"), s);
    }
}

TEST_F(CreditsTest, HintsCostFourAndFiveAndDisableWhatTheRestCannotPay) {
    play(10);
    openHelp();
    ASSERT_TRUE(h.tap(kHintButtons[0]));
    EXPECT_EQ(creditCalls(), std::vector<std::string>{"updateUserCredits(6)"});
    EXPECT_EQ(labelText(kHint), "first hint");
    EXPECT_EQ(labelText("userCredits"), "6");
    EXPECT_EQ(labelText("popupHelp/userCredits"), "6");
    // 6 still pays any of the hints, the third one exactly, but not the skip at 8.
    EXPECT_EQ(enabledButtons(), "123-");

    // Reopening the popup shows the buttons again; the second hint leaves 1.
    ASSERT_TRUE(h.tap("popupHelp/menu/btnClose"));
    openHelp();
    ASSERT_TRUE(h.tap(kHintButtons[1]));
    // 6 - 5 = 1. The first purchase is still in the list because nothing cleared the host's calls
    // in between.
    EXPECT_EQ(creditCalls(), (std::vector<std::string>{"updateUserCredits(6)", "updateUserCredits(1)"}));
    EXPECT_EQ(labelText(kHint), "second hint");
    EXPECT_EQ(labelText("popupSkip/userCredits"), "1");
    EXPECT_EQ(enabledButtons(), "----");
}

TEST_F(CreditsTest, ADisabledHintButtonIgnoresTouches) {
    play(4);
    openHelp();
    ASSERT_TRUE(h.tap(kHintButtons[1]));  // costs 5, disabled at 4
    // The tap reports true even on a disabled button, so the proof is here: no call, no hint and
    // no change of balance.
    EXPECT_TRUE(creditCalls().empty());
    EXPECT_FALSE(visible(kHint));
    EXPECT_EQ(labelText("userCredits"), "4");
}

TEST_F(CreditsTest, ABoughtHintHidesTheButtonsUntilTheHelpIsOpenedAgain) {
    play(20);
    openHelp();
    EXPECT_FALSE(visible(kHint));
    for (const std::string& button : kHintButtons) EXPECT_TRUE(visible(button)) << button;

    // 20 - 6 = 14. Buying swaps the three buttons for the hint text, so another hint takes closing
    // and reopening the popup.
    ASSERT_TRUE(h.tap(kHintButtons[2]));
    EXPECT_EQ(creditCalls(), std::vector<std::string>{"updateUserCredits(14)"});
    EXPECT_TRUE(visible(kHint));
    EXPECT_EQ(labelText(kHint), "third hint");
    for (const std::string& button : kHintButtons) EXPECT_FALSE(visible(button)) << button;

    ASSERT_TRUE(h.tap("popupHelp/menu/btnClose"));
    EXPECT_FALSE(visible("popupHelp"));
    EXPECT_FALSE(h.find(PlayScene::kNodeName) == nullptr);
    openHelp();
    EXPECT_FALSE(visible(kHint));
    EXPECT_EQ(labelText(kHint), "third hint");  // kept in the label, just hidden
    for (const std::string& button : kHintButtons) EXPECT_TRUE(visible(button)) << button;
}

TEST_F(CreditsTest, HintsAreShownThroughTheSceneFileInTheHeartsModeOnly) {
    for (const std::string mode : {"1", "2"}) {
        Callbacks::User user = userWithCredits(20);
        user.gameMode = mode;
        host.setUser(user);
        // Both rounds share one harness, so the events of the earlier screen are dropped before
        // the next one is built.
        h.clearEvents();
        play(20)->showHint("a hint");
        EXPECT_EQ(labelText(kHint), "a hint") << mode;
        // The label gets its text in both modes; only mode 2 also runs the scene file's event.
        EXPECT_EQ(h.ranEvent("onShowHint"), mode == "2") << mode;
    }
}

TEST_F(CreditsTest, ASkipReportsTheAttemptsAndTheBalanceAfterItsPriceAndMovesOn) {
    PlayScene* scene = play(11, /*wrongAttempts=*/2);
    ASSERT_TRUE(h.tap("topMenu/btnSkip"));
    ASSERT_TRUE(visible("popupSkip"));
    ASSERT_TRUE(h.tap(kSkipButton));
    // 11 - 8 = 3. The new balance is reported first, then the skip with icon id 42, the 2 wrong
    // attempts and the same balance.
    EXPECT_EQ(creditCalls(), (std::vector<std::string>{"updateUserCredits(3)", "skipIcon(42,2,3)"}));
    EXPECT_EQ(scene->currentIcon().userCredits, 3);
    EXPECT_TRUE(scene->isLeaving());
    EXPECT_EQ(host.count("getIcon"), 1);  // the next question's scene

    // A second press during the fade does nothing.
    host.clearCalls();
    // Calls the handler directly and not through the button, so the refusal has to come from the
    // scene itself, which is already leaving.
    scene->callbackFor("skip")(scene);
    EXPECT_TRUE(creditCalls().empty());
    EXPECT_EQ(host.count("getIcon"), 0);

    // Lets the fade finish. The next question runs under the same scene name, so only the pointers
    // tell the two screens apart.
    h.advance(1.0);
    EXPECT_EQ(h.runningSceneName(), PlayScene::kNodeName);
    EXPECT_NE(dynamic_cast<PlayScene*>(h.find(PlayScene::kNodeName)), scene);
}

TEST_F(CreditsTest, ASkipWithSevenCreditsCannotBePressed) {
    PlayScene* scene = play(7);
    ASSERT_TRUE(h.tap("topMenu/btnSkip"));
    ASSERT_TRUE(h.tap(kSkipButton));
    // 7 is one short of the skip's price: the popup still opens, but its confirm button is
    // disabled.
    EXPECT_TRUE(creditCalls().empty());
    EXPECT_FALSE(scene->isLeaving());
}

TEST_F(CreditsTest, ASceneFileWithoutOptionalCreditNodesIsStillServed) {
    PlayScene* scene = play(10);
    scene->removeChildByName("popupSkip");
    scene->removeChildByName("userCredits");
    h.find("popupHelp/menu")->removeChildByName("btnHint2");
    h.find("popupHelp/menu")->removeChildByName("btnHint3");
    // Clears the messages from building, so whatever is logged afterwards comes from the three
    // calls below.
    h.clearLog();

    scene->updateUserCredits(3);
    scene->showHint("text");
    scene->hideHint();
    // The message is evaluated only when the check fails, so front() is not reached on an empty
    // log.
    EXPECT_TRUE(h.logLines().empty()) << h.logLines().front();
    EXPECT_EQ(labelText("popupHelp/userCredits"), "3");
    // 3 cannot pay the hint at 4, yet the button is visible after hideHint: being shown and being
    // payable are separate states.
    EXPECT_FALSE(enabled(kHintButtons[0]));
    EXPECT_TRUE(visible(kHintButtons[0]));
}

TEST_F(CreditsTest, ASceneFileWithoutTheHelpPopupIsLoggedNotFatal) {
    PlayScene* scene = play(10);
    scene->removeChildByName("popupHelp");
    h.clearLog();
    scene->updateUserCredits(9);
    scene->showHint("text");
    // The missing popup is named in the log, and the update still reaches the label in the skip
    // popup.
    EXPECT_TRUE(h.logged("popupHelp"));
    EXPECT_EQ(labelText("popupSkip/userCredits"), "9");
}

// Credits bought in the store can be spent on the same question: coming back
// takes the host's balance and enables the buttons it now pays.
TEST_F(CreditsTest, ReturningFromTheStoreTakesTheHostsNewBalance) {
    PlayScene* scene = play(3);
    EXPECT_EQ(enabledButtons(), "----");
    ASSERT_TRUE(h.tap("topMenu/btnStore"));
    h.advance(1.0);
    ASSERT_NE(h.runningSceneName(), PlayScene::kNodeName);

    host.setUser(userWithCredits(13));  // what the player bought
    host.clearCalls();
    // The host must hold the new balance before the pop, since the screen asks for it on the way
    // back. The step lets the pop take effect.
    engine::Director::instance().popScene();
    h.step();
    // What the enter hook calls on the way back; a second call changes nothing.
    scene->refreshCreditsAfterStore();

    EXPECT_EQ(scene->currentIcon().userCredits, 13);
    EXPECT_EQ(labelText("userCredits"), "13");
    EXPECT_EQ(enabledButtons(), "123S");
    EXPECT_EQ(creditCalls(), std::vector<std::string>{"updateUserCredits(13)"});

    openHelp();
    ASSERT_TRUE(h.tap(kHintButtons[2]));
    // 13 - 6 = 7: the purchase starts from the balance taken over from the host.
    EXPECT_EQ(host.last("updateUserCredits")->text(), "updateUserCredits(7)");
}

// A slow host answers the player request after it was made: the balance it
// brings still counts, once, unless the screen spent credits meanwhile.
TEST_F(CreditsTest, AStoreReturnTakesALateRecordOnce) {
    PlayScene* scene = play(3);
    host.setUser(userWithCredits(13));  // what the player bought
    // Answers are parked from here until releaseAll, so the refresh returns with the balance still
    // at 3.
    host.setAnswerImmediately(false);
    host.clearCalls();
    scene->refreshCreditsAfterStore();
    EXPECT_EQ(host.count("getUser"), 1);
    EXPECT_EQ(scene->currentIcon().userCredits, 3);
    host.releaseAll();  // arrives late
    EXPECT_EQ(scene->currentIcon().userCredits, 13);
    EXPECT_EQ(labelText("userCredits"), "13");
    EXPECT_EQ(enabledButtons(), "123S");
    EXPECT_EQ(creditCalls(), std::vector<std::string>{"updateUserCredits(13)"});

    // Later player records (the reload stays parked) change nothing more.
    MyUser::getInstance()->getUserCallback(userWithCredits(40));
    // The first record used up the pending refresh, so the 40 is ignored.
    EXPECT_EQ(scene->currentIcon().userCredits, 13);

    // Nothing changes when the host's balance is the working one.
    host.setAnswerImmediately(true);
    host.setUser(userWithCredits(13));
    host.clearCalls();
    scene->refreshCreditsAfterStore();
    // Host and screen both hold 13, so there is nothing to report.
    EXPECT_EQ(host.count("updateUserCredits"), 0);
    EXPECT_EQ(labelText("userCredits"), "13");
}

TEST_F(CreditsTest, ALateStoreRecordDoesNotUndoAPurchaseMadeMeanwhile) {
    PlayScene* scene = play(10);
    host.setUser(userWithCredits(10));  // the record as it was before the hint
    // The answer is held back, so the purchase falls between the request and its record.
    host.setAnswerImmediately(false);
    scene->refreshCreditsAfterStore();
    openHelp();
    ASSERT_TRUE(h.tap(kHintButtons[0]));  // 10 - 4
    ASSERT_EQ(scene->currentIcon().userCredits, 6);
    host.clearCalls();
    host.releaseAll();
    // Taking the late 10 would give back the 4 credits just spent, so the record is dropped and
    // the reason logged.
    EXPECT_EQ(scene->currentIcon().userCredits, 6);
    EXPECT_EQ(host.count("updateUserCredits"), 0);
    EXPECT_TRUE(h.logged("credits were spent on the screen"));
}

}  // namespace

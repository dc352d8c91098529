// Option answers on the play screen: which option is right, what the options
// show, and what pressing one reports to the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/app/GameNavigation.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/gameplay/PlayScene.h"
#include "core/lang/Language.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "tests/harness/Harness.h"
#include "tests/harness/ScriptedHost.h"
#include "tests/harness/TempAssets.h"
#include "toolkit/ImageManager.h"
#include "toolkit/ResolutionSuffix.h"
#include "toolkit/TextMenuItem.h"

namespace {

// Builds play screens for option questions, presses the options and reads the verdict from the
// host's recorded answer call. The screen finds the right option by comparing the icon's texts and
// keeps it as a name such as answerOption3; a press is judged against that name, not against the
// text shown. Text and image options live in two holders whose children share the names option1 to
// option5. The resolution suffix, language and search paths outlast a screen, so a test that
// changes them relies on the fixture or on its own last lines to set them back.
constexpr const char* kTextHolder = "answerTypeSelectHolder";
constexpr const char* kImageHolder = "answerTypeSelectFiveImagesHolder";

class OptionsTest : public ::testing::Test {
protected:
    // Suffix and scale factor are set anew for each test, so one that ends on another suffix does
    // not affect the next. The atlases are loaded under the names that stand before the double
    // colon in a frame name, as in "game-art::option.png".
    OptionsTest() {
        resetBridge();
        host.install();
        // The density a 480-point-wide phone gets: the scene file's images fit the design area.
        toolkit::setResolutionSuffix("-midres");
        engine::Director::instance().setContentScaleFactor(2.13f);
        toolkit::ImageManager::instance().loadAtlas("app assets/images/common-images.plist", "common-images");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/game-art.plist", "game-art");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/hearts.plist", "hearts");
        Callbacks::User user;
        user.credits = 20;
        user.totalIcons = 100;
        host.setUser(user);
    }
    // Detaches the host first, then clears the bridge, while the harness still exists.
    ~OptionsTest() override {
        host.uninstall();
        resetBridge();
    }
    // Callbacks and MyUser live as long as the process, so they are emptied between tests;
    // navigation is installed on the cleared bridge.
    static void resetBridge() {
        Callbacks::resetForTesting();
        MyUser::getInstance()->resetForTesting();
        GameNavigation::install();
    }

    static Callbacks::Icon optionIcon(const std::string& answerType, std::vector<std::string> options,
                                      const std::string& right, int id = 7) {
        // Pads a list of four with an empty fifth text, so the reads up to index 4 stay in range.
        // The list is a copy, so the caller's is not changed.
        options.resize(5);
        Callbacks::Icon icon;
        icon.id = id;
        icon.userCredits = 20;
        icon.description = "Pick one";
        icon.questionType = "text";
        icon.questionText = "?";
        icon.answerType = answerType;
        icon.option1 = options[0];
        icon.option2 = options[1];
        icon.option3 = options[2];
        icon.option4 = options[3];
        icon.option5 = options[4];
        icon.rightOption = right;
        return icon;
    }

    // Builds a fresh play screen for `icon` (replacing the running one).
    PlayScene* play(const Callbacks::Icon& icon) {
        // The icon goes to the host first, because the scene takes its question from there.
        host.setIcon(icon);
        h.runScene(PlayScene::createScene(1, 1, false));
        auto* scene = dynamic_cast<PlayScene*>(h.find(PlayScene::kNodeName));
        // Only recorded, as ASSERT cannot be used in a function that returns a value; the result
        // may be null after a failure.
        EXPECT_TRUE(scene && scene->isBuilt());
        return scene;
    }

    // Id 201 with the text STAR gives "app assets/icons/opts/201-STAR.png".
    static std::string optionImage(int id, const std::string& text) {
        return "app assets/icons/opts/" + std::to_string(id) + "-" + text + ".png";
    }
    // n runs from 1 to 5, like the option names, so the index is n - 1. The reference points into
    // the icon, which must outlive its use.
    static const std::string& optionText(const Callbacks::Icon& icon, int n) {
        const std::string* texts[] = {&icon.option1, &icon.option2, &icon.option3, &icon.option4, &icon.option5};
        return *texts[n - 1];
    }

    // Null when the node is missing or is not a TextMenuItem.
    toolkit::TextMenuItem* option(const char* holder, int n) const {
        return dynamic_cast<toolkit::TextMenuItem*>(h.find(std::string(holder) + "/option" + std::to_string(n)));
    }

    // Presses option N of a fresh screen for `icon`; the "answer" call it made.
    std::string answerAfterPressing(const Callbacks::Icon& icon, int n, const char* holder = kTextHolder) {
        // A new screen also starts the count of wrong attempts anew, so two wrong presses in a row
        // both report 1.
        play(icon);
        // Forgets older calls, so last("answer") can only find one made by this press.
        host.clearCalls();
        EXPECT_TRUE(h.tap(std::string(holder) + "/option" + std::to_string(n)));
        const ScriptedHost::Call* call = host.last("answer");
        return call ? call->text() : "<no answer>";
    }

    // The harness is built before the host and destroyed after it.
    harness::Harness h;
    ScriptedHost host;
};

TEST_F(OptionsTest, TheOptionWithTheRightTextIsRightAndEveryOtherIsWrong) {
    const Callbacks::Icon icon = optionIcon("select", {"A", "B", "C", "D"}, "C");
    EXPECT_EQ(play(icon)->currentRightOptionName(), "answerOption3");
    EXPECT_TRUE(option(kTextHolder, 1)->isVisible());
    // Option 3 reports 0 wrong attempts; the other three count the press itself and report 1.
    for (int n = 1; n <= 4; ++n) {
        const std::string verdict = n == 3 ? "correct" : "wrong";
        const std::string attempts = n == 3 ? "0" : "1";
        EXPECT_EQ(answerAfterPressing(icon, n), "answer(" + verdict + ",7," + attempts + ",20,false)") << n;
    }
}

TEST_F(OptionsTest, RightOptionNameFollowsTheIconsTexts) {
    struct Case {
        const char* what;
        std::vector<std::string> options;
        std::string right;
        std::string expected;
    };
    // With C at places 1 and 3 the later match replaces the earlier one. Without a match the name
    // stays empty.
    const std::vector<Case> cases = {
        {"two options carry the right text: the later wins", {"C", "A", "C", "B"}, "C", "answerOption3"},
        {"the first one", {"X", "A", "B", "D"}, "X", "answerOption1"},
        {"no option matches", {"A", "B", "C", "D"}, "E", ""},
        {"exact, case-sensitive comparison", {"a", "B", "C", "D"}, "A", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(play(optionIcon("select", c.options, c.right))->currentRightOptionName(), c.expected) << c.what;
    }
}

// After a wrong choice the player sees which option was right: its face turns
// to the right-answer image, the chosen one to the wrong-answer image, and the
// feedback names it. A right choice changes no face.
TEST_F(OptionsTest, AWrongChoiceShowsTheRightOption) {
    const Callbacks::Icon icon = optionIcon("select", {"A", "B", "C", "D"}, "C");
    // Looks the option up at the time of the call, so once a new screen is built it reads the new
    // faces.
    auto faceOf = [&](int n) {
        auto* normal = dynamic_cast<engine::Sprite*>(option(kTextHolder, n)->normalImage());
        return normal ? normal->spriteFrame() : nullptr;
    };
    auto frame = [](const char* name) { return toolkit::ImageManager::instance().frame(name); };
    answerAfterPressing(icon, 2);
    // Option 3 is right and option 2 was pressed; option 1 had no part in it and keeps its plain
    // face.
    EXPECT_EQ(faceOf(3), frame("game-art::option-right.png"));
    EXPECT_EQ(faceOf(2), frame("game-art::option-wrong.png"));
    EXPECT_EQ(faceOf(1), frame("game-art::option.png"));
    auto* answer = dynamic_cast<engine::Label*>(h.find("popupWrong/answer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->string(), "C");

    answerAfterPressing(icon, 3);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(faceOf(n), frame("game-art::option.png")) << n;
}

TEST_F(OptionsTest, WithNoRightOptionEveryChoiceIsWrong) {
    const Callbacks::Icon icon = optionIcon("select", {"A", "B", "C", "D"}, "E");
    // E is none of the four texts, so there is no right name for a press to match.
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(answerAfterPressing(icon, n), "answer(wrong,7,1,20,false)") << n;
}

TEST_F(OptionsTest, TheLaterOfTwoEqualOptionsIsTheOneJudgedRight) {
    const Callbacks::Icon icon = optionIcon("select", {"C", "A", "C", "B"}, "C");
    EXPECT_EQ(answerAfterPressing(icon, 3), "answer(correct,7,0,20,false)");
    // Option 1 carries the same C and is still wrong, because the name answerOption3 decides and
    // not the text.
    EXPECT_EQ(answerAfterPressing(icon, 1), "answer(wrong,7,1,20,false)");
}

TEST_F(OptionsTest, NoneOfTheAboveIsShownInThePlayersLanguageAndJudgedByItsOwnText) {
    // The language object is shared by the process. It is reloaded here and at the end, so neither
    // an earlier choice nor this one carries over.
    Language::reloadInstanceForTesting();
    Language::getInstance()->setLanguage("pt", "BR");
    const Callbacks::Icon icon = optionIcon("select", {"A", "B", "C", "NONE_OF_THE_ABOVE"}, "NONE_OF_THE_ABOVE");

    PlayScene* scene = play(icon);
    EXPECT_EQ(scene->currentRightOptionName(), "answerOption4");
    EXPECT_EQ(option(kTextHolder, 1)->text(), "A");
    // The player reads the translation while the match uses the untranslated text; comparing what
    // is shown would find no right option.
    EXPECT_EQ(option(kTextHolder, 4)->text(), "Nenhuma das anteriores");
    EXPECT_EQ(answerAfterPressing(icon, 4), "answer(correct,7,0,20,false)");

    Language::reloadInstanceForTesting();
}

TEST_F(OptionsTest, FourOptionsLeaveTheFifthUntouchedAndFiveFillIt) {
    // The right text E stands only in the fifth place, which "select" does not look at, so no
    // option is right.
    const Callbacks::Icon four = optionIcon("select", {"A", "B", "C", "D", "E"}, "E");
    PlayScene* scene = play(four);
    EXPECT_EQ(scene->currentRightOptionName(), "");
    EXPECT_EQ(option(kTextHolder, 5)->text(), "");
    EXPECT_FALSE(option(kTextHolder, 5)->isVisible());
    EXPECT_TRUE(h.ranEvent("onSetAsFourOptions"));
    EXPECT_FALSE(h.ranEvent("onSetAsFiveOptions"));

    // Without this, the first screen's four-options event would still be listed when its absence
    // is checked below.
    h.clearEvents();
    Callbacks::Icon five = four;
    // Nothing but the answer type changes, and that alone brings the fifth option into play.
    five.answerType = "selectFiveOptions";
    scene = play(five);
    EXPECT_EQ(scene->currentRightOptionName(), "answerOption5");
    EXPECT_EQ(option(kTextHolder, 5)->text(), "E");
    EXPECT_TRUE(option(kTextHolder, 5)->isVisible());
    EXPECT_TRUE(h.ranEvent("onSetAsFiveOptions"));
    EXPECT_FALSE(h.ranEvent("onSetAsFourOptions"));
    EXPECT_EQ(answerAfterPressing(five, 5), "answer(correct,7,0,20,false)");
}

TEST_F(OptionsTest, ImageOptionsUseTheSameFileOnEveryDeviceAndScaleByItsDensity) {
    const Callbacks::Icon icon =
        optionIcon("selectFiveImages", {"SUN", "MOON", "STAR", "HEART", "TREE"}, "STAR", /*id=*/201);
    // One picture file serves the three densities and the scale makes up the difference: 2 without
    // a suffix, 1 for "-midres" and 0.5 for "-lowres".
    const std::vector<std::pair<std::string, float>> cases = {{"", 2.f}, {"-midres", 1.f}, {"-lowres", 0.5f}};
    for (const auto& [suffix, scale] : cases) {
        toolkit::setResolutionSuffix(suffix);
        h.clearLog();
        PlayScene* scene = play(icon);
        EXPECT_EQ(scene->currentRightOptionName(), "answerOption3") << suffix;
        EXPECT_TRUE(h.find(kImageHolder)->isVisible());
        for (int n = 1; n <= 5; ++n) {
            toolkit::TextMenuItem* item = option(kImageHolder, n);
            ASSERT_TRUE(item);
            EXPECT_FLOAT_EQ(item->scale(), scale) << suffix << " option " << n;
            // The option picture, not the scene file's placeholder square.
            EXPECT_EQ(item->contentSize(), engine::Sprite::create(optionImage(201, optionText(icon, n)))->contentSize())
                << suffix << " option " << n;
        }
        EXPECT_FALSE(h.logged("option image")) << suffix;
    }
    // The loop ends on "-lowres", so this press also shows that an option at half scale can be
    // hit.
    EXPECT_EQ(answerAfterPressing(icon, 3, kImageHolder), "answer(correct,201,0,20,false)");
}

TEST_F(OptionsTest, AMissingOptionImageIsLoggedAndTheOptionShowsItsTextAndStillAnswers) {
    // There is no "201-PLANET.png"; and NONE_OF_THE_ABOVE is only a file name part here.
    const Callbacks::Icon icon =
        optionIcon("selectFiveImages", {"SUN", "PLANET", "STAR", "HEART", "TREE"}, "PLANET", /*id=*/201);
    play(icon);
    EXPECT_TRUE(h.logged("app assets/icons/opts/201-PLANET.png"));
    // The missing picture is replaced by the option's text. Options that show a picture keep an
    // empty text, so text() tells the two apart.
    EXPECT_EQ(option(kImageHolder, 2)->text(), "PLANET");
    // A width above 0 gives the tap further down something to hit.
    EXPECT_GT(option(kImageHolder, 2)->contentSize().width, 0.f);
    EXPECT_EQ(option(kImageHolder, 1)->text(), "");
    EXPECT_EQ(answerAfterPressing(icon, 2, kImageHolder), "answer(correct,201,0,20,false)");
}

TEST_F(OptionsTest, OptionTextsThatCouldLeaveTheImageFolderNameNoFile) {
    // Texts from the host are part of a file name: none may climb out of the
    // option folder or name an atlas frame. Those options show their text.
    const Callbacks::Icon icon = optionIcon("selectFiveImages",
                                            {"SUN", "../../../lang/enUS", "a/b", "x::y.png", "..\\up"}, "a/b", 201);
    // The text "a/b" would make "app assets/icons/opts/201-a/b.png", a file in another folder. The
    // last text is written with an escaped backslash and holds a single one at run time.
    play(icon);
    EXPECT_EQ(option(kImageHolder, 1)->text(), "") << "a plain text still names its image";
    for (int n : {2, 3, 4, 5}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(option(kImageHolder, n)->text(), optionText(icon, n));
        EXPECT_TRUE(h.logged("option " + std::to_string(n) + " text"));
    }
    // Refusing the file name has no effect on judging: "a/b" is still the right text and option 3
    // still answers.
    EXPECT_EQ(answerAfterPressing(icon, 3, kImageHolder), "answer(correct,201,0,20,false)");
}

// Dots alone cannot leave the folder: with no separator the whole text stays
// one file name, so an option such as "WAIT..." names its image like any other.
TEST_F(OptionsTest, OptionTextsWithDotsNameTheirImages) {
    harness::TempAssets extra;
    // The pictures go under the same relative path as the shipped ones, and the added search path
    // lets the engine find them. The text ".." becomes "201-...png", which is one plain file name.
    for (const char* text : {"WAIT...", "..", "A..B"}) extra.writePng(optionImage(201, text), 16, 16);
    engine::FileUtils::instance().addSearchPath(extra.root().string());
    const Callbacks::Icon icon =
        optionIcon("selectFiveImages", {"SUN", "WAIT...", "..", "A..B", "TREE"}, "WAIT...", /*id=*/201);
    play(icon);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(option(kImageHolder, n)->text(), "") << "the option shows its image";
    }
    EXPECT_FALSE(h.logged("cannot name an image file"));
    EXPECT_EQ(answerAfterPressing(icon, 2, kImageHolder), "answer(correct,201,0,20,false)");
    // The search paths belong to a shared object; one left behind would send later tests to this
    // temporary folder.
    engine::FileUtils::instance().clearSearchPaths();
}

TEST_F(OptionsTest, FullImageOptionsRunTheFiveImagesEventThenTheFullImageOne) {
    Callbacks::Icon icon = optionIcon("selectFullImage", {"FISH", "HOUSE", "NONE_OF_THE_ABOVE", "STAR", "TREE"},
                                      "NONE_OF_THE_ABOVE", /*id=*/202);
    icon.questionType = "selectFullImage";
    PlayScene* scene = play(icon);
    EXPECT_EQ(scene->currentRightOptionName(), "answerOption3");
    // Both searches run over this one copy, so the positions belong to the same list and can be
    // compared for order.
    const std::vector<std::string> names = h.eventNames();
    auto fiveImages = std::find(names.begin(), names.end(), "onSetAsFiveImages");
    auto fullImage = std::find(names.begin(), names.end(), "onSetAsFullImage");
    // A missing event would yield end(), which says nothing about order, so both must be found
    // first.
    ASSERT_NE(fiveImages, names.end());
    ASSERT_NE(fullImage, names.end());
    EXPECT_LT(fiveImages, fullImage);
    // "202-NONE_OF_THE_ABOVE.png" exists: the special text is an ordinary file name part.
    EXPECT_FALSE(h.logged("option image"));
    // An empty text means the picture is shown, so the special text is neither translated nor
    // written on the option here.
    EXPECT_EQ(option(kImageHolder, 3)->text(), "");
}

TEST_F(OptionsTest, AnOptionItemMissingFromTheSceneFileIsLoggedNotFatal) {
    PlayScene* scene = play(optionIcon("select", {"A", "B", "C", "D"}, "B"));
    h.find(kTextHolder)->removeChildByName("option2");
    h.clearLog();
    // Runs the option setup again by hand, now that the item of the right option is gone from the
    // tree.
    scene->makeSelectOptions(4);
    EXPECT_TRUE(h.logged("answerTypeSelectHolder/option2"));
    // The right option comes from the icon's texts, so its name holds even without the item.
    EXPECT_EQ(scene->currentRightOptionName(), "answerOption2");
    EXPECT_EQ(option(kTextHolder, 3)->text(), "C");
}

}  // namespace

// The typing keyboard on the shipped play screen: the answer line, the keys
// and their layout, key presses by touch and backspace.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gameplay/MaskedAnswer.h"
#include "engine/labels/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/core/gameplay/PlayFlowFixture.h"
#include "toolkit/ResolutionSuffix.h"

namespace {

// Types answers with the on-screen keys and checks the masked line, the key grid and the verdict
// sent to the host. startWith gives the host a question before the screen starts; press and
// backspace then work by touch, while a few tests call the scene's handlers directly to reach its
// own guards. The line fills from the left, passing over revealed words, and is judged once the
// last gap is filled. Pressed keys are merely hidden and stay in the tree, so lookups by name
// still find them. The letter below is one character but two bytes in UTF-8.
const std::string kCedilla = "\xC3\x87";

class KeyboardTest : public PlayFlowTest {
protected:
    // The host must hold the question before start(). A failed ASSERT returns from this helper
    // alone, not from the test.
    void startWith(const std::string& answer) {
        host.setIcon(typedIcon(answer));
        start();
        ASSERT_NE(play(), nullptr);
        ASSERT_TRUE(play()->isBuilt());
    }
    engine::Label* line() const { return dynamic_cast<engine::Label*>(node("answerTypeTypingHolder/answer")); }
    engine::Node* keyboard() const { return node("answerTypeTypingHolder/keyboardHolder/keyboard"); }
    // Child order is the grid order after shuffling. The pointers are borrowed and last only as
    // long as this keyboard.
    std::vector<engine::Node*> keys() const {
        std::vector<engine::Node*> out;
        for (const auto& key : keyboard()->children()) out.push_back(key.get());
        return out;
    }
    // Every key of that name, in child order.
    std::vector<engine::Node*> keysNamed(const std::string& name) const {
        std::vector<engine::Node*> out;
        for (engine::Node* key : keys())
            if (key->name() == name) out.push_back(key);
        return out;
    }
    // Hidden keys are counted too: after press("N") the other N of ANNA is still number 1, not 0.
    void press(const std::string& name, size_t which = 0) {
        std::vector<engine::Node*> found = keysNamed(name);
        ASSERT_LT(which, found.size()) << "no key " << name;
        ASSERT_TRUE(h->tap(found[which]));
    }
    void backspace() { ASSERT_TRUE(h->tap("answerTypeTypingHolder/typingMenu/btnBackspace")); }
};

TEST_F(KeyboardTest, BuildsTheAnswerLineAndShuffledKeys) {
    // The suffix is shared by the whole process. It is put back before the checks, so a failing
    // ASSERT below cannot leave it changed for other tests.
    const std::string suffix = toolkit::resolutionSuffix();
    toolkit::setResolutionSuffix("-midres");
    startWith("THE BEATLES");
    toolkit::setResolutionSuffix(suffix);
    EXPECT_TRUE(visible("answerTypeTypingHolder"));
    ASSERT_NE(line(), nullptr);
    // THE is revealed from the start, so just the seven letters of BEATLES are left to type.
    EXPECT_EQ(line()->string(), "THE _______");
    EXPECT_EQ(line()->bmFontFilePath(), "my assets/fonts/cabin-midres.fnt");
    EXPECT_EQ(line()->position(), engine::Vec2(238, 90));
    EXPECT_EQ(line()->dimensions(), engine::Size(120, 66));
    EXPECT_FLOAT_EQ(line()->scaleX(), 0.95f);
    EXPECT_EQ(line()->horizontalAlignment(), engine::TextHAlignment::Center);

    // 10 key letters: 15 keys, the revealed THE included, the same characters as before shuffling.
    ASSERT_NE(keyboard(), nullptr);
    std::vector<engine::Node*> all = keys();
    ASSERT_EQ(all.size(), 15u);
    std::string names;
    for (engine::Node* key : all) names += key->name();
    std::string expected = MaskedAnswer::keyCharacters("THEBEATLES");
    // Shuffling changes the order alone, so both sides are sorted; repeated letters must match in
    // number too.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);

    EXPECT_FALSE(h->logged("keyboard atlas"));
    EXPECT_TRUE(engine::SpriteFrameCache::instance().isSpriteFramesWithFileLoaded(
        "app assets/images/playScreen/keyboard-midres.plist"));
    // Tags by index; a grid of 3 rows of 5 from the lower-left, keys measured from "Ç.png".
    const engine::Size key = engine::Sprite::createWithSpriteFrameName(kCedilla + ".png")->contentSize();
    // Key 7, for instance, has tag 107 and sits in column 2 of the second row, at x = 2 * (width +
    // 2) and y = 2 * (height + 2). The row factor starts at 1, so the lowest row lies one step
    // above the keyboard's origin.
    for (int idx = 0; idx < 15; ++idx) {
        engine::Node* k = all[static_cast<size_t>(idx)];
        EXPECT_EQ(k->tag(), 100 + idx);
        EXPECT_EQ(k->anchorPoint(), engine::Vec2(0, 0));
        EXPECT_EQ(k->position(), engine::Vec2((key.width + 2) * static_cast<float>(idx % 5),
                                              (key.height + 2) * static_cast<float>(1 + idx / 5)));
    }
    const engine::Size visibleSize = engine::Director::instance().visibleSize();
    // Five keys with four gaps of 2 are 5 * width + 8 wide. The formula counts five gaps, and the
    // + 1 takes back half of the extra one, so the visible row is centred.
    EXPECT_FLOAT_EQ(keyboard()->position().x, (visibleSize.width - (key.width + 2) * 5) * 0.5f + 1);
    EXPECT_FLOAT_EQ(keyboard()->position().y, 14);
}

// An answer the keyboard cannot type is reported; the question stays on
// screen with its keys, so the player can still skip it.
TEST_F(KeyboardTest, AnswersThatCannotBeTypedAreLogged) {
    struct Case {
        const char* what;
        std::string answer;
        const char* logged;  // "" for none
        size_t keysKept;
    };
    // The limit is 27 letters: 27 pass quietly, 28 are logged and the keys stop at 27. Separators
    // do not count as letters, so a line of them is treated as empty and still gets 15 keys.
    const Case cases[] = {
        {"27 letters", std::string(27, 'A'), "", 27},
        {"an empty answer", "", "icon 101 has an empty answer; it cannot be typed, only skipped", 15},
        {"separators only", " - . ", "icon 101 has an empty answer", 15},
        {"28 letters", std::string(28, 'B'), "icon 101 has an answer of 28 letters, more than the 27 keys", 27},
        {"300 letters", std::string(300, 'C'), "icon 101 has an answer of 300 letters, more than the 27 keys", 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one harness; an older message left in the log could pass for this one's.
        h->clearLog();
        startWith(c.answer);
        if (*c.logged) {
            EXPECT_TRUE(h->logged(c.logged));
        } else {
            EXPECT_FALSE(h->logged("cannot be typed"));
        }
        ASSERT_NE(keyboard(), nullptr);
        EXPECT_EQ(keys().size(), c.keysKept);
        // Building the screen must not judge anything by itself, even when there is no letter to
        // type.
        EXPECT_EQ(host.count("answer"), 0);
    }
}

TEST_F(KeyboardTest, LongLinesSitHigher) {
    startWith("VAMOS A LA PLAYA Y");  // 18 bytes
    // The 11 bytes of THE BEATLES sit at y = 90, these 18 at 102.
    EXPECT_EQ(line()->position(), engine::Vec2(238, 102));
    EXPECT_EQ(keys().size(), 21u);  // 14 key letters
}

TEST_F(KeyboardTest, DigitAnswersGetDigitFillers) {
    startWith("1984");
    // The fillers are checked along with the answer's own digits. isdigit needs a value in the
    // unsigned char range, and a plain char may be negative, hence the cast.
    for (engine::Node* key : keys()) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(key->name()[0]))) << key->name();
}

TEST_F(KeyboardTest, TypingTheAnswerByTouchIsJudgedRight) {
    startWith("ANNA");
    EXPECT_EQ(line()->string(), "____");
    press("A");
    EXPECT_EQ(line()->string(), "A___");
    // back() needs a non-empty list, so this check has to stop the test first.
    ASSERT_FALSE(h->audio().calls().empty());
    EXPECT_TRUE(h->audio().calls().back().path.ends_with("app assets/audios/keyPress.ogg"));
    press("N");
    // The first N is hidden by now, so the other one is pressed. Three of four letters are in and
    // nothing is judged yet.
    press("N", 1);
    EXPECT_EQ(host.count("answer"), 0);
    press("A", 1);
    EXPECT_EQ(line()->string(), "ANNA");
    // The fourth letter alone sends the verdict, here with icon id 101 and 0 wrong attempts.
    EXPECT_EQ(lastAnswer(), "answer(correct,101,0,30,false)");
    EXPECT_EQ(play()->pressedKeyCount(), 4u);
}

TEST_F(KeyboardTest, AWrongLineIsJudgedWrong) {
    startWith("ANNA");
    press("N");
    press("A");
    press("N", 1);
    press("A", 1);
    EXPECT_EQ(line()->string(), "NANA");
    // The line just judged counts as an attempt, so 1 is reported.
    EXPECT_EQ(lastAnswer(), "answer(wrong,101,1,30,false)");
}

TEST_F(KeyboardTest, PressingHidesAndBackspaceShowsExactlyThatKey) {
    startWith("ANNA");
    std::vector<engine::Node*> as = keysNamed("A");
    ASSERT_EQ(as.size(), 2u);
    // Two keys carry the same letter and the second is pressed, so bringing a key back by letter
    // alone could show the wrong one.
    press("A", 1);
    EXPECT_TRUE(as[0]->isVisible());
    EXPECT_FALSE(as[1]->isVisible());
    press("N");
    // Keys come back in reverse order of pressing: the N first, then the A.
    backspace();
    EXPECT_EQ(line()->string(), "A___");
    EXPECT_TRUE(keysNamed("N")[0]->isVisible());
    backspace();
    EXPECT_EQ(line()->string(), "____");
    EXPECT_TRUE(as[0]->isVisible());
    EXPECT_TRUE(as[1]->isVisible());
    EXPECT_EQ(play()->pressedKeyCount(), 0u);
    backspace();  // nothing typed: nothing happens
    EXPECT_EQ(line()->string(), "____");
}

TEST_F(KeyboardTest, BackspaceKeepsRevealedWords) {
    startWith("VAMOS A LA PLAYA");
    // Fills the first word. The A and LA after it are revealed, so the next letter lands in PLAYA.
    for (const char* letter : {"V", "A", "M", "O", "S"}) press(letter);
    EXPECT_EQ(line()->string(), "VAMOS A LA _____");
    press("P");
    EXPECT_EQ(line()->string(), "VAMOS A LA P____");
    backspace();
    EXPECT_EQ(line()->string(), "VAMOS A LA _____");
    // Nothing typed is left in the last word, so this step goes back over LA and A and removes the
    // S.
    backspace();
    EXPECT_EQ(line()->string(), "VAMO_ A LA _____");
}

TEST_F(KeyboardTest, TheStarKeyTypesCedilla) {
    startWith("*A");
    std::vector<engine::Node*> star = keysNamed(kCedilla);
    ASSERT_EQ(star.size(), 1u);
    auto* item = dynamic_cast<engine::MenuItemSprite*>(star[0]);
    ASSERT_NE(item, nullptr);
    auto* face = dynamic_cast<engine::Sprite*>(item->normalImage());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->spriteFrame(), engine::Sprite::createWithSpriteFrameName(kCedilla + ".png")->spriteFrame());
    EXPECT_TRUE(keysNamed("*").empty());

    press(kCedilla);
    EXPECT_EQ(line()->string(), kCedilla + "_");
    backspace();
    // The letter is two bytes long; taking off a single byte would leave half a character in the
    // line.
    EXPECT_EQ(line()->string(), "__");
    press(kCedilla);
    press("A");
    // The icon's answer is written with the star, yet typing the cedilla key and A is judged
    // right.
    EXPECT_EQ(lastAnswer(), "answer(correct,101,0,30,false)");
}

TEST_F(KeyboardTest, AKeyWithoutAFrameIsShownAsTextAndStillTypes) {
    startWith("A~B");
    EXPECT_TRUE(h->logged("no frame \"~.png\""));
    ASSERT_EQ(keysNamed("~").size(), 1u);
    // A width above 0 shows that the text standing in for the picture gives the key an area to
    // touch.
    EXPECT_GT(keysNamed("~")[0]->contentSize().width, 0);
    press("A");
    press("~");
    press("B");
    EXPECT_EQ(lastAnswer(), "answer(correct,101,0,30,false)");
}

TEST_F(KeyboardTest, AnOpenPopupBlocksKeysAndBackspace) {
    startWith("ANNA");
    press("A");
    // Opens the popup through its handler. The key and backspace handlers are called directly as
    // well, so the block has to come from the scene and not from the popup covering the keys.
    play()->callbackFor("showHelp")(nullptr);
    ASSERT_TRUE(play()->isPopupOpen());
    play()->letterHitCallback(keysNamed("N")[0]);
    play()->hitBackspace();
    EXPECT_EQ(line()->string(), "A___");
    EXPECT_TRUE(keysNamed("N")[0]->isVisible());
    EXPECT_EQ(play()->pressedKeyCount(), 1u);
}

TEST_F(KeyboardTest, AJudgedAnswerTakesNoMoreKeys) {
    startWith("AB");
    press("A");
    press("B");
    ASSERT_TRUE(play()->isJudged());
    // Which key comes last depends on the shuffle; after the verdict it may neither change the
    // line nor send a second answer.
    play()->letterHitCallback(keys().back());
    play()->hitBackspace();
    EXPECT_EQ(line()->string(), "AB");
    EXPECT_EQ(host.count("answer"), 1);
}

}  // namespace

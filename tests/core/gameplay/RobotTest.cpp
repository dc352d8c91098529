// The auto-player on the shipped play screen: what it presses and when.
// Scheduled presses are checked half a frame-step around their due time.
#include <string>

#include <gtest/gtest.h>

#include "engine/labels/Label.h"
#include "tests/core/gameplay/PlayFlowFixture.h"

namespace {

// Plays levels with the auto-player on and checks when keys, options and audio are triggered and
// what answer reaches the host. startAutoPlay gives the host an icon and runs the play scene;
// advanceTo then moves to moments just before and just after a press is due. The typed line, the
// pressed-key count and the host's call record show the result. The clock in elapsed_ counts from
// the scene's start, so a test that starts a second scene must set it back to 0.
class RobotTest : public PlayFlowTest {
protected:
    void startAutoPlay(const bridge::Icon& icon) {
        host.setIcon(icon);
        h->runScene(PlayScene::createScene(3, 1, true));
        // A failed ASSERT returns only from this helper; the test that called it carries on.
        ASSERT_NE(play(), nullptr);
        ASSERT_TRUE(play()->isBuilt());
    }
    // Steps the scene to `seconds` after it was built.
    void advanceTo(double seconds) {
        // Turns an absolute time into a delta: going from 1.95 to 2.05 advances 0.1 s. Times must
        // therefore be given in rising order.
        h->advance(seconds - elapsed_);
        elapsed_ = seconds;
    }
    std::string line() const {
        auto* label = dynamic_cast<engine::Label*>(node("answerTypeTypingHolder/answer"));
        return label ? label->string() : "";
    }
    size_t typed() const { return play()->pressedKeyCount(); }
    int hiddenKeys(const std::string& name) const {
        int hidden = 0;
        // Keys keep their place among the keyboard's children when hidden, so they can be counted
        // by name and visibility.
        for (const auto& key : node("answerTypeTypingHolder/keyboardHolder/keyboard")->children())
            if (key->name() == name && !key->isVisible()) ++hidden;
        return hidden;
    }

    double elapsed_ = 0;
};

TEST_F(RobotTest, TypesOneKeyEveryTenthOfASecondFromTwoSeconds) {
    startAutoPlay(typedIcon("ABC"));
    EXPECT_EQ(line(), "___");
    // Presses are due at 2.0, 2.1 and 2.2 s, so each check sits 0.05 s from the nearest one. The
    // third completes the word and sends the answer.
    advanceTo(1.95);
    EXPECT_EQ(typed(), 0u);
    advanceTo(2.05);
    EXPECT_EQ(typed(), 1u);
    advanceTo(2.15);
    EXPECT_EQ(typed(), 2u);
    EXPECT_EQ(host.count("answer"), 0);
    advanceTo(2.25);
    EXPECT_EQ(line(), "ABC");
    EXPECT_EQ(lastAnswer(), "answer(correct,101,0,30,true)");
}

TEST_F(RobotTest, AnAudioQuestionIsPlayedFirstAndTypedAfterThreeSeconds) {
    bridge::Icon icon = typedIcon("ABC");
    icon.questionType = "audio";
    startAutoPlay(icon);
    advanceTo(1.95);
    EXPECT_EQ(host.count("playLevelAudio"), 0);
    advanceTo(2.05);
    EXPECT_EQ(host.count("playLevelAudio"), 1);
    EXPECT_EQ(typed(), 0u);
    // Playing the audio at 2 s moves the first key to 3 s; the three presses then end at 3.2.
    advanceTo(2.95);
    EXPECT_EQ(typed(), 0u);
    advanceTo(3.05);
    EXPECT_EQ(typed(), 1u);
    advanceTo(3.25);
    EXPECT_EQ(lastAnswer(), "answer(correct,101,0,30,true)");
}

TEST_F(RobotTest, LocalisedAudioIsNotPlayed) {
    bridge::Icon icon = typedIcon("ABC");
    icon.questionType = "audioi18n";
    startAutoPlay(icon);
    // Typing keeps the 2 s start here, so the word is done by 2.25 as for a question without
    // audio.
    advanceTo(2.25);
    EXPECT_EQ(host.count("playLevelAudio"), 0);
    EXPECT_EQ(line(), "ABC");
}

TEST_F(RobotTest, RepeatedLettersGoThroughTheSameKey) {
    startAutoPlay(typedIcon("ANNA"));
    EXPECT_EQ(line(), "____");
    advanceTo(2.45);
    EXPECT_EQ(line(), "ANNA");
    EXPECT_EQ(typed(), 4u);
    // Two presses of A but one hidden key, which shows that both went to the same key.
    EXPECT_EQ(hiddenKeys("A"), 1);
    EXPECT_EQ(hiddenKeys("N"), 1);
    EXPECT_EQ(lastAnswer(), "answer(correct,101,0,30,true)");
}

TEST_F(RobotTest, RevealedWordsAreTypedToo) {
    startAutoPlay(typedIcon("THE END"));
    EXPECT_EQ(line(), "___ ___");
    // Seven characters at a tenth of a second end at 2.6 at the latest, even if the space takes a
    // turn.
    advanceTo(2.65);
    EXPECT_EQ(line(), "THE END");
    EXPECT_EQ(lastAnswer(), "answer(correct,101,0,30,true)");
}

TEST_F(RobotTest, AStarIsTypedWithTheCedillaKey) {
    startAutoPlay(typedIcon("*A"));
    advanceTo(2.15);
    // The literal is split because a hex escape takes in every hex digit that follows, and "A" is
    // one.
    EXPECT_EQ(line(), "\xC3\x87" "A");
    EXPECT_EQ(lastAnswer(), "answer(correct,101,0,30,true)");
}

TEST_F(RobotTest, ASelectQuestionIsMarkedAndPressedAtTwoSeconds) {
    for (const char* questionType : {"image", "audio"}) {
        SCOPED_TRACE(questionType);
        bridge::Icon icon = optionIcon();
        icon.questionType = questionType;
        // The second pass runs a new scene, whose time starts from zero again.
        elapsed_ = 0;
        host.clearCalls();
        startAutoPlay(icon);
        // The right option is enlarged as soon as the scene is built, well before it is pressed.
        EXPECT_FLOAT_EQ(node("answerTypeSelectHolder/option3")->scale(), 1.2f);
        EXPECT_FLOAT_EQ(node("answerTypeSelectHolder/option2")->scale(), 1.f);
        advanceTo(1.95);
        EXPECT_EQ(host.count("answer"), 0);
        advanceTo(2.05);
        EXPECT_EQ(lastAnswer(), "answer(correct,201,0,30,true)");
    }
}

TEST_F(RobotTest, ASelectQuestionWithoutARightOptionIsLeftAlone) {
    bridge::Icon icon = optionIcon();
    icon.rightOption = "Z";
    startAutoPlay(icon);
    EXPECT_TRUE(h->logged("no right option for icon 201"));
    advanceTo(5);
    EXPECT_EQ(host.count("answer"), 0);
}

TEST_F(RobotTest, OtherAnswerTypesAreLeftAlone) {
    bridge::Icon icon = optionIcon();
    icon.answerType = "selectFiveOptions";
    icon.option5 = "E";
    startAutoPlay(icon);
    advanceTo(5);
    EXPECT_EQ(host.count("answer"), 0);
}

TEST_F(RobotTest, NothingIsScheduledWithoutAutoPlay) {
    start();
    advanceTo(5);
    EXPECT_EQ(play()->pressedKeyCount(), 0u);
    EXPECT_EQ(host.count("answer"), 0);
}

TEST_F(RobotTest, PressesDueWhileAPopupIsOpenAreLost) {
    startAutoPlay(typedIcon("ABC"));
    advanceTo(2.05);
    ASSERT_EQ(typed(), 1u);
    play()->callbackFor("showHelp")(nullptr);
    // The presses due at 2.1 and 2.2 both fall while the help is open. They are dropped, not
    // postponed, so the line stays at "A__" even at 4 s.
    advanceTo(2.25);
    EXPECT_EQ(typed(), 1u);
    play()->callbackFor("hideHelp")(nullptr);
    advanceTo(4);
    EXPECT_EQ(typed(), 1u);
    EXPECT_EQ(line(), "A__");
    EXPECT_EQ(host.count("answer"), 0);
}

}  // namespace

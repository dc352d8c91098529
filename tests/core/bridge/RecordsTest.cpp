/*
 * Checks that the user and icon records behave as plain values: they can be copied, have no
 * virtual functions, and take their constructor arguments in a fixed order. It also settles which
 * game mode text counts as hearts mode, and that changing a copy leaves its source alone.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "core/bridge/Callbacks.h"

namespace {

// Checked while compiling: a record that loses its copy operations or gains a virtual function
// stops the tests from building.
static_assert(std::is_copy_constructible_v<Callbacks::User> && std::is_copy_assignable_v<Callbacks::User>);
static_assert(std::is_copy_constructible_v<Callbacks::Icon> && std::is_copy_assignable_v<Callbacks::Icon>);
static_assert(!std::is_polymorphic_v<Callbacks::User> && !std::is_polymorphic_v<Callbacks::Icon>);

TEST(RecordsTest, UserConstructorTakesTheFieldsInHostOrder) {
    // Most values name their own position, such as 4 for the fourth argument and 14 for the
    // fourteenth, so a swap of neighbours fails. The three notification flags alternate for the
    // same reason.
    Callbacks::User u(1, "t2", "t3", 4, "2", "t6", 7, 8, "enUS,ptBR", "t10", true, false, true, 14, 15, true, "t17");
    EXPECT_EQ(u.credits, 1);
    EXPECT_EQ(u.hostText2, "t2");
    EXPECT_EQ(u.hostText3, "t3");
    EXPECT_EQ(u.score, 4);
    EXPECT_EQ(u.gameMode, "2");
    EXPECT_EQ(u.hostText6, "t6");
    EXPECT_EQ(u.iconsPerLevel, 7);
    EXPECT_EQ(u.levelTime, 8);
    EXPECT_EQ(u.languages, "enUS,ptBR");
    EXPECT_EQ(u.hostText10, "t10");
    EXPECT_TRUE(u.creditsNotification);
    EXPECT_FALSE(u.timeoutExpiredNotification);
    EXPECT_TRUE(u.heartsFullNotification);
    EXPECT_EQ(u.totalIcons, 14);
    EXPECT_EQ(u.answeredTotal, 15);
    EXPECT_TRUE(u.gameFinished);
    EXPECT_EQ(u.hostText17, "t17");
}

TEST(RecordsTest, IconConstructorTakesTheFieldsInHostOrder) {
    Callbacks::Icon i(1, 2, "desc", "subj", "answer", 6, 7, "h1", "h2", "h3", "qt", "text", "select", "o1", "o2",
                      "o3", "o4", "o5", "o2", "grp");
    EXPECT_EQ(i.id, 1);
    EXPECT_EQ(i.userCredits, 2);
    EXPECT_EQ(i.description, "desc");
    EXPECT_EQ(i.subjectCode, "subj");
    EXPECT_EQ(i.answer, "answer");
    EXPECT_EQ(i.wrongAttempts, 6);
    EXPECT_EQ(i.userScore, 7);
    // Joining the texts still checks their order, since no two pieces are equal.
    EXPECT_EQ(i.hint1 + i.hint2 + i.hint3, "h1h2h3");
    EXPECT_EQ(i.questionText, "qt");
    EXPECT_EQ(i.questionType, "text");
    EXPECT_EQ(i.answerType, "select");
    EXPECT_EQ(i.option1 + i.option2 + i.option3 + i.option4 + i.option5, "o1o2o3o4o5");
    EXPECT_EQ(i.rightOption, "o2");
    EXPECT_EQ(i.group, "grp");
}

TEST(RecordsTest, EmptyUserIsNotHeartsModeAndOnlyExactlyTwoIs) {
    Callbacks::User u;
    EXPECT_EQ(u.totalIcons, 0);
    EXPECT_FALSE(u.isHeartsMode());
    // The whole text has to match: "22" only begins with a 2 and "2 " has a trailing blank, so
    // neither counts.
    for (const char* mode : {"22", "2 ", "1", ""}) {
        u.gameMode = mode;
        EXPECT_FALSE(u.isHeartsMode()) << mode;
    }
    u.gameMode = "2";
    EXPECT_TRUE(u.isHeartsMode());
}

TEST(RecordsTest, ChangingACopyLeavesTheSourceUnchanged) {
    Callbacks::User u;
    u.languages = "enUS";
    Callbacks::User copy = u;
    copy.languages = "ptBR";
    copy.credits = 9;
    EXPECT_EQ(u.languages, "enUS");
    EXPECT_EQ(u.credits, 0);

    Callbacks::Icon icon;
    icon.answer = "abc";
    Callbacks::Icon iconCopy;
    // Covers copy assignment onto an existing record; the user above covers copy construction.
    iconCopy = icon;
    iconCopy.wrongAttempts = 3;
    iconCopy.answer = "x";
    EXPECT_EQ(icon.answer, "abc");
    EXPECT_EQ(icon.wrongAttempts, 0);
}

}  // namespace

// The host rules that the C++ substitute host and the Java host both follow,
// in one suite run against each (the Java one through the real JNI path):
// how a balance the core reports becomes a change of credits, and the
// bookkeeping of answers, skips, levels, resets and a new game. Everything
// goes through the bridge, as the core's screens ask.
#include <gtest/gtest.h>

#include "core/bridge/Callbacks.h"
#include "tests/jni/rules/HostDrivers.h"

namespace {

Callbacks::User askUser() {
    Callbacks::User got;
    Callbacks::getUser([&](Callbacks::User u) { got = u; });
    return got;
}

Callbacks::Icon askIcon(int level) {
    Callbacks::Icon got;
    Callbacks::getIcon(level, [&](Callbacks::Icon i) { got = i; });
    return got;
}

Callbacks::LevelsInfo askLevels() {
    Callbacks::LevelsInfo got;
    Callbacks::getLevelsInfo(askUser().totalIcons, [&](Callbacks::LevelsInfo& l) { got = l; });
    return got;
}

int askRightAnswers(int level) {
    int got = -1;
    Callbacks::getRightAnswersCount(level, [&](int n) { got = n; });
    return got;
}

template <class Driver>
class HostRulesTest : public ::testing::Test {
protected:
    void TearDown() override { host.stop(); }
    Driver host;
};

struct HostNames {
    template <class Driver>
    static std::string GetName(int) {
        return Driver::kName;
    }
};

using Hosts = ::testing::Types<hostrules::SubstituteHostDriver, hostrules::JavaHostDriver>;
TYPED_TEST_SUITE(HostRulesTest, Hosts, HostNames);

TYPED_TEST(HostRulesTest, ANewPlayerHasTheStartingCreditsAndTheWholeCatalogueOpen) {
    this->host.start("1");
    Callbacks::User u = askUser();
    EXPECT_EQ(u.credits, 30);
    EXPECT_EQ(u.score, 0);
    EXPECT_EQ(u.gameMode, "1");
    EXPECT_EQ(u.totalIcons, 90);
    EXPECT_EQ(u.answeredTotal, 0);
    EXPECT_FALSE(u.gameFinished);
    // One entry per level (50 icons to a classic level), the last level included.
    EXPECT_EQ(askLevels(), (Callbacks::LevelsInfo{{0, 0}, {1, 0}}));
}

TYPED_TEST(HostRulesTest, AReportedBalanceIsAChangeAgainstTheOneLastHandedOut) {
    this->host.start("1");
    Callbacks::Icon icon = askIcon(1);
    ASSERT_EQ(icon.userCredits, 30);
    // The store sells 150 credits while the play screen still holds its 30...
    Callbacks::buyProduct(1);
    // ...then it buys a hint for 5 and reports 25: the purchase stays.
    Callbacks::answer("correct", icon.id, 0, icon.userCredits - 5, false);
    EXPECT_EQ(askUser().credits, 175);
    // A balance worked out from a fresh record is the balance.
    Callbacks::updateUserCredits(askUser().credits + 5);
    EXPECT_EQ(askUser().credits, 180);
    // A skip pays its price the same way.
    Callbacks::Icon next = askIcon(1);
    EXPECT_EQ(next.userCredits, 180);
    Callbacks::skipIcon(next.id, 0, next.userCredits - 8);
    EXPECT_EQ(askUser().credits, 172);
}

TYPED_TEST(HostRulesTest, ClassicRightAndSkippedIconsCloseAWrongOneStaysOpenWithItsAttempts) {
    this->host.start("1");
    Callbacks::Icon wrong = askIcon(1);
    Callbacks::answer("wrong", wrong.id, 2, wrong.userCredits, false);
    EXPECT_EQ(askUser().answeredTotal, 0);

    Callbacks::Icon right = askIcon(1);
    EXPECT_NE(right.id, wrong.id) << "the next open icon comes first";
    Callbacks::answer("correct", right.id, 0, right.userCredits, false);
    Callbacks::Icon skipped = askIcon(1);
    Callbacks::skipIcon(skipped.id, 1, skipped.userCredits);

    Callbacks::User u = askUser();
    EXPECT_EQ(u.answeredTotal, 2);
    EXPECT_EQ(askLevels().at(0), 2);
    EXPECT_EQ(askRightAnswers(1), 1) << "a skip is not a right answer";
    EXPECT_EQ(askRightAnswers(2), 0);

    // Round the level, the wrongly answered icon comes back with its attempts.
    Callbacks::Icon again;
    for (int i = 0; i < 60 && again.id != wrong.id; ++i) again = askIcon(1);
    EXPECT_EQ(again.id, wrong.id);
    EXPECT_EQ(again.wrongAttempts, 2);
}

TYPED_TEST(HostRulesTest, TheAutoPlayersAnswersKeepTheirCreditsButAreNoProgress) {
    this->host.start("1");
    Callbacks::Icon icon = askIcon(1);
    Callbacks::answer("correct", icon.id, 0, icon.userCredits - 5, true);
    Callbacks::User u = askUser();
    EXPECT_EQ(u.answeredTotal, 0);
    EXPECT_EQ(u.credits, 25);
    // An answer to an icon the host does not know keeps only the credits too.
    Callbacks::answer("correct", 999999, 0, u.credits - 5, false);
    u = askUser();
    EXPECT_EQ(u.answeredTotal, 0);
    EXPECT_EQ(u.credits, 20);
}

TYPED_TEST(HostRulesTest, HeartsLevelsCloseOnEveryAnswerAndAResetForgetsOnlyThatLevel) {
    this->host.start("2");
    Callbacks::User u = askUser();
    EXPECT_EQ(u.gameMode, "2");
    ASSERT_EQ(u.iconsPerLevel, 10);
    EXPECT_EQ(askLevels().size(), 9u) << "ten icons to a hearts level";

    Callbacks::Icon first = askIcon(1);
    Callbacks::answer("wrong", first.id, 1, first.userCredits, false);
    Callbacks::Icon second = askIcon(1);
    Callbacks::answer("correct", second.id, 0, second.userCredits, false);
    Callbacks::Icon other = askIcon(2);
    Callbacks::answer("correct", other.id, 0, other.userCredits, false);
    EXPECT_EQ(askLevels().at(0), 2) << "a wrong answer closes the icon too";
    EXPECT_EQ(askRightAnswers(1), 1);
    EXPECT_EQ(askUser().answeredTotal, 3);

    Callbacks::resetLevel(1);
    Callbacks::LevelsInfo levels = askLevels();
    EXPECT_EQ(levels.at(0), 0);
    EXPECT_EQ(levels.at(1), 1);
    EXPECT_EQ(askRightAnswers(1), 0);
    EXPECT_EQ(askUser().answeredTotal, 1);
}

TYPED_TEST(HostRulesTest, ANewGameForgetsProgressAndScoreKeepsCreditsAndThenGoesHome) {
    this->host.start("1");
    Callbacks::Icon icon = askIcon(1);
    Callbacks::answer("correct", icon.id, 0, icon.userCredits + 10, false);
    Callbacks::updateUserScore(700);
    Callbacks::User before = askUser();
    EXPECT_EQ(before.score, 700);
    EXPECT_EQ(before.answeredTotal, 1);

    bool home = false;
    Callbacks::setShowHomeScreenHook([&] { home = true; });
    Callbacks::restart();
    EXPECT_TRUE(this->host.waitFor([&] { return home; }, 2.0)) << "the home screen follows the new game";
    Callbacks::User after = askUser();
    EXPECT_EQ(after.score, 0);
    EXPECT_EQ(after.answeredTotal, 0);
    EXPECT_EQ(after.credits, 40);
    EXPECT_EQ(askLevels().at(0), 0);
}

}  // namespace

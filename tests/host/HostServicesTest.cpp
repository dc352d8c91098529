// The store, the rewarded video and the sound questions, with time moved only
// by the test's frame steps.
#include <gtest/gtest.h>

#include <vector>

#include "tests/host/HostFixture.h"

namespace {

class FakeSoundPlayer : public host::SoundPlayer {
public:
    bool play(const std::string& path, std::function<void()> finished) override {
        played.push_back(path);
        finish = std::move(finished);
        return true;
    }
    void stop() override { ++stops; }
    void pause() override {}
    void resume() override {}

    std::vector<std::string> played;
    std::function<void()> finish;
    int stops = 0;
};

using HostServicesTest = HostTest;

TEST_F(HostServicesTest, ThreeProductsArriveAndAPurchaseAddsItsCredits) {
    start(options());
    std::vector<std::string> items;
    Callbacks::getInstance()->productsObserver.add(1, [&](const int& i, const std::string& t, const std::string& p) {
        items.push_back(std::to_string(i) + ":" + t + ":" + p);
    });
    Callbacks::getAllProducts();
    Callbacks::getInstance()->productsObserver.remove(1);
    EXPECT_EQ(items, (std::vector<std::string>{"0:50 credits:$0.99", "1:150 credits:$1.99", "2:500 credits:$4.99"}));

    Callbacks::buyProduct(1);
    EXPECT_EQ(askUser().credits, 30 + 150);
    Callbacks::buyProduct(3);
    EXPECT_TRUE(h.logged("there is no product 3"));
    EXPECT_EQ(askUser().credits, 180);
    EXPECT_EQ(host->database().purchaseCount(), 1);
}

TEST_F(HostServicesTest, APurchaseSurvivesABalanceTheCoreWorkedOutBeforeIt) {
    start(options());
    Callbacks::Icon icon = askIcon(1);  // the play scene keeps 30 as its balance
    Callbacks::buyProduct(0);           // from the store, on top of it
    Callbacks::updateUserCredits(icon.userCredits - 4);  // back in play: a hint bought
    EXPECT_EQ(askUser().credits, 30 + 50 - 4);
}

TEST_F(HostServicesTest, ARewardedVideoIsReadyAfterAWhileAndRewardsWhenWatched) {
    start(options());
    int available = 0, rewarded = 0;
    Callbacks::getInstance()->rewardedVideoObserver.add(1, [&] { ++available; });
    Callbacks::setRewardVideoCompletedHook([&] { ++rewarded; });

    Callbacks::checkForRewardedVideo();
    Callbacks::checkForRewardedVideo();  // asking again does not start a second wait
    h.advance(4.9);
    EXPECT_EQ(available, 0);
    EXPECT_FALSE(h.settings().getBool("hasRewardedVideo", false));
    h.advance(0.2);
    EXPECT_EQ(available, 1);
    EXPECT_TRUE(h.settings().getBool("hasRewardedVideo", false));
    Callbacks::checkForRewardedVideo();  // a ready video is reported at once
    EXPECT_EQ(available, 2);

    Callbacks::playRewardedVideo();
    h.advance(2.9);
    EXPECT_EQ(rewarded, 0);
    h.advance(0.2);
    EXPECT_EQ(rewarded, 1);
    h.advance(10);
    EXPECT_EQ(rewarded, 1);
    Callbacks::getInstance()->rewardedVideoObserver.remove(1);
}

TEST_F(HostServicesTest, AVideoLeftBeforeItsEndGivesNoReward) {
    start(options());
    int rewarded = 0;
    Callbacks::setRewardVideoCompletedHook([&] { ++rewarded; });
    Callbacks::playRewardedVideo();
    h.advance(1);
    Callbacks::skipRewardedVideo();
    h.advance(5);
    EXPECT_EQ(rewarded, 0);
}

TEST_F(HostServicesTest, ASoundQuestionPlaysItsFileAndReportsTheEndInAFrame) {
    FakeSoundPlayer player;
    auto o = options();
    o.soundPlayer = &player;
    start(o);
    int finished = 0;
    Callbacks::getInstance()->levelAudioObserver.add(1, [&] { ++finished; });

    Callbacks::playLevelAudio(301, false);
    ASSERT_EQ(player.played.size(), 1u);
    EXPECT_EQ(player.played[0], harness::gameAssetDir() + "/host assets/sounds/301.ogg");
    player.finish();
    EXPECT_EQ(finished, 0) << "the end is handed to the frame loop";
    h.step();
    EXPECT_EQ(finished, 1);

    // A stopped sound does not report an end, even if the mixer says so late.
    Callbacks::playLevelAudio(302, false);
    Callbacks::stopLevelAudio();
    player.finish();
    h.step();
    EXPECT_EQ(finished, 1);
    EXPECT_GE(player.stops, 1);

    Callbacks::setLanguage("es", "ES");
    Callbacks::playLevelAudio(306, true);
    EXPECT_EQ(player.played.back(), harness::gameAssetDir() + "/host assets/sounds/esES/306.ogg");

    Callbacks::playLevelAudio(999, false);  // no such sound: logged, the game still goes on
    EXPECT_TRUE(h.logged("no sound for icon 999"));
    h.step();
    EXPECT_EQ(finished, 2);
    Callbacks::getInstance()->levelAudioObserver.remove(1);
    host.reset();  // before the player it uses
}

TEST_F(HostServicesTest, WithoutASoundPlayerASoundLastsTheSilentLength) {
    start(options());
    int finished = 0;
    Callbacks::getInstance()->levelAudioObserver.add(1, [&] { ++finished; });
    Callbacks::playLevelAudio(301, false);
    h.advance(0.9);
    EXPECT_EQ(finished, 0);
    h.advance(0.2);
    EXPECT_EQ(finished, 1);
    Callbacks::getInstance()->levelAudioObserver.remove(1);
}

TEST_F(HostServicesTest, AMultiplayerGameGetsSoundQuestionsWithFourOptions) {
    start(options());
    std::vector<int> ids;
    for (int i = 0; i < 5; ++i)
        Callbacks::getIconForMultiplayer([&](Callbacks::Icon icon) {
            EXPECT_TRUE(icon.questionType == "audio" || icon.questionType == "audioi18n");
            EXPECT_EQ(icon.answerType, "select");
            ids.push_back(icon.id);
        });
    ASSERT_EQ(ids.size(), 5u);
    EXPECT_NE(ids[0], ids[1]);
}

}  // namespace

namespace {

// The game reads the first code of the player's list as the language in use:
// after a pick, the list leads with the pick, so the chooser shows its flag
// and offers the language left behind.
TEST_F(HostServicesTest, ThePlayersLanguagesLeadWithTheOneInUse) {
    start(options());
    EXPECT_EQ(askUser().languages, "enUS,esES,ptBR");
    Callbacks::setLanguage("pt", "BR");
    EXPECT_EQ(askUser().languages, "ptBR,enUS,esES");
    start(options());  // and so after a restart, from the database
    EXPECT_EQ(askUser().languages, "ptBR,enUS,esES");

    struct Case {
        const char* offered;
        const char* inUse;
        const char* sent;
    };
    for (const Case& c : {Case{"enUS,esES,ptBR", "esES", "esES,enUS,ptBR"}, Case{"enUS,esES", "frFR", "enUS,esES"},
                          Case{"enUS", "enUS", "enUS"}, Case{"", "enUS", ""}})
        EXPECT_EQ(host::SubstituteHost::inUseFirst(c.offered, c.inUse), c.sent) << c.offered << " / " << c.inUse;
}

}  // namespace

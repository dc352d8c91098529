// The Java host of host/java (CatalogueHost), as a phone application would run
// it: the core's requests reach it through the real JNI bridge and its answers
// come back through the natives, inside the request or later through its
// game-thread queue.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/bridge/Callbacks.h"
#include "core/lang/Language.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "tests/jni/JavaHost.h"

namespace {

constexpr const char* kDesktopHost = "com/brintoll/toklalibrary/util/DesktopHost";

Callbacks::User askUser() {
    Callbacks::User got;
    Callbacks::getUser([&](Callbacks::User u) { got = u; });
    return got;
}

// Runs the host's queue, as the frame loop does, until `done` or two seconds pass.
bool runQueuedUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) {
        javahost::callStatic(kDesktopHost, "runQueued");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

TEST(JavaHostTemplateTest, PlaysPlayerCatalogueStoreVideoAndNotificationsThroughTheBridge) {
    SKIP_UNLESS_HOST(Template);
    Callbacks::resetForTesting();
    engine::Settings::setStore(nullptr);
    engine::FileUtils::instance().setAssetRoot(QUIZ_ASSET_DIR);
    std::string deviceId;
    Callbacks::setDeviceIdHook([&](const std::string& id) { deviceId = id; });
    javahost::callStatic(kDesktopHost, "start");  // device id and language, as at launch
    EXPECT_EQ(deviceId.size(), 16u);

    // The player and the catalogue.
    Callbacks::User u = askUser();
    EXPECT_EQ(u.totalIcons, 90);
    EXPECT_EQ(u.credits, 30);
    EXPECT_EQ(u.iconsPerLevel, 10);
    EXPECT_EQ(u.languages, "enUS,esES,ptBR");
    EXPECT_EQ(u.hostText17, "java host");

    // The language the game reports chooses the texts.
    Callbacks::setLanguage("pt", "BR");
    EXPECT_EQ(Language::getInstance()->currentLanguageCode(), "pt");
    Callbacks::Icon icon;
    Callbacks::getIcon(1, [&](Callbacks::Icon i) { icon = i; });
    EXPECT_EQ(icon.id, 1);
    EXPECT_EQ(icon.questionText, "Que banda de Liverpool cantou Yesterday?");
    EXPECT_EQ(icon.userCredits, 30);
    Callbacks::answer("correct", icon.id, 0, icon.userCredits - 5, false);  // a hint was bought
    Callbacks::LevelsInfo levels;
    Callbacks::getLevelsInfo(90, [&](Callbacks::LevelsInfo& l) { levels = l; });
    EXPECT_EQ(levels[0], 1);
    EXPECT_EQ(levels[1], 0);

    // The store, in the player's language, and a purchase.
    std::vector<std::string> products;
    Callbacks::getInstance()->productsObserver.add(
        7, [&](const int& i, const std::string& title, const std::string& price) {
            products.push_back(std::to_string(i) + " " + title + " " + price);
        });
    Callbacks::getAllProducts();
    Callbacks::getInstance()->productsObserver.remove(7);
    EXPECT_EQ(products, (std::vector<std::string>{"0 50 créditos US$ 0,99", "1 150 créditos US$ 1,99",
                                                  "2 500 créditos US$ 4,99"}));
    Callbacks::buyProduct(1);
    EXPECT_EQ(askUser().credits, 25 + 150);

    // A rewarded video: ready later, watched later, both answered on the game thread.
    Callbacks::checkForRewardedVideo();
    EXPECT_TRUE(runQueuedUntil([] { return engine::Settings::instance().getBool("hasRewardedVideo", false); }));
    bool rewarded = false;
    Callbacks::setRewardVideoCompletedHook([&] { rewarded = true; });
    Callbacks::playRewardedVideo();
    EXPECT_FALSE(engine::Settings::instance().getBool("hasRewardedVideo", true));
    EXPECT_TRUE(runQueuedUntil([&] { return rewarded; }));

    // A sound question "plays" and reports its end.
    int ended = 0;
    Callbacks::getInstance()->levelAudioObserver.add(8, [&] { ++ended; });
    Callbacks::playLevelAudio(301, false);
    EXPECT_TRUE(runQueuedUntil([&] { return ended == 1; }));
    Callbacks::getInstance()->levelAudioObserver.remove(8);

    // Announcements are kept for the screen reader, in order, exactly as sent.
    Callbacks::announce("Pergunta: Que banda de Liverpool cantou Yesterday?");
    Callbacks::announce("Opções: A, \"B\"\n, Ç");
    EXPECT_EQ(javahost::callStaticString(kDesktopHost, "takeAnnouncements"),
              "Pergunta: Que banda de Liverpool cantou Yesterday?\nOpções: A, \"B\"\n, Ç");
    EXPECT_EQ(javahost::callStaticString(kDesktopHost, "takeAnnouncements"), "");

    // Notifications are taken; a new game forgets the progress and shows the home screen.
    Callbacks::scheduleNotificationHeartsFull(3600);
    Callbacks::scheduleNotificationTimeoutExpired(7200);
    bool home = false;
    Callbacks::setShowHomeScreenHook([&] { home = true; });
    Callbacks::restart();
    EXPECT_TRUE(runQueuedUntil([&] { return home; }));
    EXPECT_EQ(askUser().answeredTotal, 0);

    javahost::callStatic(kDesktopHost, "stop");
    Callbacks::resetForTesting();
}

}  // namespace

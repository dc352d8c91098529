// The requests and replies between the core and a real Java host class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/GameNavigation.h"
#include "core/util/DebugIDs.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/lang/Language.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "tests/jni/JavaHost.h"

namespace {

class JniContractTest : public ::testing::Test {
protected:
    void SetUp() override {
        Callbacks::resetForTesting();
        MyUser::getInstance()->resetForTesting();
        GameNavigation::install();
        engine::Settings::setStore(nullptr);
        javahost::takeCalls();
        javahost::setAnswerIconInside(false);
    }
    void TearDown() override {
        EXPECT_FALSE(javahost::exceptionPending());
        Callbacks::resetForTesting();
    }
};

// Sends the requests one after another and compares the host's whole record, so a missing, extra,
// reordered or altered call fails the test.
TEST_F(JniContractTest, EveryRequestReachesJavaWithTheTableSignatures) {
    SKIP_UNLESS_HOST(Full);
    engine::LogCapture log;
    Callbacks::getUser([](Callbacks::User) {});
    // In the record the number after # counts code points. 'Ç😀' is 6 bytes in UTF-8 and 3 units in
    // UTF-16 but is recorded as 2, which shows that the surrogate pair arrived whole.
    Callbacks::setLanguage("Português", "Ç😀");
    Callbacks::restart();
    Callbacks::more();
    Callbacks::changeBgColors("home");  // never reaches the host
    Callbacks::getLevelsInfo(450, [](Callbacks::LevelsInfo&) {});
    Callbacks::getRightAnswersCount(3, [](int) {});
    Callbacks::resetLevel(4);
    Callbacks::getIcon(5, [](Callbacks::Icon) {});
    Callbacks::answer("correct", 77, 2, 30, false);
    Callbacks::answer("wrong", 78, 3, 31, true);
    Callbacks::skipIcon(79, 1, 25);
    Callbacks::updateUserCredits(-40);
    // The largest 32-bit int must arrive without wrapping or losing digits.
    Callbacks::updateUserScore(2147483647);
    Callbacks::playLevelAudio(80, true);
    Callbacks::playLevelAudio(81, false);
    Callbacks::stopLevelAudio();
    Callbacks::pauseLevelAudio();
    Callbacks::resumeLevelAudio();
    Callbacks::getAllProducts();
    Callbacks::buyProduct(2);
    Callbacks::showBanner();
    Callbacks::hideBanner();
    Callbacks::getIconForMultiplayer([](Callbacks::Icon) {});
    Callbacks::checkForRewardedVideo();
    Callbacks::playRewardedVideo();
    Callbacks::skipRewardedVideo();
    // 1.5 and -2.25 are exact in binary, so they print the same after the crossing. The whole
    // number 3600 comes back as 3600.0, which shows that the parameter is a floating-point one.
    Callbacks::scheduleNotificationHeartsFull(1.5);
    Callbacks::scheduleNotificationCredits(-2.25);
    Callbacks::scheduleNotificationTimeoutExpired(3600);

    const std::string expected =
        "getUser()\n"
        "setLanguage('Português'#9,'Ç😀'#2)\n"
        "restart()\n"
        "more()\n"
        "getLevelsInfo(450)\n"
        "getRightAnswersCount(3)\n"
        "resetLevel(4)\n"
        "getIcon(5)\n"
        "answer('correct'#7,77,2,30,false)\n"
        "answer('wrong'#5,78,3,31,true)\n"
        "skipIcon(79,1,25)\n"
        "updateUserCredits(-40)\n"
        "updateUserScore(2147483647)\n"
        "playLevelAudio(80,true)\n"
        "playLevelAudio(81,false)\n"
        "stopLevelAudio()\n"
        "pauseLevelAudio()\n"
        "resumeLevelAudio()\n"
        "getAllProducts()\n"
        "buyProduct(2)\n"
        "showBanner()\n"
        "hideBanner()\n"
        "getIconForMultiplayer()\n"
        "checkForRewardedVideo()\n"
        "playRewardedVideo()\n"
        "skipRewardedVideo()\n"
        "scheduleNotificationHeartsFull(1.5)\n"
        "scheduleNotificationCredits(-2.25)\n"
        "scheduleNotificationTimeoutExpired(3600.0)";
    EXPECT_EQ(javahost::takeCalls(), expected);
    // A request whose method lookup fails does nothing except log, so the log is checked as well
    // as the record.
    EXPECT_FALSE(log.contains("not found")) << "a request used a signature the host does not declare";
}

// Bytes that are not valid UTF-8 must be replaced before a Java string is made, because the VM
// does not accept them as text.
TEST_F(JniContractTest, InvalidUtf8NeverReachesTheVmRaw) {
    SKIP_UNLESS_HOST(Full);
    // A stray byte, a truncated sequence, an encoded surrogate and an embedded NUL.
    Callbacks::setLanguage(std::string("a\xff" "b"), std::string("c\xe2\x82"));
    // EF BF BD is U+FFFD, the replacement character. The stray byte becomes one of them (a,
    // U+FFFD, b: length 3), and the two bytes of the cut-off sequence become one together (length
    // 2). The literal is split before b because b is a hex digit and would be read as part of the
    // escape.
    EXPECT_EQ(javahost::takeCalls(), "setLanguage('a\xEF\xBF\xBD" "b'#3,'c\xEF\xBF\xBD'#2)");
    // The explicit length 3 keeps the NUL and the y; built from a plain C string the text would
    // end after x. The expected record needs its length of 27 for the same reason.
    Callbacks::answer(std::string("x\0y", 3), 1, 0, 0, false);
    EXPECT_EQ(javahost::takeCalls(), std::string("answer('x\0y'#3,1,0,0,false)", 27));
}

TEST_F(JniContractTest, UserReachesTheHandlerFieldByField) {
    SKIP_UNLESS_HOST(Full);
    Callbacks::User got;
    int calls = 0;
    // The host only records this request, so the handler stays parked until drive makes Java send
    // a user back through the native method.
    Callbacks::getUser([&](Callbacks::User u) {
        got = u;
        ++calls;
    });
    javahost::drive("sendUser");
    ASSERT_EQ(calls, 1);
    // Neighbouring fields of the same type carry different values, so two of them swapped on the
    // way would break the equality.
    EXPECT_EQ(got, Callbacks::User(120, "Português", "Ç", 3400, "2", "😀", 10, 90, "enUS,ptBR,esES", "t10", true,
                                   false, true, 450, 37, false, "t17"));
}

// Both kinds of icon come back through the same driver, told apart only by its flag. One entry in
// each list proves that neither reply reached the other's handler.
TEST_F(JniContractTest, IconsReachTheirOwnSlotsFieldByField) {
    SKIP_UNLESS_HOST(Full);
    std::vector<Callbacks::Icon> single, multi;
    Callbacks::getIcon(1, [&](Callbacks::Icon i) { single.push_back(i); });
    Callbacks::getIconForMultiplayer([&](Callbacks::Icon i) { multi.push_back(i); });
    javahost::driveIcon(false);
    javahost::driveIcon(true);
    ASSERT_EQ(single.size(), 1u);
    ASSERT_EQ(multi.size(), 1u);
    EXPECT_EQ(single[0], Callbacks::Icon(7, 50, "Português", "SUBJ", "😀 Ç", 1, 600, "dica 1", "dica 2", "dica 3",
                                         "Qual é?", "text", "write", "a", "b", "c", "d", "e", "c", ""));
    EXPECT_EQ(multi[0], Callbacks::Icon(8, 55, "Música", "Q_LYRICS", "Ação", 2, 700, "h1", "h2", "h3", "qt",
                                        "audioi18n", "select", "o1", "o2", "o3", "o4", "o5", "o3", "grupo"));
}

// Here the host replies before getIcon has returned. The id can only be 7 if the handler was
// stored before the call into Java; stored afterwards, it would miss the reply and the id would
// stay 0.
TEST_F(JniContractTest, AnswerGivenInsideTheRequestFindsTheFunctionParked) {
    SKIP_UNLESS_HOST(Full);
    javahost::setAnswerIconInside(true);
    int id = 0;
    Callbacks::getIcon(2, [&](Callbacks::Icon i) { id = i.id; });
    EXPECT_EQ(id, 7);
    EXPECT_EQ(javahost::takeCalls(), "getIcon(2)");
}

TEST_F(JniContractTest, CountsAndLevelsReachTheirSlots) {
    SKIP_UNLESS_HOST(Full);
    // -1 is a value the host does not send, so a handler that was never called cannot pass for a
    // reply.
    int right = -1;
    Callbacks::LevelsInfo levels;
    Callbacks::getRightAnswersCount(0, [&](int n) { right = n; });
    Callbacks::getLevelsInfo(450, [&](Callbacks::LevelsInfo& l) { levels = l; });
    javahost::drive("sendRightAnswersCount");
    javahost::drive("sendLevelsInfo");
    EXPECT_EQ(right, 9);
    EXPECT_EQ(levels, (Callbacks::LevelsInfo{{0, 4}, {1, 2}}));
}

// Unlike the parked reply functions, observers are added under a key and stay until they are
// removed by that key.
TEST_F(JniContractTest, NotificationsReachTheObservers) {
    SKIP_UNLESS_HOST(Full);
    Callbacks* cb = Callbacks::getInstance();
    std::vector<std::string> seen;
    cb->levelAudioObserver.add(1, [&] { seen.push_back("audio"); });
    cb->productsObserver.add(1, [&](const int& i, const std::string& t, const std::string& p) {
        seen.push_back("item" + std::to_string(i) + " " + t + " " + p);
    });
    cb->rewardedVideoObserver.add(1, [&] { seen.push_back("video"); });
    javahost::drive("sendPlayLevelAudio");
    javahost::drive("sendProduct");
    javahost::drive("sendHasRewardedVideo");
    // This driver's text arrives as a product too: the bad part of the title is replaced by U+FFFD
    // and the price is empty, hence the trailing space in the expected entry.
    javahost::drive("sendBadStrings");
    // The observers hold references to the local `seen`, so they must go before the test returns;
    // a later notification would write to a destroyed vector.
    cb->levelAudioObserver.remove(1);
    cb->productsObserver.remove(1);
    cb->rewardedVideoObserver.remove(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"audio", "item2 Pacote Ç R$ 4,99", "video",
                                              "item1 x\xEF\xBF\xBDy "}));
    // The notification also has to leave a lasting flag in the settings, where code that was not
    // observing at the time can find it.
    EXPECT_TRUE(engine::Settings::instance().getBool("hasRewardedVideo"));
}

TEST_F(JniContractTest, ApplicationCallsReachTheApplication) {
    SKIP_UNLESS_HOST(Full);
    std::vector<std::string> seen;
    Callbacks::setShowHomeScreenHook([&] { seen.push_back("home"); });
    Callbacks::setRewardVideoCompletedHook([&] { seen.push_back("reward"); });
    javahost::drive("sendShowHomeScreen");
    javahost::drive("sendResetPlayScene");
    EXPECT_EQ(seen, (std::vector<std::string>{"home", "reward"}));

    javahost::drive("sendDeviceId");
    EXPECT_EQ(DebugIDs::getInstance()->deviceID(), "0123456789abcdef");
    // DebugIDs lives as long as the process, so the id is taken out again for the tests that
    // follow.
    DebugIDs::getInstance()->setDeviceID("");

    engine::FileUtils::instance().setAssetRoot(QUIZ_ASSET_DIR);
    engine::LogCapture log;  // the catalogue may log its own choices
    javahost::drive("sendLanguage");
    EXPECT_EQ(Language::getInstance()->currentLanguageCode(), "pt");
    EXPECT_EQ(Language::getInstance()->currentCountryCode(), "BR");
}

TEST_F(JniContractTest, HelperClearsAndLogsAJavaException) {
    SKIP_UNLESS_HOST(Full);
    engine::LogCapture log;
    engine::JniMethodInfo info;
    ASSERT_TRUE(engine::JniHelper::getStaticMethodInfo(info, Callbacks::kHostClass, "throwing", "()V"));
    // The second argument is only the name used in the log line, which is why the text checked
    // below ends in "throwing".
    engine::JniHelper::callStaticVoid(info, "throwing");
    // A successful lookup hands the caller a local class reference to delete. A failed one leaves
    // classID null, as the next test checks, so there is nothing to free.
    info.env->DeleteLocalRef(info.classID);
    EXPECT_TRUE(log.contains("Java exception after throwing"));
    EXPECT_FALSE(javahost::exceptionPending());
}

TEST_F(JniContractTest, LookupFailuresAreLoggedAndLeaveNoException) {
    SKIP_UNLESS_HOST(Full);
    struct Case {
        const char* cls;
        const char* method;
        const char* signature;
    };
    // In turn: a parameter that getUser does not take, a name the host does not declare, long (J)
    // where getIcon takes int (I), and a class that does not exist.
    for (const Case& c : {Case{Callbacks::kHostClass, "getUser", "(I)V"},
                          Case{Callbacks::kHostClass, "getUserRenamed", "()V"},
                          Case{Callbacks::kHostClass, "getIcon", "(J)V"},
                          Case{"com.brintoll.toklalibrary.util/Missing", "getUser", "()V"}}) {
        // A fresh capture for each case, so a line logged by an earlier case cannot satisfy a
        // later check.
        engine::LogCapture log;
        engine::JniMethodInfo info;
        EXPECT_FALSE(engine::JniHelper::getStaticMethodInfo(info, c.cls, c.method, c.signature)) << c.method;
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_TRUE(log.contains("not found")) << c.cls << " " << c.method << c.signature;
        EXPECT_FALSE(javahost::exceptionPending());
    }
}

// There is no host check because the conversions do not depend on the host class, so this test
// runs with every variant. Only the last check needs the VM's environment.
TEST(JniStringConversion, Utf8AndUtf16RoundTripAndInvalidInputIsReplaced) {
    using engine::JniHelper;
    EXPECT_EQ(JniHelper::utf8ToUtf16("Português"), u"Português");
    EXPECT_EQ(JniHelper::utf8ToUtf16("😀"), u"\U0001F600");
    EXPECT_EQ(JniHelper::utf8ToUtf16("a\xff"), u"a\uFFFD");
    EXPECT_EQ(JniHelper::utf8ToUtf16(""), u"");
    std::u16string pair = u"\U0001F600Ç";
    EXPECT_EQ(JniHelper::utf16ToUtf8(pair.data(), pair.size()), "😀Ç");
    // D83D is a high surrogate followed by b instead of a low one, and DE00 is a low surrogate
    // with no high one before it. Each becomes one U+FFFD while a and b survive. The array has no
    // terminator, so its length is passed.
    const char16_t lone[] = {u'a', 0xD83D, u'b', 0xDE00};
    EXPECT_EQ(JniHelper::utf16ToUtf8(lone, 4), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    EXPECT_EQ(JniHelper::jstringToString(javahost::env(), nullptr), "");
}

}  // namespace

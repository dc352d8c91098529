// The player's language belongs to the host: it keeps it with the player,
// picks question and product texts by it, and hands it to the core, which
// only follows (docs/language.md). A pick is one round trip: setLanguage out,
// callbackSetLanguage back, and the next question is in that language.
#include <gtest/gtest.h>

#include "core/lang/Language.h"
#include "engine/platform/Settings.h"
#include "tests/host/HostFixture.h"

namespace {

using LanguageOwnerTest = HostTest;

TEST_F(LanguageOwnerTest, ThePlayersStoredLanguageWinsOverTheDeviceAndTheCoresSavedCopy) {
    auto o = options("1");
    o.language = "es";
    o.country = "ES";
    start(o).start();  // a new player takes the device's language
    EXPECT_EQ(Language::getInstance()->currentLanguageCode(), "es");

    // Another device language, and a saved copy in the core that says otherwise:
    // the stored player's language is the one handed to the core.
    engine::Settings::instance().setString(Language::kLanguageCodeKey, "en");
    engine::Settings::instance().setString(Language::kCountryCodeKey, "US");
    o.language = "pt";
    o.country = "BR";
    start(o).start();
    EXPECT_EQ(Language::getInstance()->currentLanguageCode(), "es");
    EXPECT_EQ(engine::Settings::instance().getString(Language::kLanguageCodeKey, ""), "es");
    EXPECT_EQ(askUser().languages.substr(0, 4), "esES");
    EXPECT_EQ(askIcon(1).questionText, "¿Qué banda de Liverpool cantó Yesterday?");
}

TEST_F(LanguageOwnerTest, ALanguageForcedAtStartIsStoredAndHandedToTheCoreByStart) {
    start(options("1")).start();
    EXPECT_EQ(Language::getInstance()->currentLanguageCode(), "en");

    // What quiz-desktop --lang pt does: the player's language is switched when
    // the host is made, and start() says it.
    auto o = options("1");
    o.language = "pt";
    o.country = "BR";
    o.forceLanguage = true;
    start(o);
    EXPECT_EQ(host->database().player().language, "pt");
    EXPECT_EQ(Language::getInstance()->currentLanguageCode(), "en") << "nothing said before start()";
    host->start();
    EXPECT_EQ(Language::getInstance()->currentLanguageCode(), "pt");
    EXPECT_EQ(Language::getInstance()->currentCountryCode(), "BR");
    EXPECT_EQ(askIcon(1).questionText, "Que banda de Liverpool cantou Yesterday?");
}

TEST_F(LanguageOwnerTest, APickIsOneRoundTripAndTheNextQuestionSpeaksIt) {
    start(options("1")).start();
    // The chooser asks the host; the host stores the pick and answers inside the request.
    Callbacks::setLanguage("pt", "BR");
    EXPECT_EQ(Language::getInstance()->currentLanguageCode(), "pt");
    EXPECT_EQ(host->database().player().language, "pt");
    EXPECT_EQ(askUser().languages, "ptBR,enUS,esES");
    EXPECT_EQ(askIcon(1).questionText, "Que banda de Liverpool cantou Yesterday?");
}

}  // namespace

/*
 * Checks how Language loads a catalogue, settles on a pack and replaces a "#key#" inside a text,
 * first with small test catalogues and at the end with the shipped one. The fixture points the
 * process-wide asset root and settings store at test values before a test and puts them back
 * afterwards, so relative paths resolve in the test data. Constructing a Language already loads
 * the catalogue and chooses a language, so saved codes, device values and the asset root have to
 * be set before it. A log capture sees only what is logged after its own creation, so its place
 * relative to the constructor decides which messages a test looks at.
 */
#include "core/lang/Language.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "toolkit/TextHook.h"

namespace {

// Catalogues under tests/data/lang; every test starts with an empty settings store.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = engine::FileUtils::instance().assetRoot();
        engine::FileUtils::instance().setAssetRoot(QUIZ_TEST_DATA_DIR);
        // The store is shared by the whole process and Language writes its choice to it, so codes
        // saved by one test would otherwise steer the choice in the next.
        engine::Settings::setStore(nullptr);
    }
    void TearDown() override {
        engine::FileUtils::instance().setAssetRoot(previousRoot);
        engine::Settings::setStore(nullptr);
    }
    static engine::SettingsStore& settings() { return engine::Settings::instance(); }

    // The asset root in force before the test. TearDown puts it back, which also covers the tests
    // that switch to QUIZ_ASSET_DIR halfway.
    std::string previousRoot;
};

TEST_F(LanguageTest, LoadsCodesLabelsAndPacks) {
    Language lang("lang/lang.xml");
    EXPECT_EQ(lang.getLanguagesList(), "enUS,ptBR,ptPT");
    EXPECT_EQ(lang.defaultLanguageCode(), "en");
    EXPECT_EQ(lang.defaultCountryCode(), "US");
    const Language::LanguageInfo& pt = lang.languages().at("ptBR");
    EXPECT_EQ(pt.languageCode, "pt");
    EXPECT_EQ(pt.countryCode, "BR");
    // The escapes are the UTF-8 bytes of the accented letter. A hex escape runs on as long as hex
    // digits follow, so it can end here only because "s" is none; a letter from a to f would need
    // a split literal.
    EXPECT_EQ(pt.languageLabel, "Portugu\xc3\xaas");
    EXPECT_EQ(pt.countryLabel, "Brasil");
    ASSERT_TRUE(pt.pack);
    EXPECT_EQ(pt.pack->at("level"), "N\xc3\xadvel");
}

TEST_F(LanguageTest, FirstStartTakesTheDeviceLanguageAndSavesIt) {
    // The application has to exist and carry its device codes before the Language is built, as the
    // constructor does the choosing and the saving; nothing here calls setLanguage.
    engine::Application app;
    app.setDeviceLanguage("pt");
    app.setDeviceCountry("BR");
    Language lang("lang/lang.xml");
    EXPECT_EQ(lang.currentLanguageCode(), "pt");
    EXPECT_EQ(lang.currentCountryCode(), "BR");
    EXPECT_EQ(lang.string("#greeting#"), "Ol\xc3\xa1");
    EXPECT_EQ(settings().getString("languageCode"), "pt");
    EXPECT_EQ(settings().getString("countryCode"), "BR");
}

TEST_F(LanguageTest, SavedChoiceWinsOverTheDevice) {
    settings().setString("languageCode", "pt");
    settings().setString("countryCode", "PT");
    Language lang("lang/lang.xml");  // no application: the device would say en/US
    // The "(PT)" tells the ptPT pack from ptBR, whose greeting lacks it, so this also proves that
    // the saved country was used and not just the language.
    EXPECT_EQ(lang.string("#greeting#"), "Ol\xc3\xa1 (PT)");
}

TEST_F(LanguageTest, ForcedPairIgnoresTheSavedChoice) {
    settings().setString("languageCode", "en");
    settings().setString("countryCode", "US");
    Language lang("lang/forced.xml");
    EXPECT_EQ(lang.currentLanguageCode(), "pt");
    EXPECT_EQ(lang.currentCountryCode(), "BR");
    // The forced pair is written over the saved en as well, so the store and the language in use
    // agree.
    EXPECT_EQ(settings().getString("languageCode"), "pt");
}

TEST_F(LanguageTest, SetLanguageFallbacks) {
    struct Case {
        const char* catalogue;
        const char* language;
        const char* country;
        const char* expectedCode;  // language + country in use afterwards
        const char* why;
        const char* logged = "";   // a fragment of the log line, "" for none
    };
    // With "pt" and "XX" no code ptXX exists; ptBR and ptPT both belong to pt, and ptBR sorts
    // first. The row with "p" guards against plain prefix matching, since "p" also begins ptBR and
    // even "p" + "BR" looks close to it.
    const Case cases[] = {
        {"lang/lang.xml", "pt", "BR", "ptBR", "exact code"},
        {"lang/lang.xml", "pt", "XX", "ptBR", "first code of the language, ascending"},
        {"lang/lang.xml", "pt", "", "ptBR", "no country"},
        {"lang/lang.xml", "fr", "FR", "enUS", "unknown language: the default pair",
         "no pack for \"fr\" \"FR\" in lang/lang.xml; using the default enUS"},
        {"lang/lang.xml", "p", "BR", "enUS", "one letter is no language", "no pack for \"p\" \"BR\""},
        {"lang/lang.xml", "", "", "enUS", "an empty code from the host", "no pack for \"\" \"\""},
        {"lang/lang.xml", "zz\xF0\x9F\x98\x80", "ZZ", "enUS", "an emoji", "no pack for"},
        {"lang/default-es.xml", "de", "DE", "esES", "a default other than en/US", "using the default esES"},
        {"lang/missing-default.xml", "de", "DE", "esES", "default missing: the pack stays (es was chosen at load)",
         "no pack for deDE; the current pack stays"},
        {"lang/no-fallback.xml", "de", "DE", "esES", "no default and no en/US: the pack stays",
         "no pack for deDE; the current pack stays"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each round needs a fresh store seeded with es/ES, because setLanguage in the round
        // before saved its own result. The seed is what puts esES in use at load for the rows
        // where the pack stays.
        engine::Settings::setStore(nullptr);
        settings().setString("languageCode", "es");
        settings().setString("countryCode", "ES");
        Language lang(c.catalogue);
        // Started after the load on purpose: lang.xml has no Spanish entry for the seeded es/ES,
        // and anything the constructor logs about that must not count against setLanguage.
        engine::LogCapture log;
        lang.setLanguage(c.language, c.country);
        EXPECT_EQ(lang.currentLanguageCode() + lang.currentCountryCode(), c.expectedCode);
        // Whatever path was taken, the saved codes must match the codes in use; asking for de/DE
        // without a usable default still leaves es and ES in the store.
        EXPECT_EQ(settings().getString("languageCode") + settings().getString("countryCode"), c.expectedCode);
        // An empty fragment is a strict demand, not a skipped check: the call must then log
        // nothing at all.
        if (*c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

TEST_F(LanguageTest, SavesTheCodesOfTheEntryNotTheArguments) {
    Language lang("lang/lang.xml");
    // No ptZZ exists, so the ptBR entry is taken. Saving the arguments instead would store a pair
    // that names no entry of the catalogue.
    lang.setLanguage("pt", "ZZ");
    EXPECT_EQ(settings().getString("languageCode"), "pt");
    EXPECT_EQ(settings().getString("countryCode"), "BR");
    EXPECT_EQ(lang.getCountryCode(), "BR");
}

TEST_F(LanguageTest, NoPackAtAllWhenNothingMatchesFromTheStart) {
    engine::LogCapture log;
    Language lang("lang/no-fallback.xml");  // device en/US, no default, no en/US
    EXPECT_FALSE(lang.currentPack());
    // The current code belongs to a chosen pack and stays empty without one, while getLanguageCode
    // below still has an answer to give.
    EXPECT_EQ(lang.currentLanguageCode(), "");
    EXPECT_EQ(lang.string("#greeting#"), "");
    EXPECT_EQ(lang.getLanguageCode(), "en");  // falls back to the device
    // A failed choice is not saved, so a later start is not tied to a pair that has no pack.
    EXPECT_FALSE(settings().hasKey("languageCode"));
    EXPECT_TRUE(log.contains("no pack for enUS"));
}

TEST_F(LanguageTest, StringReplacesOnlyTheFirstKey) {
    Language lang("lang/lang.xml");
    // Sets the language explicitly, so that the expected English texts do not hang on the device
    // or on the default.
    lang.setLanguage("en", "US");
    struct Case {
        const char* text;
        const char* expected;
    };
    // In "3 #level#s" the name between the two marks is "level"; it becomes "Level" and the text
    // on both sides is kept, giving "3 Levels". Only the first pair of marks is looked at, so in
    // "#greeting# and #level#" the second key stays as written, and a text with one mark among
    // other characters has no key.
    const Case cases[] = {
        {"", ""},
        {"plain words", "plain words"},
        {"100# sure", "100# sure"},                 // a single "#" among other characters
        {"#greeting#", "Hello"},
        {"#missing#", "#missing#"},                 // missing translations show
        {"#", "empty name"},                        // a lone "#" is the key with an empty name
        {"##", "empty name"},
        {"3 #level#s", "3 Levels"},
        {"#level# 4", "Level 4"},
        {"#greeting# and #level#", "Hello and #level#"},
        {"say #missing# now", "say #missing# now"},
        {"a#b", "a#b"},
        {"#NONE_OF_THE_ABOVE#", "None of the above"},
        {"x #greeting#", "x Hello"},
        {"#greeting", "#greeting"},
    };
    for (const auto& c : cases) EXPECT_EQ(lang.string(c.text), c.expected) << "text: " << c.text;
}

TEST_F(LanguageTest, StringWithoutAPackEmptiesOnlyKeys) {
    engine::LogCapture log;
    Language lang("lang/no-such-catalogue.xml");
    EXPECT_EQ(lang.string("#greeting#"), "");
    EXPECT_EQ(lang.string("#"), "");
    // Only the key vanishes, so the space before it and the space after it now stand together.
    // With a pack loaded, an unknown key would show itself instead.
    EXPECT_EQ(lang.string("hello #greeting# there"), "hello  there");
    EXPECT_EQ(lang.string("plain"), "plain");
    EXPECT_EQ(lang.string("one # only"), "one # only");
}

TEST_F(LanguageTest, BrokenCataloguesAreLoggedAndLeaveItEmpty) {
    struct Case {
        const char* path;
        const char* logged;
    };
    const Case cases[] = {
        {"lang/no-such-catalogue.xml", "the file is missing or cannot be read"},
        {"lang/malformed.xml", "malformed XML"},
        {"lang/no-element.xml", "the document has no element"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Here the capture must come before the constructor, since the messages under test are
        // logged while the catalogue loads.
        engine::LogCapture log;
        Language lang(c.path);
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_TRUE(log.contains("WARNING!!! Language wasnt loaded. Cannot open laguages path ["));
        EXPECT_TRUE(log.contains(c.path));
        EXPECT_EQ(lang.getLanguagesList(), "");
        EXPECT_FALSE(lang.currentPack());
    }
}

TEST_F(LanguageTest, CatalogueWithoutLanguagesIsEmpty) {
    engine::LogCapture log;
    Language lang("lang/no-languages.xml");
    EXPECT_TRUE(log.contains("no \"languages\" element"));
    EXPECT_EQ(lang.getLanguagesList(), "");
}

TEST_F(LanguageTest, OddEntriesAreSkippedOrGetEmptyPacks) {
    engine::LogCapture log;
    Language lang("lang/odd-entries.xml");
    // "x" and the element without attributes are skipped; "de" has no country.
    EXPECT_EQ(lang.getLanguagesList(), "de,enUS,esES,nuNU,ptBR");
    EXPECT_TRUE(log.contains("element <pack> skipped"));
    // The map key is language and country joined, so without a country it is just "de" and the
    // entry remains reachable.
    EXPECT_EQ(lang.languages().at("de").countryCode, "");
    // The later enUS element replaced the one with the missing pack file.
    EXPECT_EQ(lang.languages().at("enUS").pack->at("greeting"), "Hello");
    // The pack of the replaced element was tried too, so its missing file shows in the log
    // although the final enUS entry is good.
    EXPECT_TRUE(log.contains("lang/packs/missing.plist"));
    // A malformed pack and a pack that is no dictionary are empty; the labels still count.
    EXPECT_TRUE(lang.languages().at("ptBR").pack->empty());
    EXPECT_EQ(lang.languages().at("ptBR").languageLabel, "Portugu\xc3\xaas");
    EXPECT_EQ(lang.languages().at("ptBR").countryLabel, "");
    EXPECT_TRUE(lang.languages().at("esES").pack->empty());
    EXPECT_TRUE(log.contains("lang/packs/malformed.plist"));
    // Values of other kinds are kept as text.
    const Language::Pack& numbers = *lang.languages().at("nuNU").pack;
    // The number arrives as the text "42", since a pack holds strings only.
    EXPECT_EQ(numbers.at("count"), "42");
    EXPECT_EQ(numbers.at("text"), "plain");
    // Asks only for some text, so the spelling chosen for a yes/no value is left open.
    EXPECT_FALSE(numbers.at("yes").empty());
    // With the language empty a key comes back as itself.
    lang.setLanguage("pt", "BR");
    // An empty pack is not the same as no pack: the lookup runs, misses and shows the key, whereas
    // without a pack the result would be an empty string.
    EXPECT_EQ(lang.string("#greeting#"), "#greeting#");
}

TEST_F(LanguageTest, PacksAreSharedNotCopied) {
    Language lang("lang/lang.xml");
    lang.setLanguage("pt", "BR");
    EXPECT_EQ(lang.currentPack(), lang.languages().at("ptBR").pack);
}

TEST_F(LanguageTest, TextHookRoutesSceneValuesThroughTheCatalogue) {
    // The root must change before the reload, because the shared instance reads its catalogue from
    // there; the hook then gives the Spanish texts of that instance.
    engine::FileUtils::instance().setAssetRoot(QUIZ_ASSET_DIR);
    Language::reloadInstanceForTesting();
    Language::getInstance()->setLanguage("es", "ES");
    Language::installTextHook();
    EXPECT_EQ(toolkit::applyTextHook("#level# 2"), "Nivel 2");
    EXPECT_EQ(toolkit::applyTextHook("no key"), "no key");
    // The hook is global, so it has to be taken out again or texts in later tests would be
    // translated too. The check below shows that text passes through unchanged without one.
    toolkit::setTextHook({});
    EXPECT_EQ(toolkit::applyTextHook("#level#"), "#level#");
}

// The shipped catalogue: every pack loads and holds the same keys, and the
// keys the screens ask for in code are there.
TEST_F(LanguageTest, ShippedPacksAreCompleteAndAlike) {
    engine::FileUtils::instance().setAssetRoot(QUIZ_ASSET_DIR);
    engine::LogCapture log;
    Language lang;
    EXPECT_EQ(lang.getLanguagesList(), "enUS,esES,ptBR");
    // The message after << is evaluated only when the check fails, which means there is at least
    // one line, so front() is never called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    std::set<std::string> reference;
    // The English keys are the yardstick for the loop below, which runs over enUS as well.
    for (const auto& [key, value] : *lang.languages().at("enUS").pack) reference.insert(key);
    for (const char* key : {"languageid", "level", "to unlock", "NONE_OF_THE_ABOVE"}) EXPECT_TRUE(reference.count(key)) << key;
    for (const auto& [code, info] : lang.languages()) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(info.pack);
        std::set<std::string> keys;
        for (const auto& [key, value] : *info.pack) {
            keys.insert(key);
            EXPECT_FALSE(value.empty()) << key;
            // A "#" inside a translation could be taken for a key mark if the translated text went
            // through string() again.
            EXPECT_EQ(value.find('#'), std::string::npos) << key;
        }
        // Comparing whole sets catches a key too many as well as a key too few.
        EXPECT_EQ(keys, reference);
        // Each pack names its own code, so a pack file listed under the wrong language is caught
        // here; for ptBR the value must be "ptBR".
        EXPECT_EQ(info.pack->at("languageid"), code);
        EXPECT_FALSE(info.languageLabel.empty());
        EXPECT_FALSE(info.countryLabel.empty());
    }
}

}  // namespace

// Catalogue translations: the texts of the language the game reports, the
// default ones for any other; a bad translation leaves its question out.
#include <gtest/gtest.h>

#include <vector>

#include "host/Catalogue.h"
#include "tests/host/HostFixture.h"

namespace {

using host::Catalogue;

TEST(CatalogueTranslationTest, TheBestTranslationForALanguageAndCountry) {
    // "pt" stands before "ptPT" on purpose: a search that stopped at the first entry of the right
    // language would fail the first case.
    std::vector<Catalogue::Translation> ts(3);
    ts[0].code = "pt";
    ts[1].code = "ptPT";
    ts[2].code = "esAR";
    struct Case {
        const char* language;
        const char* country;
        const char* expected;  // "" for none
    };
    // The order of preference is language with country, then language alone, then the same
    // language for another country. For "pt" and "BR" there is no "ptBR", so "pt" wins over
    // "ptPT".
    const Case cases[] = {
        {"pt", "PT", "ptPT"},  // language and country
        {"pt", "BR", "pt"},    // the language alone before another country's
        {"es", "ES", "esAR"},  // another country's of the same language
        {"de", "DE", ""},      // none: the default texts
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // pick() gives null when no entry has the language, so the code is read only after a check
        // and null is compared as an empty text.
        const Catalogue::Translation* t = Catalogue::pick(ts, c.language, c.country);
        EXPECT_EQ(t ? t->code : std::string(), c.expected) << c.language << c.country;
    }
}

TEST(CatalogueTranslationTest, TranslatedTextsFallBackToTheDefaultOnesAndFollowTheRightOption) {
    const std::string text =
        "<catalogue>\n"
        "<question id=\"1\" type=\"text\" answerType=\"select\" text=\"Capital?\" description=\"Geo\" hint1=\"h\">\n"
        "  <option>LYON</option><option right=\"true\">PARIS</option><option>NICE</option><option>LILLE</option>\n"
        "  <translation lang=\"es\" text=\"¿Capital?\">"
        "<option>LYON</option><option>PARÍS</option><option>NIZA</option><option>LILLE</option></translation>\n"
        "</question>\n"
        "<question id=\"2\" type=\"text\" text=\"Colour?\" answer=\"GREEN\">\n"
        "  <translation lang=\"ptBR\" text=\"Cor?\" answer=\"VERDE\"/>\n"
        "</question>\n"
        "</catalogue>\n";
    // The catalogue is parsed from memory; "t.xml" is only the name given to it.
    Catalogue c = Catalogue::parse(text, "t.xml");
    ASSERT_EQ(c.questions().size(), 2u);
    // The translation is for "es" without a country, so it also serves "ES". Each text it lacks is
    // taken from the question itself, one by one.
    bridge::Icon es = Catalogue::translated(c.questions()[0], "es", "ES");
    EXPECT_EQ(es.questionText, "¿Capital?");
    EXPECT_EQ(es.description, "Geo");  // not translated: the default text
    EXPECT_EQ(es.hint1, "h");
    EXPECT_EQ(es.option2, "PARÍS");
    EXPECT_EQ(es.option3, "NIZA");
    // The translation does not mark a right option. The default texts mark the second one, so the
    // second translated option becomes both rightOption and answer; the default "PARIS" would
    // match none of the options shown.
    EXPECT_EQ(es.rightOption, "PARÍS");
    EXPECT_EQ(es.answer, "PARÍS");
    bridge::Icon pt = Catalogue::translated(c.questions()[1], "pt", "BR");
    EXPECT_EQ(pt.questionText, "Cor?");
    EXPECT_EQ(pt.answer, "VERDE");
    // There is no French translation, so the question's own answer is kept.
    EXPECT_EQ(Catalogue::translated(c.questions()[1], "fr", "FR").answer, "GREEN");
}

TEST(CatalogueTranslationTest, EachBadTranslationIsLoggedWithItsLineAndLeavesTheQuestionOut) {
    struct Case {
        const char* xml;      // the question's children, from line 3 on
        const char* message;  // what the log says about line 3
    };
    // The first question has a typed answer, "OK", which is why an <option> in its translation is
    // refused. The accented answer is refused because the player would have no key to type it.
    const Case cases[] = {
        {R"(<translation lang="portuguese" text="x"/>)", "a <translation> needs lang=\"xx\" or lang=\"xxYY\""},
        {R"(<translation lang="pt" answer="CAFÉ"/>)", "answer \"CAFÉ\": the character 'É' (U+00C9) has no key"},
        {R"(<translation lang="pt"/><translation lang="pt"/>)", "a second translation for \"pt\""},
        {R"(<translation lang="es"><option>A</option></translation>)", "a typed answer's translation takes no <option>"},
        {R"(<translation lang="es"><note/></translation>)", "unexpected <note> inside a <translation>"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("<catalogue>\n<question id=\"1\" type=\"text\" text=\"q\" answer=\"OK\">\n") +
                                 c.xml + "\n</question>\n<question id=\"2\" type=\"text\" text=\"q\" answer=\"B\"/>\n</catalogue>\n";
        // A new capture for each case, made before the parse, so a message from an earlier case
        // cannot match.
        engine::LogCapture log;
        Catalogue cat = Catalogue::parse(text, "bad.xml");
        EXPECT_TRUE(log.contains(std::string("bad.xml:3: ") + c.message)) << c.xml;
        // Asserted, not just expected, because the next check reads the first element.
        ASSERT_EQ(cat.questions().size(), 1u) << c.xml;
        EXPECT_EQ(cat.questions()[0].icon.id, 2);
        ASSERT_FALSE(cat.problems().empty());
        EXPECT_EQ(cat.problems().front().rule, "C15");
    }
    // Option translations: every option, in order; none for picture options.
    const std::string options = "<option right=\"true\">A</option><option>B</option><option>C</option><option>D</option>";
    engine::LogCapture log;
    Catalogue cat = Catalogue::parse(
        "<catalogue>\n<question id=\"1\" type=\"text\" answerType=\"select\" text=\"q\">" + options +
            "\n<translation lang=\"es\"><option>X</option></translation>\n</question>\n</catalogue>\n",
        "short.xml");
    EXPECT_TRUE(cat.questions().empty());
    EXPECT_TRUE(log.contains("short.xml:3: a translation lists every option, in the same order: 4 wanted, found 1"));
}

using SubstituteHostTranslationTest = HostTest;

TEST_F(SubstituteHostTranslationTest, TheSampleGameSpeaksTheLanguageTheGameReports) {
    start(options());
    Callbacks::setLanguage("pt", "BR");  // what the language chooser does
    // Each request moves on to the next open icon although nothing is answered, so the ids run 1,
    // 101, 2. The language is looked up at each request: the changes below need no restart.
    Callbacks::Icon pt = askIcon(1);
    EXPECT_EQ(pt.id, 1);
    EXPECT_EQ(pt.questionText, "Que banda de Liverpool cantou Yesterday?");
    EXPECT_EQ(pt.description, "Música");
    EXPECT_EQ(pt.answer, "THE BEATLES");  // a name stays as it is

    Callbacks::setLanguage("es", "ES");
    Callbacks::Icon es = askIcon(1);  // the next one: the picture question
    EXPECT_EQ(es.id, 101);
    EXPECT_EQ(es.description, "En el cielo");
    EXPECT_EQ(es.answer, "SOL");

    Callbacks::setLanguage("de", "DE");  // no German texts: English
    Callbacks::Icon de = askIcon(1);
    EXPECT_EQ(de.id, 2);
    EXPECT_EQ(de.questionText, "What is the capital of France?");

    std::vector<std::string> titles;
    // The observer holds titles by reference, so it is removed before the test ends. The products
    // arrive during getAllProducts(), which is why it can be removed right after the call.
    Callbacks::getInstance()->productsObserver.add(
        1, [&](const int&, const std::string& title, const std::string& price) { titles.push_back(title + " " + price); });
    // Another country than the "BR" used above: the products are still offered with Portuguese
    // titles and prices.
    Callbacks::setLanguage("pt", "PT");
    Callbacks::getAllProducts();
    Callbacks::getInstance()->productsObserver.remove(1);
    EXPECT_EQ(titles, (std::vector<std::string>{"50 créditos US$ 0,99", "150 créditos US$ 1,99", "500 créditos US$ 4,99"}));
}

TEST_F(SubstituteHostTranslationTest, TranslationsAreReadEvenWhenTheStoredCatalogueIsUnchanged) {
    start(options());
    // The second start drops the first host and opens the same database, where the catalogue is
    // already stored. A host that read translations only when storing a changed catalogue would
    // answer in English below.
    start(options());  // a second run on the same database: the file's bytes are known
    Callbacks::setLanguage("es", "AR");
    EXPECT_EQ(askIcon(1).questionText, "¿Qué banda de Liverpool cantó Yesterday?");
}

}  // namespace

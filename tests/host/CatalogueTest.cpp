// Reading the catalogue file: bad entries are named by file and line and left
// out; the shipped sample is complete; a changed file is reloaded, progress kept.
#include <gtest/gtest.h>

#include <set>

#include "host/Catalogue.h"
#include "tests/host/HostFixture.h"

namespace {

struct BadEntry {
    const char* xml;       // one entry, put on line 3 of a catalogue
    const char* message;   // what the log must say about line 3
};

TEST(CatalogueTest, EachBadEntryIsLoggedWithFileAndLineAndLeftOut) {
    const BadEntry cases[] = {
        {R"(<question id="x" type="text" text="q" answer="A"/>)", "\"id\" must be a positive whole number"},
        {R"(<question id="1" type="text" text="q" answer="A"/>)",
         "id 1 is used twice, on lines 2 and 3: the game keeps line 2; question left out"},
        {R"(<question id="2" type="video" text="q" answer="A"/>)", "unknown question type \"video\""},
        {R"(<question id="3" type="text" answerType="draw" text="q" answer="A"/>)", "unknown answer type \"draw\""},
        {R"(<question id="4" type="text" answer="A"/>)", "a text question needs its \"text\""},
        {R"(<question id="5" type="text" text="q" answer="A=B"/>)", "answer \"A=B\": the character '=' (U+003D) has no key"},
        {R"(<question id="6" type="text" text="q" answer="ÉTÉ"/>)", "answer \"ÉTÉ\": the character 'É' (U+00C9) has no key"},
        {R"(<question id="7" type="text" text="q" answer=" - "/>)", "answer \" - \": nothing to type"},
        {R"(<question id="8" type="text" text="q" answer="ABCDEFGHIJKLMNOPQRSTUVWXYZAB"/>)", "answer \"ABCDEFGHIJKLMNOPQRSTUVWXYZAB\": 28 key characters"},
        {R"(<question id="9" type="text" answerType="select" text="q"><option right="true">A</option><option>B</option><option>C</option></question>)",
         "answer type \"select\" needs 4 options, found 3"},
        {R"(<question id="10" type="text" answerType="select" text="q"><option>A</option><option>B</option><option>C</option><option>D</option></question>)",
         "exactly one option must be right=\"true\", found 0"},
        {R"(<question id="11" type="text" answerType="select" text="q"><option right="true">A</option><option>A</option><option>C</option><option>D</option></question>)",
         "option \"A\" is listed twice"},
        {R"(<question id="12" type="image" answer="SUNSET"/>)", "missing picture \"app assets/icons/12.png\""},
        {R"(<quiz id="13"/>)", "unexpected <quiz> left out"},
    };
    for (const BadEntry& c : cases) {
        std::string text = std::string("<catalogue>\n  <question id=\"1\" type=\"text\" text=\"q\" answer=\"OK\"/>\n  ") +
                           c.xml + "\n  <question id=\"99\" type=\"text\" text=\"q\" answer=\"THE END\"/>\n</catalogue>\n";
        // A new capture for each case, made before parsing, keeps a message from one case from
        // satisfying the next.
        engine::LogCapture log;
        host::Catalogue cat = host::Catalogue::parse(text, "bad.xml", harness::gameAssetDir());
        // A bad entry does not fail the whole catalogue; ok() turns false for a file that cannot
        // be used at all.
        EXPECT_TRUE(cat.ok());
        EXPECT_TRUE(log.contains(std::string("bad.xml:3: ") + c.message)) << c.xml;
        // Must be an ASSERT, since the checks below index the second question.
        ASSERT_EQ(cat.questions().size(), 2u) << c.xml;
        EXPECT_EQ(cat.questions()[1].icon.id, 99);
        EXPECT_EQ(cat.questions()[1].line, 4);
        EXPECT_EQ(cat.skipped(), 1);
    }
}

TEST(CatalogueTest, AFileThatIsNotXmlIsRefusedWithItsLine) {
    engine::LogCapture log;
    host::Catalogue cat = host::Catalogue::parse("<catalogue>\n<question id=\"1\"\n</catalogue>", "broken.xml");
    EXPECT_FALSE(cat.ok());
    EXPECT_TRUE(log.contains("broken.xml:3: not valid XML"));
    EXPECT_FALSE(host::Catalogue::parse("<questions/>", "other.xml").ok());
    EXPECT_TRUE(log.contains("other.xml:1: the root element must be <catalogue>"));
}

TEST(CatalogueTest, TheSampleCatalogueIsCompleteAndEveryEntryIsUsable) {
    const std::string root = harness::gameAssetDir();
    engine::LogCapture log;
    host::Catalogue cat = host::Catalogue::load(root + "/catalogue/catalogue.xml", root);
    ASSERT_TRUE(cat.ok());
    // The streamed text is built only when the check fails. Here the log could still be empty, so
    // front() is guarded; in the next check a failure already means there is a line.
    EXPECT_EQ(cat.skipped(), 0) << (log.lines().empty() ? "" : log.lines().front());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    const auto& qs = cat.questions();
    ASSERT_GE(qs.size(), 90u);
    EXPECT_EQ(cat.iconsPerLevel(), 10);

    // Collected over the whole catalogue and checked after the loop, so one question of each kind
    // is enough, wherever it stands.
    std::set<std::string> answerTypes, questionTypes;
    bool star = false, digits = false, article = false, noneOfTheAbove = false;
    for (const auto& q : qs) {
        const bridge::Icon& i = q.icon;
        answerTypes.insert(i.answerType);
        questionTypes.insert(i.questionType);
        star |= i.answer.find('*') != std::string::npos;
        // Digits count only in answers the player types, not in the text of an option to pick.
        digits |= i.answerType == "write" && i.answer.find_first_of("0123456789") != std::string::npos;
        // rfind with position 0 tests the start of the answer. The space belongs to the match:
        // "THE END" counts, "THEATRE" does not.
        article |= i.answer.rfind("THE ", 0) == 0 || i.answer.rfind("LA ", 0) == 0;
        // The fifth option must also be the right one; merely offering it is not enough.
        noneOfTheAbove |= i.option5 == "NONE_OF_THE_ABOVE" && i.rightOption == "NONE_OF_THE_ABOVE";
        if (i.questionType == "audio" || i.questionType == "audioi18n") {
            // Sounds are found by question id, so audio question 12 needs "12.ogg". A missing one
            // is reported by id and the loop goes on.
            EXPECT_TRUE(std::filesystem::exists(root + "/host assets/sounds/" + std::to_string(i.id) + ".ogg")) << i.id;
        }
    }
    EXPECT_TRUE(star && digits && article && noneOfTheAbove);
    for (const char* t : {"write", "select", "selectFiveOptions", "selectFiveImages", "selectFullImage"})
        EXPECT_TRUE(answerTypes.count(t)) << t;
    for (const char* t : {"jpg", "image", "croppedImage", "selectFullImage", "text", "audio", "audioi18n"})
        EXPECT_TRUE(questionTypes.count(t)) << t;
}

using CatalogueReloadTest = HostTest;

// Three versions of the same file are used in turn: sixty good questions, the same sixty with one
// good and one bad entry added, and a broken one. The host stays the same object throughout.
TEST_F(CatalogueReloadTest, AChangedFileIsReloadedAndProgressIsKept) {
    auto o = options();
    o.cataloguePath = temp.path("cat.xml");
    const std::string head = "<catalogue>\n";
    std::string body;
    for (int id = 1; id <= 60; ++id)
        body += "<question id=\"" + std::to_string(id) + "\" type=\"text\" text=\"q\" answer=\"A" + std::to_string(id) + "\"/>\n";
    temp.write("cat.xml", head + body + "</catalogue>\n");
    start(o);
    Callbacks::Icon icon = askIcon(1);
    // Answered before the file changes, so there is progress for the reload to keep.
    Callbacks::answer("correct", icon.id, 0, icon.userCredits, false);
    EXPECT_EQ(askUser().totalIcons, 60);

    temp.write("cat.xml", head + body + "<question id=\"61\" type=\"text\" text=\"q\" answer=\"NEW\"/>\n"
                                        "<question id=\"62\" type=\"bad\"/>\n</catalogue>\n");
    // Both counts come from one request, the first after the edit: 60 + 1 questions, as the bad
    // one is left out, and still one answered.
    Callbacks::User u = askUser();
    EXPECT_EQ(u.totalIcons, 61);
    EXPECT_EQ(u.answeredTotal, 1);
    EXPECT_TRUE(h.logged("cat.xml:63: unknown question type \"bad\""));

    temp.write("cat.xml", "<catalogue><question id=\"1\"");  // broken: the stored questions stay
    EXPECT_EQ(askUser().totalIcons, 61);
}

}  // namespace

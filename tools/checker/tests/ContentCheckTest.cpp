// The content checker finds each planted fault at its file and line, under
// the rule it breaks, and passes the shipped assets.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "ContentCheck.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder, removed again after the test. The tests write their
// input there through write() and use describe() to show what the checker reported when an
// expectation fails.
class ContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Tests within one process share the path, one after the other.
        dir = fs::temp_directory_path() / ("content-check-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // `name` may hold folders, such as "my assets/TheEndScreen.xml"; they are made as needed. A
    // file of the same name is overwritten. The full path returned is also what the findings are
    // compared with.
    std::string write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        fs::create_directories(p.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the checker opens it. Binary mode writes the text byte for byte.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    // One formatted finding per line. Besides explaining failures, this text is searched directly
    // by the test of the screen code's lookups, so there the format matters too.
    static std::string describe(const checker::Findings& f) {
        std::string all;
        for (const checker::Finding& x : f.items()) all += checker::Findings::format(x) + "\n";
        return all;
    }

    fs::path dir;
};

// A catalogue of 60 good typed questions (lines 2-61) with one planted entry on line 62.
std::string catalogueWith(const std::string& planted, const std::string& root = "<catalogue>") {
    std::string text = root + "\n";
    // Sixty questions fill six levels of ten and clear the minimum of 50, so the filler itself
    // adds no C18 finding. One more good question opens level 7, as the unfinished level case
    // expects.
    for (int id = 1; id <= 60; ++id)
        text += "<question id=\"" + std::to_string(id) + "\" type=\"text\" text=\"q\" answer=\"A" + std::to_string(id) + "\"/>\n";
    return text + planted + "\n</catalogue>\n";
}

// One row of a case table, filled by position, so the order of the fields matters. `name` labels
// the case in a failure and, for scenes, also names the file written.
struct PlantedFault {
    const char* name;
    std::string text;
    int line;  // 0: the file as a whole
    const char* rule;
    const char* message;  // a fragment of the finding
};

// A finding of the fault's rule at its file and line whose message holds the fragment.
bool found(const checker::Findings& findings, const std::string& file, const PlantedFault& c) {
    // File, line, rule and fragment must all match in one and the same finding. Further findings
    // don't matter here: a planted question with id 90 may well leave level 7 unfinished besides
    // showing its own fault.
    for (const checker::Finding& f : findings.items())
        if (f.file == file && f.line == c.line && f.rule == c.rule && f.message.find(c.message) != std::string::npos)
            return true;
    return false;
}

// Runs the catalogue half of the checker alone, once for each row, and looks for the one finding
// that row describes.
TEST_F(ContentCheckTest, FindsEachPlantedCatalogueFaultAtItsLine) {
    const PlantedFault cases[] = {
        {"unclosed tag", catalogueWith("<question id=\"90\" type=\"text\" text=\"q\" answer=\"B\">\n\n\n"), 62, "C1",
         "<question> opened here is never closed"},
        {"bad limit", catalogueWith("", "<catalogue iconsPerLevel=\"ten\">"), 1, "C2", "\"iconsPerLevel\" must be"},
        {"stranger", catalogueWith("<quiz/>"), 62, "C3", "unexpected <quiz>"},
        {"misspelt attribute", catalogueWith("<question id=\"90\" type=\"text\" txet=\"q\" text=\"q\" answer=\"B\"/>"), 62,
         "C4", "unknown attribute \"txet\""},
        {"bad id", catalogueWith("<question id=\"-4\" type=\"text\" text=\"q\" answer=\"B\"/>"), 62, "C5", "\"id\" must be"},
        {"repeated id", catalogueWith("<question id=\"7\" type=\"text\" text=\"q\" answer=\"B\"/>"), 62, "C6",
         "id 7 is used twice, on lines 8 and 62: the game keeps line 8; question left out"},
        {"unknown type", catalogueWith("<question id=\"90\" type=\"video\" answer=\"B\"/>"), 62, "C7",
         "unknown question type \"video\""},
        {"unknown answer type", catalogueWith("<question id=\"90\" type=\"text\" answerType=\"draw\" text=\"q\"/>"), 62,
         "C8", "unknown answer type"},
        {"text question without text", catalogueWith("<question id=\"90\" type=\"text\" answer=\"B\"/>"), 62, "C9",
         "needs its \"text\""},
        {"accented answer", catalogueWith("<question id=\"90\" type=\"text\" text=\"q\" answer=\"CAFÉ\"/>"), 62, "C10",
         "the character 'É' (U+00C9) has no key"},
        {"answer too long", catalogueWith("<question id=\"90\" type=\"text\" text=\"q\" answer=\"ABCDEFGHIJKLMNOPQRSTUVWXYZAB\"/>"),
         62, "C10", "28 key characters, the keyboard holds 27"},
        {"no right option",
         catalogueWith("<question id=\"90\" type=\"text\" answerType=\"select\" text=\"q\"><option>A</option>"
                       "<option>B</option><option>C</option><option>D</option></question>"),
         62, "C11", "exactly one option must be right"},
        {"missing picture", catalogueWith("<question id=\"9999\" type=\"image\" answer=\"SUN\"/>"), 62, "C12",
         "missing picture \"app assets/icons/9999.png\""},
        {"missing option picture",
         catalogueWith("<question id=\"201\" type=\"text\" answerType=\"selectFiveImages\" text=\"q\"><option>SUN</option>"
                       "<option right=\"true\">MOON</option><option>STAR</option><option>HEART</option><option>KITE</option>"
                       "</question>"),
         62, "C13", "missing option image \"app assets/icons/opts/201-KITE.png\""},
        {"missing sound", catalogueWith("<question id=\"9998\" type=\"audio\" description=\"Listen\" answer=\"B\"/>"), 62,
         "C14", "sound \"host assets/sounds/9998.ogg\" missing"},
        {"bad translation", catalogueWith("<question id=\"90\" type=\"text\" text=\"q\" answer=\"B\">\n"
                                          "<translation lang=\"pt\" answer=\"AÇÃO\"/></question>"),
         63, "C15", "the character 'Ç' (U+00C7) has no key; write * for Ç"},
        {"bad product", catalogueWith("<product index=\"7\" credits=\"5\" title=\"t\" price=\"p\"/>"), 62, "C16",
         "\"index\" is 0, 1 or 2"},
        {"key without frame", catalogueWith("<question id=\"90\" type=\"text\" text=\"q\" answer=\"A;B\"/>"), 62, "C10",
         "the character ';' (U+003B) has no key"},
        {"unfinished level", catalogueWith("<question id=\"90\" type=\"text\" text=\"q\" answer=\"B\"/>"), 0, "C18",
         "level 7 has 1 of its 10 questions and can never be completed"},
        {"too few questions", "<catalogue>\n<question id=\"1\" type=\"text\" text=\"q\" answer=\"A\"/>\n</catalogue>\n", 0,
         "C18", "1 usable questions: the game needs at least 50"},
        {"picture question text", catalogueWith("<question id=\"101\" type=\"image\" text=\"Look\" answer=\"SUN\"/>"), 62,
         "C9", "\"text\" is not shown with a picture"},
    };
    // A new ContentCheck for each row keeps findings from carrying over, while catalogue.xml is
    // overwritten each time.
    for (const PlantedFault& c : cases) {
        SCOPED_TRACE(c.name);
        checker::ContentCheck check;
        // The shipped assets stand behind the planted catalogue, so a picture or sound is reported
        // missing because of the id chosen for it, such as 9999, and not because the folder is
        // bare.
        check.assetRoot = QUIZ_ASSET_DIR;
        check.cataloguePath = write("catalogue.xml", c.text);
        check.checkScenes = false;
        // run() is expected to return true even though the catalogue has errors; those are in the
        // findings. A false result ends the whole test here, while a missed finding below lets the
        // remaining rows run.
        ASSERT_TRUE(check.run());
        EXPECT_TRUE(found(check.findings, check.cataloguePath, c)) << describe(check.findings);
    }
}

// The scene counterpart of the catalogue test: one small scene file per row, with the catalogue
// half switched off.
TEST_F(ContentCheckTest, FindsEachPlantedSceneFaultAtItsLine) {
    auto scene = [](const std::string& body) { return "<scene>\n" + body + "\n</scene>\n"; };
    const PlantedFault cases[] = {
        {"unclosed tag", scene("<node name=\"a\">\n<sprite name=\"b\"/>\n"), 2, "S1", "<node> opened here is never closed"},
        {"unknown element", scene("<sprit name=\"a\"/>"), 2, "S2", "unknown element <sprit>; skipped (did you mean 'sprite'?)"},
        {"misspelt position", scene("<node name=\"a\"/>\n<sprite name=\"b\" positon=\"1,2\"/>"), 3, "S3",
         "unknown attribute 'positon' ignored (did you mean 'position'?)"},
        {"misspelt colour", scene("<label name=\"a\" text=\"x\" colour=\"1,2,3\"/>"), 2, "S3", "(did you mean 'color'?)"},
        {"bad value", scene("<node name=\"a\" scale=\"big\"/>"), 2, "S4", "attribute 'scale' = 'big'"},
        {"missing frame", scene("<sprite name=\"a\" image=\"common-images::nothing-here.png\"/>"), 2, "S5",
         "nothing-here.png"},
        {"missing image at a density", scene("<menuitem name=\"a\" normal=\"my assets/images/none$(res).png\"/>"), 2, "S5",
         "image \"my assets/images/none.png\" missing"},
        {"missing font", scene("<label name=\"a\" text=\"x\" bmfont=\"my assets/fonts/nofont$(res).fnt\"/>"), 2, "S6",
         "bitmap font \"my assets/fonts/nofont-lowres.fnt\" is missing"},
        {"missing sound", scene("<events>\n<event name=\"e\">\n<sound name=\"keyPres\"/>\n</event>\n</events>"), 4, "S7",
         "no sound \"keyPres.mp3\" or \"keyPres.ogg\""},
        {"missing text key", scene("<label name=\"a\" text=\"#bakc#\"/>"), 2, "S8",
         "\"#bakc#\" is missing from the language packs enUS, esES, ptBR (did you mean 'back'?)"},
    };
    for (const PlantedFault& c : cases) {
        SCOPED_TRACE(c.name);
        checker::ContentCheck check;
        // Images, fonts, sounds and language packs come from the shipped folder, although the
        // scene itself lies in the temporary one.
        check.assetRoot = QUIZ_ASSET_DIR;
        check.checkCatalogue = false;
        // The row's name becomes the file name, for example "unclosed tag.xml". The path is
        // absolute, and the findings must repeat it unchanged for found() to match.
        const std::string file = write(std::string(c.name) + ".xml", c.text);
        check.sceneFiles = {file};
        ASSERT_TRUE(check.run());
        EXPECT_TRUE(found(check.findings, file, c)) << describe(check.findings);
    }
}

// Builds an asset folder holding just the three keyboard atlases, so that a frame can be missing
// at a single density without touching the shipped files.
TEST_F(ContentCheckTest, FindsATypedKeyWithoutAFrameAtOneDensity) {
    // The keyboard atlases of the game, with the "@" frame renamed in the low density only.
    const fs::path atlases = fs::path(QUIZ_ASSET_DIR) / "app assets/images/playScreen";
    // The empty suffix is the atlas without a density in its name; all three are copied so that
    // the two intact ones can show they are not reported.
    for (const char* suffix : {"", "-midres", "-lowres"}) {
        std::ifstream in(atlases / (std::string("keyboard") + suffix + ".plist"), std::ios::binary);
        // The extra parentheses around the first iterator make this a variable; without them the
        // line would declare a function.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // 16 is the length of the text replaced: 5 for "<key>", 5 for "@.png" and 6 for "</key>".
        // If the frame is not in the atlas, find() gives npos and replace() throws, so the test
        // fails instead of running on an unchanged copy.
        if (std::string(suffix) == "-lowres") text.replace(text.find("<key>@.png</key>"), 16, "<key>at.png</key>");
        write(std::string("app assets/images/playScreen/keyboard") + suffix + ".plist", text);
    }
    checker::ContentCheck check;
    check.assetRoot = dir.string();
    // "@" is a character the keyboard can type, so this answer gets past the C10 check for unknown
    // characters and reaches the check for frames.
    check.cataloguePath = write("catalogue.xml", catalogueWith("<question id=\"90\" type=\"text\" text=\"q\" answer=\"ME@HOME\"/>"));
    check.checkScenes = false;
    ASSERT_TRUE(check.run());
    // The name and text of the row stay empty because found() does not read them.
    EXPECT_TRUE(found(check.findings, check.cataloguePath,
                      {"", "", 62, "C17",
                       "the key '@' of answer \"ME@HOME\" has no frame \"@.png\" in "
                       "\"app assets/images/playScreen/keyboard-lowres.plist\""}))
        << describe(check.findings);
    // Only that density, only that key.
    EXPECT_EQ(std::count_if(check.findings.items().begin(), check.findings.items().end(),
                            [](const checker::Finding& f) { return f.rule == "C17"; }),
              1)
        << describe(check.findings);
}

// Uses a file whose path the checker knows as one of the game's screens, so that it is compared
// with what that screen's code looks up.
TEST_F(ContentCheckTest, FindsWhatTheScreenCodeLooksUpAndTheFileLacks) {
    // The end screen's file without its back button and with a misspelt callback.
    write("my assets/TheEndScreen.xml", "<scene>\n<menu name=\"menu\">\n<menuitem name=\"bakc\" callback=\"bakc\"/>\n</menu>\n</scene>\n");
    checker::ContentCheck check;
    check.assetRoot = dir.string();
    check.checkCatalogue = false;
    // The path is relative to the asset folder here, unlike in the planted scene cases, because it
    // has to identify the screen.
    check.sceneFiles = {"my assets/TheEndScreen.xml"};
    ASSERT_TRUE(check.run());
    // The two misspellings give two separate findings, one for the node "menu/back" and one for
    // the callback "back". Neither belongs to an element in the file, so the first is expected
    // with no line number after the file name.
    const std::string all = describe(check.findings);
    EXPECT_NE(all.find("my assets/TheEndScreen.xml: error [S9]: the screen looks up the node \"menu/back\""), std::string::npos) << all;
    EXPECT_NE(all.find("[S9]: the screen handles the callback \"back\"; no item or step asks for it"), std::string::npos) << all;
}

// Runs both halves with their default settings, as the command line tool does when it gets no
// arguments.
TEST_F(ContentCheckTest, TheShippedAssetsPass) {
    checker::ContentCheck check;
    check.assetRoot = QUIZ_ASSET_DIR;
    ASSERT_TRUE(check.run());
    EXPECT_EQ(check.findings.errors(), 0) << describe(check.findings);
    // Warnings must be absent as well, which is stricter than the tool's exit status: that depends
    // on errors alone.
    EXPECT_EQ(check.findings.warnings(), 0) << describe(check.findings);
    // Guards against passing because nothing was looked at: an empty run would also have no
    // findings.
    EXPECT_GE(check.filesChecked, 15);
    // rfind() with position 0 can match at the very start only, so this tests how the summary
    // begins and leaves the number of files open.
    EXPECT_EQ(check.findings.summary(check.filesChecked).rfind("quiz check: 0 errors, 0 warnings (", 0), 0u);
}

}  // namespace

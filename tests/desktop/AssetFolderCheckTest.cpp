// The start-up check of --assets: each wrong folder is named with what is wrong.
#include "desktop/AssetFolderCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/harness/Harness.h"
#include "tests/harness/TempAssets.h"

namespace {

TEST(AssetFolderCheckTest, NamesWhatIsWrongWithTheFolder) {
    harness::TempAssets temp;
    const std::string empty = temp.path("empty");
    // The folder has to exist and hold nothing, or its row would meet the message for a missing
    // folder instead.
    std::filesystem::create_directories(empty);
    temp.write("file.txt", "not a folder");
    // Writing this file makes "partial" a folder that exists and is not empty, so only the lack of
    // the home screen is left to report.
    temp.write("partial/app assets/resources.xml", "<resources/>");
    struct Case {
        const char* what;
        std::string root;
        // Looked for as a part of the message, so a row may leave out the path, as the one for the
        // file does.
        std::string said;  // "" when the folder is fine
    };
    const Case cases[] = {
        {"a missing folder", "/nonexistent/quiz-assets", "the asset folder /nonexistent/quiz-assets does not exist"},
        {"an empty folder", empty, "the asset folder " + empty + " is empty"},
        {"a file", temp.path("file.txt"), "is not a folder"},
        {"a folder without the home screen", temp.path("partial"),
         "has no \"app assets/scenes/HomeScreen.xml\"; is it the game's assets/ folder?"},
        {"the game's assets", harness::gameAssetDir(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string problem = desktop::assetFolderProblem(c.root);
        // An empty text is found in any string, so the good folder needs its own exact comparison;
        // the search below would pass whatever was reported.
        if (c.said.empty()) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.said), std::string::npos) << problem;
        }
    }
}

}  // namespace

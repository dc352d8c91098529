// Deeply nested scene files: the build recurses once per node or action
// level, so a file nested thousands deep must be cut at the limit (logged)
// instead of running the stack out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "SceneTestScene.h"
#include "engine/actions/Action.h"
#include "toolkit/ActionBuilder.h"
#include "toolkit/SceneLoader.h"

namespace fs = std::filesystem;
using scenetest::SceneFixture;

namespace {

// `depth` nested <node name="n"> elements around `inner`.
std::string nestedNodes(int depth, const std::string& inner = "") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<node name=\"n\">";
    text += inner;
    for (int i = 0; i < depth; ++i) text += "</node>";
    return text;
}

// `depth` nested <sequence> around a delay.
std::string nestedSequences(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<sequence>";
    text += "<delay duration=\"0.1\"/>";
    for (int i = 0; i < depth; ++i) text += "</sequence>";
    return text;
}

// A named action "a" on the owner holding `depth` nested sequences.
std::string nestedActions(int depth) {
    return "<actions><action name=\"a\">" + nestedSequences(depth) + "</action></actions>";
}

// How many "n" nodes lead down from `node` along first children.
int chainLength(engine::Node* node) {
    int n = 0;
    while (node && node->childCount() > 0 && node->children().front()->name() == "n") {
        node = node->children().front().get();
        ++n;
    }
    return n;
}

struct NestingCase {
    const char* what;
    std::string body;     // inside <scene>
    const char* logged;   // fragment of a log line, "" for none expected
    int nodesKept;        // "n" nodes built down the first-child chain
    bool actionKept;      // the named action "a" exists on the owner
    bool siblingKept;     // <node name="after"/> after the nested part is built
};

class SceneNestingTest : public SceneFixture, public ::testing::WithParamInterface<NestingCase> {
protected:
    void TearDown() override {
        if (!tempDir_.empty()) fs::remove_all(tempDir_);
        SceneFixture::TearDown();
    }
    std::string write(const std::string& text) {
        tempDir_ = fs::temp_directory_path() / ("toolkit-nesting-" + std::to_string(::getpid()));
        fs::create_directories(tempDir_);
        std::ofstream(tempDir_ / "deep.xml") << text;
        return (tempDir_ / "deep.xml").string();
    }

private:
    fs::path tempDir_;
};

constexpr int kNodes = toolkit::SceneLoader::kMaxNodeDepth;
constexpr int kActions = toolkit::ActionBuilder::kMaxDepth;

const NestingCase kCases[] = {
    {"nodes at the limit", nestedNodes(kNodes) + "<node name=\"after\"/>", "", kNodes, false, true},
    {"nodes one past the limit", nestedNodes(kNodes + 1) + "<node name=\"after\"/>", "nodes nest deeper than 64",
     kNodes, false, true},
    {"nodes 20000 deep", nestedNodes(20000) + "<node name=\"after\"/>", "nodes nest deeper than 64", kNodes, false,
     true},
    {"actions in nodes 20000 deep", nestedNodes(20000, nestedActions(1)) + "<node name=\"after\"/>",
     "nodes nest deeper than 64", kNodes, false, true},
    {"actions at the limit", nestedActions(kActions - 1) + "<node name=\"after\"/>", "", 0, true, true},
    {"actions one past the limit", nestedActions(kActions) + "<node name=\"after\"/>", "actions nest deeper than 32",
     0, false, true},
    {"actions 20000 deep", nestedActions(20000) + "<node name=\"after\"/>", "actions nest deeper than 32", 0, false,
     true},
    {"events running actions 20000 deep",
     "<events><event name=\"go\"><run>" + nestedSequences(20000) + "</run></event></events><node name=\"after\"/>",
     "actions nest deeper than 32", 0, false, true},
};

TEST_P(SceneNestingTest, IsCutAtTheLimitWithALogLine) {
    const NestingCase& c = GetParam();
    const std::string path = write("<scene>" + c.body + "</scene>");
    engine::LogCapture log;
    ASSERT_TRUE(scene->loadScene(path));
    if (*c.logged) {
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
        EXPECT_TRUE(log.contains("deep.xml:1:")) << "the line names the file";
    } else {
        EXPECT_TRUE(log.lines().empty()) << c.what << ": " << (log.lines().empty() ? "" : log.lines().front());
    }
    EXPECT_EQ(chainLength(scene.get()), c.nodesKept) << c.what;
    EXPECT_EQ(scene->namedAction(scene.get(), "a") != nullptr, c.actionKept) << c.what;
    EXPECT_EQ(scene->childByName("after") != nullptr, c.siblingKept) << c.what;
    scene->runEvent("go");  // a cut <run> does nothing
}

INSTANTIATE_TEST_SUITE_P(Inputs, SceneNestingTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<NestingCase>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace

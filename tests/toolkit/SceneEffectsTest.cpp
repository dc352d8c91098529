/*
 * Checks how effect declarations in scene files are kept and handed to an optional, globally
 * installed handler. Loading records each declaration with its node, file and line and gives it to
 * the handler at once; a separate applyEffects() call then triggers the deferred step. Without a
 * handler the declarations are still kept.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SceneTestScene.h"
#include "toolkit/EffectHandler.h"

using scenetest::SceneFixture;

namespace {

// Records what the loader hands over.
class RecordingHandler : public toolkit::EffectHandler {
public:
    // The declaration's element is <effects>. Its first child is the effect, and that child's own
    // first child carries the path of the target node in "value".
    void declare(toolkit::SceneNode& scene, const toolkit::EffectDeclaration& d) override {
        declared.push_back(d.element().firstChild().name());
        // The tree is complete and attached when declarations arrive.
        targetFound = scene.childByPath(d.element().firstChild().firstChild().attribute("value").value()) != nullptr;
        nodes.push_back(d.node);
    }
    void applyDeferred(toolkit::SceneNode&) override { ++applied; }

    std::vector<std::string> declared;
    std::vector<engine::Node*> nodes;
    bool targetFound = false;
    int applied = 0;
};

class SceneEffectsTest : public SceneFixture {
protected:
    void TearDown() override {
        // The handler is global, so it is removed before the base class takes the scene down and
        // before another test runs.
        toolkit::EffectHandler::install(nullptr);
        SceneFixture::TearDown();
    }
};

TEST_F(SceneEffectsTest, DeclarationsAreKeptWithTheirNodeAndLine) {
    ASSERT_TRUE(scene->loadScene("screen.xml"));
    const auto& effects = scene->effectDeclarations();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].node, scene.get());  // declared directly under <scene>
    EXPECT_FALSE(effects[0].hold);            // the owner is not retained by itself
    EXPECT_EQ(std::string(effects[0].element().name()), "effects");
    EXPECT_EQ(std::string(effects[0].element().child("simple").attribute("autoapply").value()), "false");
    EXPECT_NE(effects[0].file.find("screen.xml"), std::string::npos);
    // This is a line of screen.xml itself, so adding or removing lines above the declaration there
    // changes the number.
    EXPECT_EQ(effects[0].line, 59);
    scene->applyEffects();  // no handler: nothing happens
}

TEST_F(SceneEffectsTest, AnInstalledHandlerGetsEachDeclarationThenTheApplyStep) {
    // The test keeps its own shared pointer so that it can read the records after installing the
    // handler.
    auto handler = std::make_shared<RecordingHandler>();
    toolkit::EffectHandler::install(handler);
    ASSERT_TRUE(scene->loadScene("screen.xml"));
    EXPECT_EQ(handler->declared, std::vector<std::string>{"simple"});
    EXPECT_TRUE(handler->targetFound);
    // Loading only declares; nothing is applied until the scene is told to.
    EXPECT_EQ(handler->applied, 0);
    scene->applyEffects();
    EXPECT_EQ(handler->applied, 1);

    // A declaration inside a detached tree holds its node.
    engine::Ptr<engine::Node> item = scene->loadNode("item.xml");
    ASSERT_TRUE(item);
    // The second load adds to the same scene's list, so the new declaration has index 1.
    ASSERT_EQ(handler->nodes.size(), 2u);
    EXPECT_EQ(handler->nodes[1], item.get());
    // A detached tree has no parent to keep it alive, so the declaration holds a counted reference
    // to its root.
    EXPECT_EQ(scene->effectDeclarations()[1].hold, item);
}

}  // namespace

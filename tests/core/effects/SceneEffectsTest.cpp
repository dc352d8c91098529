// Effects declared in scene files: built, handed to their targets, deferred,
// animated, and every mistake logged with the file and line.
#include <gtest/gtest.h>

#include <string>

#include "core/effects/EffectLabel.h"
#include "core/effects/EffectSprite.h"
#include "core/effects/LightEffect.h"
#include "core/effects/SimpleEffect.h"
#include "tests/core/effects/EffectsFixture.h"
#include "toolkit/ResolutionSuffix.h"
#include "toolkit/SceneLayer.h"
#include "toolkit/TextHook.h"

namespace effectstest {
namespace {

using engine::Ptr;
using engine::Vec2;
using engine::Vec3;

// Every test here runs the same path: load writes a scene file and has the layer parse it, node
// fetches the built targets, and the effects are then read off those targets or off the commands
// of a drawn frame. The tests share no scene, since SetUp makes a new layer each time. load has to
// come before node and applyEffects, because until then the layer has no nodes and no
// declarations.
class SceneEffectsTest : public EffectsTest {
protected:
    // The base SetUp goes first because the layer is hung under `scene`, which this class does not
    // create. A new layer per test also means that effects left waiting by one test cannot be
    // handed out in the next.
    void SetUp() override {
        EffectsTest::SetUp();
        layer = toolkit::SceneLayer::create();
        scene->addChild(layer);
    }
    // Loads a scene file with these elements into the layer.
    bool load(const std::string& body) {
        temp.write("screen.xml", "<?xml version=\"1.0\"?>\n<scene>\n" + body + "</scene>\n");
        return layer->loadScene(temp.path("screen.xml"));
    }
    // The cast yields null for a node of another type as well as for a null from childByPath.
    // Tests therefore assert the result before they dereference it.
    template <class T>
    T* node(const std::string& path) {
        return dynamic_cast<T*>(layer->childByPath(path));
    }
    std::string at(int line) const { return temp.path("screen.xml") + ":" + std::to_string(line) + ":"; }

    // Empty until SetUp runs.
    Ptr<toolkit::SceneLayer> layer;
};

TEST_F(SceneEffectsTest, NodeTypesBuildEffectNodesThatGetTheDeclaredEffects) {
    // One declaration with two targets of different types, a sprite and a label, so the same
    // effect has to work on both. The two labels differ in their font attribute: bmfont has to
    // give a bitmap font, font with fontsize a system font.
    ASSERT_TRUE(load(R"(  <effectsprite name="bar" image="my assets/images/progressBar1.png" position="240,160"/>
  <effectlabel name="title" text="HI" bmfont="my assets/fonts/courier.fnt" position="240,60"/>
  <effectlabel name="note" text="hi" font="Arial" fontsize="14"/>
  <effects>
    <simple shader="my assets/shaders/shine.frag">
      <target value="bar"/>
      <target value="title"/>
    </simple>
  </effects>
)"));
    auto* bar = node<EffectSprite>("bar");
    auto* title = node<EffectLabel>("title");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_NE(bar->texture(), nullptr);
    EXPECT_EQ(title->string(), "HI");
    EXPECT_FALSE(title->isSystemFont());
    ASSERT_NE(node<EffectLabel>("note"), nullptr);
    EXPECT_TRUE(node<EffectLabel>("note")->isSystemFont());

    ASSERT_EQ(bar->getEffects().size(), 1u);
    ASSERT_EQ(title->getEffects().size(), 1u);
    // One clone per target.
    EXPECT_NE(bar->getEffects()[0].effect, title->getEffects()[0].effect);
    // This is the clone held by bar, not the one held by title. Its program state is the key for
    // finding the draw commands below.
    auto* simple = dynamic_cast<SimpleEffect*>(bar->getEffects()[0].effect.get());
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->getShaderPath(), "my assets/shaders/shine.frag");
    // Commands are recorded while a frame is drawn, so the count needs this step first.
    h->step();
    // bar: itself + a pass; title: its page + one pass per letter.
    EXPECT_EQ(h->renderer().commandsWithProgramState(simple->getProgramState()).size(), 3u);
}

// Each declaration is its own element, wherever the file's lines break.
TEST_F(SceneEffectsTest, TwoDeclarationsOnOneLineEachReachTheirOwnTargets) {
    ASSERT_TRUE(load(R"(  <effectsprite name="bar" image="my assets/images/progressBar1.png"/>
  <effectlabel name="title" text="HI" bmfont="my assets/fonts/courier.fnt"/>
  <effects><simple shader="my assets/shaders/shine.frag"><target value="bar"/></simple></effects><effects><simple shader="my assets/shaders/shine.frag"><target value="title"/></simple></effects>
)"));
    ASSERT_NE(node<EffectSprite>("bar"), nullptr);
    ASSERT_NE(node<EffectLabel>("title"), nullptr);
    EXPECT_EQ(node<EffectSprite>("bar")->getEffects().size(), 1u);
    EXPECT_EQ(node<EffectLabel>("title")->getEffects().size(), 1u);
    EXPECT_FALSE(h->logged("cannot be read again"));
}

TEST_F(SceneEffectsTest, ALightIsSetUpFromItsAttributesAndAddedToTheDeclaringNode) {
    // The suffix and the hook are toolkit settings, not properties of the layer, and they take
    // part in resolving the normal map path. Both have to be in place before load.
    toolkit::setResolutionSuffix("-lowres");
    // Replaces one key and returns other text unchanged, so the remaining attributes of the scene
    // file come through as written.
    toolkit::setTextHook([](const std::string& text) {
        return text == "#bevel#" ? std::string("my assets/shaders/bevel") : text;
    });
    ASSERT_TRUE(load(R"(  <node name="holder">
    <effectsprite name="bar" image="my assets/images/progressBar1.png"/>
    <effects>
      <light normalmap="#bevel#" pos="10,20,30" radius="300" bright="0.4" lightcolor="255,128,0"
             ambientlightcolor="10,20,30">
        <target value="bar"/>
      </light>
    </effects>
  </node>
)"));
    auto* bar = node<EffectSprite>("holder/bar");
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->getEffects().size(), 1u);
    auto* light = dynamic_cast<LightEffect*>(bar->getEffects()[0].effect.get());
    ASSERT_NE(light, nullptr);
    // The path is put together in three steps: the hook turns "#bevel#" into "my
    // assets/shaders/bevel", the suffix adds "-lowres", and the light adds "_n.png".
    EXPECT_EQ(light->getNormalMapPath(), "my assets/shaders/bevel-lowres_n.png");
    EXPECT_NE(light->getNormalMap(), nullptr);
    // The three numbers of pos are split: 10 and 20 become the node's position, 30 the separate
    // light height.
    EXPECT_EQ(light->position(), Vec2(10, 20));
    EXPECT_FLOAT_EQ(light->getLightZ(), 30);
    EXPECT_FLOAT_EQ(light->getLightCutoffRadius(), 300);
    EXPECT_FLOAT_EQ(light->getBrightness(), 0.4f);
    EXPECT_EQ(light->getLightColor(), engine::Color3B(255, 128, 0));
    EXPECT_EQ(light->getAmbientLightColor(), engine::Color3B(10, 20, 30));
    // The declared light and the target's clone both live under the declaring node.
    engine::Node* holder = layer->childByPath("holder");
    // The parent is the node that contains <effects>, not bar, although bar is the one that holds
    // the effect.
    EXPECT_EQ(light->parent(), holder);
    int lights = 0;
    // Counts direct children of holder; the bool from the comparison adds 1 per light. One
    // declared light and one clone for the single target give 2.
    for (const auto& child : holder->children()) lights += dynamic_cast<LightEffect*>(child.get()) != nullptr;
    EXPECT_EQ(lights, 2);
}

TEST_F(SceneEffectsTest, ALightMovedByItsAnimationLightsFromWhereItIs) {
    // The action moves the light by 280 points in one second, from x = 100 to x = 380, which takes
    // it from one side of the sprite to the other.
    ASSERT_TRUE(load(R"(  <effectsprite name="bar" image="my assets/shaders/bevel_n.png" position="240,160"/>
  <actions>
    <action name="sweep"><moveby duration="1" by="280,0"/></action>
  </actions>
  <effects>
    <light normalmap="my assets/shaders/bevel" pos="100,160,50" animation="sweep">
      <target value="bar"/>
    </light>
  </effects>
)"));
    auto* bar = node<EffectSprite>("bar");
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->getEffects().size(), 1u);
    const engine::ProgramState* state = bar->getEffects()[0].effect->getProgramState();
    // Reads the light position the shader received in the last frame. recordedUniform wants a
    // command's index, so the command with the light's state is looked up by its address in that
    // frame. Call it again after each step, since it describes the latest frame; -1 means no such
    // command was found.
    auto lightX = [&]() {
        auto cmds = h->renderer().commandsWithProgramState(state);
        EXPECT_EQ(cmds.size(), 1u);
        for (size_t i = 0; i < h->lastFrame().size(); ++i)
            if (&h->lastFrame()[i] == cmds.at(0)) return recordedUniform<Vec3>(h->renderer(), i, "u_lightPos")->x;
        return -1.f;
    };
    // The sprite is 128 points wide, centred at 240: its left edge is at 176.
    h->step();  // one frame of the sweep
    // One frame is 1/60 s, so the light is at about 104.7. Measured from the sprite's left edge
    // that is about -71.3, and the negative value puts it left of the sprite.
    EXPECT_NEAR(lightX(), 100 + 280 / 60.f - 176, 0.1);  // left of the sprite
    // Together with the frame already run this is more than the action's one second, so the sweep
    // has ended at 380. 380 - 176 = 204, beyond the sprite's width of 128.
    h->advance(1.0);
    EXPECT_NEAR(lightX(), 380 - 176, 0.1);  // right of it: the light moved with its action
}

TEST_F(SceneEffectsTest, EffectsAfterAutoapplyFalseWaitForApplyEffects) {
    // The light carries no autoapply of its own. It has to wait all the same, because it follows
    // the declaration that turned autoapply off.
    ASSERT_TRUE(load(R"(  <effectsprite name="bar" image="my assets/images/progressBar1.png"/>
  <effects>
    <simple shader="my assets/shaders/shine.frag"><target value="bar"/></simple>
    <simple shader="my assets/shaders/shine.frag" autoapply="false"><target value="bar"/></simple>
    <light normalmap="my assets/shaders/bevel"><target value="bar"/></light>
  </effects>
)"));
    auto* bar = node<EffectSprite>("bar");
    ASSERT_NE(bar, nullptr);
    // Just the first of the three declarations has been handed out by the load.
    ASSERT_EQ(bar->getEffects().size(), 1u);
    EXPECT_EQ(bar->getEffects()[0].order, 0u);

    layer->applyEffects();
    const auto& entries = bar->getEffects();
    ASSERT_EQ(entries.size(), 3u);
    // The order restarts within the waiting list: the light is the third entry on bar but has
    // index 1 among those that waited.
    EXPECT_EQ(entries[2].order, 1u);  // second in the waiting list
    EXPECT_NE(dynamic_cast<LightEffect*>(entries[2].effect.get()), nullptr);

    layer->applyEffects();  // each waiting effect is handed out once
    EXPECT_EQ(bar->getEffects().size(), 3u);
}

TEST_F(SceneEffectsTest, MistakesAreLoggedWithTheirLineAndTheRestStillLoads) {
    ASSERT_TRUE(load(R"(  <effectsprite name="bar" image="my assets/images/progressBar1.png"/>
  <sprite name="plain" image="my assets/images/progressBar1.png"/>
  <effects>
    <glow><target value="bar"/></glow>
    <simple><target value="bar"/></simple>
    <simple shader="my assets/shaders/nothing.frag"><target value="bar"/></simple>
    <simple shader="my assets/shaders/shine.frag">
      <target/>
      <target value="nowhere"/>
      <target value="plain"/>
      <target value="bar"/>
    </simple>
    <light normalmap="my assets/shaders/none" pos="1,2" animation="dance"><target value="bar"/></light>
  </effects>
)"));
    struct Expected {
        int line;
        const char* fragment;
    } expected[] = {
        {6, "<glow>: unknown effect"},
        {7, "<simple>: attribute 'shader' is missing"},
        {8, "shader 'my assets/shaders/nothing.frag' cannot be read or built"},
        {10, "<target>: a target needs a node path"},
        {9, "target 'nowhere' not found"},
        {9, "target 'plain' is neither an effectsprite nor an effectlabel"},
        {15, "normal map 'my assets/shaders/none_n.png' cannot be loaded"},
        {15, "attribute 'pos' = '1,2' is not three numbers"},
        {15, "has no action 'dance'"},
    };
    for (const Expected& e : expected) {
        bool found = false;
        // Place and text have to occur in the same log line. Finding them in two different
        // messages would not show that the mistake was reported at the right spot.
        for (const std::string& line : h->logLines())
            found = found || (line.find(at(e.line)) != std::string::npos && line.find(e.fragment) != std::string::npos);
        // A non-fatal check, so one run names every message that is missing.
        EXPECT_TRUE(found) << "no log line " << at(e.line) << " ... " << e.fragment;
    }
    // The effects that could be built still reached the effect sprite: the shader
    // that failed (draws nothing), the good simple one and the light.
    auto* bar = node<EffectSprite>("bar");
    ASSERT_NE(bar, nullptr);
    // Of five declarations, <glow> and the <simple> without a shader yield nothing; the other
    // three give the 3 counted here.
    EXPECT_EQ(bar->getEffects().size(), 3u);
    // Draws a frame with the failed shader and the light without its map still attached. Nothing
    // is asserted afterwards: getting through the frame is the check.
    h->step();
}

}  // namespace
}  // namespace effectstest

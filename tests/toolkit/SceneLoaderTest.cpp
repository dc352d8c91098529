/*
 * Checks how scene XML becomes a tree of nodes: parsing, building by element type, reading
 * attributes, and handing callbacks and unknown elements to an owner. Most tests load a file
 * through the fixture's scene, which records what the loader asked it and which items were
 * pressed, and then look the nodes up by path. Files with faults are written to a temporary
 * folder, and a log capture opened before the load shows the message with its file and line. The
 * text hook and the type registry are shared beyond one test, so whatever a test puts there has to
 * be taken out again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SceneTestScene.h"
#include "engine/labels/Label.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/ScrollView.h"
#include "toolkit/NodeTypeRegistry.h"
#include "toolkit/PropertyReader.h"
#include "toolkit/SceneFile.h"
#include "toolkit/SceneLayer.h"
#include "toolkit/TextHook.h"
#include "toolkit/TextMenuItem.h"

namespace fs = std::filesystem;
using scenetest::SceneFixture;

namespace {

// Adds throwaway scene files to the shared scene fixture. The folder is made on the first write,
// so tests that use the ready-made files alone leave nothing on disk to remove.
class SceneLoaderTest : public SceneFixture {
protected:
    // The hook goes first, because a test may have installed a lambda that refers to its own local
    // variables, and those are gone by now. The base class comes last, after this fixture's own
    // cleaning.
    void TearDown() override {
        toolkit::setTextHook({});
        if (!tempDir.empty()) fs::remove_all(tempDir);
        SceneFixture::TearDown();
    }
    // Writes `text` to a fresh file and returns its absolute path.
    std::string write(const std::string& name, const std::string& text) {
        if (tempDir.empty()) {
            // The process id keeps apart test processes that run at the same time, which would
            // otherwise overwrite and delete each other's files.
            tempDir = fs::temp_directory_path() / ("toolkit-scenes-" + std::to_string(::getpid()));
            fs::create_directories(tempDir);
        }
        // The stream is a temporary, so it is closed and its text is on disk before the path is
        // returned and the loader opens it. Writing to a name already used replaces the old text,
        // which the cache tests rely on.
        std::ofstream(tempDir / name) << text;
        return (tempDir / name).string();
    }
    fs::path tempDir;
};

TEST_F(SceneLoaderTest, BuildsNamedNodesOfEveryBuiltinType) {
    // The two-argument form with an empty first part finds the same file as the one-argument form
    // that the other tests use.
    ASSERT_TRUE(scene->loadScene("", "screen.xml"));

    EXPECT_TRUE(dynamic_cast<engine::LayerColor*>(scene->childByName("bg")));
    EXPECT_TRUE(dynamic_cast<engine::Label*>(scene->childByPath("holder/title")));
    EXPECT_TRUE(scene->childByPath("holder/inner/deep"));
    EXPECT_TRUE(dynamic_cast<engine::Sprite*>(scene->childByName("star")));
    EXPECT_TRUE(dynamic_cast<engine::Menu*>(scene->childByName("menu")));
    EXPECT_TRUE(dynamic_cast<engine::MenuItemLabel*>(scene->childByPath("menu/btnText")));
    auto* shape = dynamic_cast<engine::DrawNode*>(scene->childByName("shape"));
    ASSERT_TRUE(shape);
    // The count shows that both shapes were drawn into the one node: a filled rectangle is split
    // into two triangles, and the triangle adds the third.
    EXPECT_EQ(shape->triangleCount(), 3u);  // rect: 2, triangle: 1

    // Paths: unknown parts give none; "" and ".." step as documented.
    EXPECT_EQ(scene->childByPath("holder/nothing"), nullptr);
    EXPECT_EQ(scene->childByPath("nothing/title"), nullptr);
    EXPECT_EQ(scene->childByPath(""), scene.get());
    EXPECT_EQ(scene->childByPath("holder/inner/../title"), scene->childByPath("holder/title"));
}

TEST_F(SceneLoaderTest, AppliesCommonAttributes) {
    ASSERT_TRUE(scene->loadScene("screen.xml"));
    engine::Node* holder = scene->childByName("holder");
    ASSERT_TRUE(holder);
    EXPECT_FALSE(holder->isVisible());
    EXPECT_EQ(holder->position(), engine::Vec2(100, 50));

    engine::Node* star = scene->childByName("star");
    ASSERT_TRUE(star);
    const engine::Size design = engine::Director::instance().winSize();
    // The expected position is computed from the design size and not written as numbers, because
    // the file places the star by fractions of that box.
    EXPECT_FLOAT_EQ(star->position().x, design.width * 0.5f);
    EXPECT_FLOAT_EQ(star->position().y, design.height * 0.5f);
    EXPECT_EQ(star->anchorPoint(), engine::Vec2(0, 1));
    EXPECT_FLOAT_EQ(star->scaleX(), 2);
    EXPECT_FLOAT_EQ(star->scaleY(), 2);
    EXPECT_FLOAT_EQ(star->rotation(), 90);
    EXPECT_EQ(star->opacity(), 128);
    EXPECT_EQ(star->tag(), 7);
    EXPECT_EQ(star->localZOrder(), 3);

    auto* play = dynamic_cast<engine::MenuItem*>(scene->childByPath("menu/btnPlay"));
    ASSERT_TRUE(play);
    EXPECT_EQ(play->contentSize(), engine::Size(40, 20));
    auto* text = dynamic_cast<engine::MenuItem*>(scene->childByPath("menu/btnText"));
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->isEnabled());
}

TEST_F(SceneLoaderTest, RoutesCallbackDescriptionsToTheOwner) {
    ASSERT_TRUE(scene->loadScene("screen.xml"));
    // The owner is asked for a handler while the file is being built, once for each description
    // and in file order; presses come later and are recorded separately in `pressed`.
    EXPECT_EQ(scene->asked, (std::vector<std::string>{"cb_play", "nobody", "cb_text"}));

    auto* play = dynamic_cast<engine::MenuItem*>(scene->childByPath("menu/btnPlay"));
    auto* nobody = dynamic_cast<engine::MenuItem*>(scene->childByPath("menu/btnNobody"));
    ASSERT_TRUE(play && nobody);
    play->activate();
    nobody->activate();  // an unknown description got an empty handler: nothing happens
    ASSERT_EQ(scene->pressed.size(), 1u);
    EXPECT_EQ(scene->pressed[0].first, "cb_play");
    // The handler receives the item that was pressed, so one handler can serve several items and
    // tell them apart.
    EXPECT_EQ(scene->pressed[0].second, play);
}

TEST_F(SceneLoaderTest, PassesValuesHoldingHashThroughTheTextHook) {
    std::vector<std::string> seen;
    // The lambda refers to `seen`, which lives only as long as this test; TearDown replaces the
    // hook before another test can call it.
    toolkit::setTextHook([&](const std::string& v) {
        seen.push_back(v);
        return std::string("Title!");
    });
    ASSERT_TRUE(scene->loadScene("screen.xml"));
    auto* title = dynamic_cast<engine::Label*>(scene->childByPath("holder/title"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->string(), "Title!");
    EXPECT_EQ(seen, std::vector<std::string>{"#title#"});  // values without "#" never reach the hook
}

TEST_F(SceneLoaderTest, HandsUnknownElementsToTheOwner) {
    engine::LogCapture log;
    const std::string path = write("custom.xml",
                                   "<scene>\n<params><p name=\"itemH\" value=\"40\"/></params>\n"
                                   "<gadget/>\n<gadget/>\n</scene>\n");
    ASSERT_TRUE(scene->loadScene(path));
    // The owner is offered every unknown element, the second gadget included, even though the log
    // mentions gadgets once. It took the params element, whose inner pair is checked next, and
    // left the gadgets unhandled.
    EXPECT_EQ(scene->custom, (std::vector<std::string>{"params", "gadget", "gadget"}));
    EXPECT_EQ(scene->params, (std::vector<std::pair<std::string, std::string>>{{"itemH", "40"}}));
    // An element nobody handles is reported once per file, with its line.
    EXPECT_TRUE(log.contains(path + ":3: unknown element <gadget>"));
    // Counts lines and not just presence, since a list with many copies of one unknown element
    // would otherwise fill the log.
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& l) { return l.find("<gadget>") != std::string::npos; }),
              1);
}

// A file that fails to parse must leave the scene as it was, with no half-built nodes. Each case
// also pins the first line logged, because the line number in it is what leads a writer to the
// mistake.
TEST_F(SceneLoaderTest, BadFilesAreLoggedWithFileAndLineAndAddNothing) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;  // after "path"
    };
    const Case cases[] = {
        {"unclosed.xml", "<scene>\n<node name=\"a\">\n</scene>\n",
         ":2: malformed XML: <node> opened here is never closed (</scene> on line 3 ends its parent)"},
        {"root.xml", "<screen>\n</screen>\n", ":1: root element is <screen>, expected <scene>"},
        {"empty.xml", "", ":1: malformed XML: No document element"},
        {"garbage.xml", "\x01\x02 not xml", ":1: malformed XML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the first line it holds belongs to this file and not to
        // the one before.
        engine::LogCapture log;
        const std::string path = write(c.name, c.text);
        EXPECT_FALSE(scene->loadScene(path));
        EXPECT_EQ(scene->childCount(), 0u);
        // The conditional yields a string of its own, which the reference keeps alive to the end
        // of the loop body. An empty log thus gives an empty string and a failed expectation,
        // where front() on an empty list would be undefined.
        const std::string& line = log.lines().empty() ? std::string() : log.lines().front();
        EXPECT_NE(line.find(path + c.expected), std::string::npos) << line;
    }
    engine::LogCapture log;
    EXPECT_FALSE(scene->loadScene("no/such/file.xml"));
    EXPECT_TRUE(log.contains("no/such/file.xml: cannot read scene file"));
}

// One bad value costs only its own attribute: the load succeeds, both nodes exist, and each fault
// is logged with the line of its element. "12" fails as a position because it holds one number
// instead of two, and "9x" fails as a tag although it starts with a digit.
TEST_F(SceneLoaderTest, BadAttributeValuesAreLoggedAndGiveTheDefault) {
    engine::LogCapture log;
    const std::string path = write("values.xml",
                                   "<scene>\n"
                                   "<node name=\"a\" position=\"12\" scale=\"big\" visible=\"perhaps\"/>\n"
                                   "<node name=\"b\" opacity=\"300\" tag=\"9x\" position=\"moon:1x1\"/>\n"
                                   "</scene>\n");
    ASSERT_TRUE(scene->loadScene(path));
    engine::Node* a = scene->childByName("a");
    engine::Node* b = scene->childByName("b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->position(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(a->scale(), 1);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(b->opacity(), 255);
    EXPECT_EQ(b->tag(), engine::Node::kInvalidTag);
    for (const char* fragment : {":2: <node>: attribute 'position' = '12'", ":2: <node>: attribute 'scale' = 'big'",
                                 ":2: <node>: attribute 'visible' = 'perhaps'", ":3: <node>: opacity 300",
                                 ":3: <node>: attribute 'tag' = '9x'", ":3: <node>: attribute 'position' = 'moon:1x1'"})
        EXPECT_TRUE(log.contains(path + fragment)) << fragment;
}

// The check covers elements nested in a draw node and in events as well as the nodes themselves.
// The misspelt position is left out and not corrected to the suggested name, so the sprite stays
// at the origin.
TEST_F(SceneLoaderTest, UnknownAttributesAreLoggedWithTheNearestKnownName) {
    engine::LogCapture log;
    const std::string path = write("misspelt.xml",
                                   "<scene>\n"
                                   "<sprite name=\"a\" positon=\"10,20\" colour=\"1,2,3\"/>\n"
                                   "<label name=\"b\" text=\"hi\" fontsise=\"9\" zebra=\"1\"/>\n"
                                   "<drawnode name=\"c\"><rect form=\"0,0\" to=\"1,1\"/></drawnode>\n"
                                   "<events><event name=\"e\"><show node=\"a\" dealy=\"1\"/></event></events>\n"
                                   "<sprit name=\"d\"/>\n"
                                   "</scene>\n");
    ASSERT_TRUE(scene->loadScene(path));
    // The element is still built; only the unknown attribute is left out.
    ASSERT_NE(scene->childByName("a"), nullptr);
    EXPECT_EQ(scene->childByName("a")->position(), engine::Vec2(0, 0));
    for (const char* fragment :
         {":2: <sprite>: unknown attribute 'positon' ignored (did you mean 'position'?)",
          ":2: <sprite>: unknown attribute 'colour' ignored (did you mean 'color'?)",
          ":3: <label>: unknown attribute 'fontsise' ignored (did you mean 'fontsize'?)",
          ":4: <rect>: unknown attribute 'form' ignored (did you mean 'from'?)",
          ":5: <show>: unknown attribute 'dealy' ignored (did you mean 'delay'?)",
          ":6: unknown element <sprit>; skipped (did you mean 'sprite'?)"})
        EXPECT_TRUE(log.contains(path + fragment)) << fragment;
    // Nothing near "zebra": no guess.
    EXPECT_TRUE(log.contains(path + ":3: <label>: unknown attribute 'zebra' ignored"));
    // The message for "zebra" is the same up to this point whether or not a suggestion follows, so
    // the absence of one needs its own check.
    EXPECT_FALSE(log.contains("'zebra' ignored (did you mean"));
}

TEST_F(SceneLoaderTest, AFileBuiltAgainIsNotCheckedAgainstTheSchemaAgain) {
    engine::LogCapture log;
    const std::string path = write("item-misspelt.xml", "<scene>\n<sprite name=\"a\" positon=\"1,2\"/>\n</scene>\n");
    // loadNode leaves the scene empty and can be repeated freely, which makes it the short way to
    // build one file several times.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(scene->loadNode(path));  // a list of three items from one file
    size_t told = 0;
    // The comparison adds 1 for a matching line and 0 for any other, so `told` is the number of
    // warnings.
    for (const std::string& line : log.lines()) told += line.find("unknown attribute 'positon'") != std::string::npos;
    EXPECT_EQ(told, 1u) << "told once per parse of the file, not once per item";
}

// The check follows the text and not the parse: clearing the cache forces a new parse but gives no
// second warning, while a new text under the same path does. The count therefore goes 1, 1, 2.
TEST_F(SceneLoaderTest, AFileParsedAgainIsCheckedAgainOnlyWhenItsTextChanged) {
    engine::LogCapture log;
    // Holds the log by reference, so each call counts again over everything captured so far and
    // the totals only grow.
    const auto told = [&log] {
        size_t n = 0;
        for (const std::string& line : log.lines()) n += line.find("unknown attribute 'positon'") != std::string::npos;
        return n;
    };
    const std::string path =
        write("reparsed-misspelt.xml", "<scene>\n<sprite name=\"a\" positon=\"1,2\"/>\n</scene>\n");
    ASSERT_TRUE(scene->loadNode(path));
    toolkit::SceneFile::clearCache();  // parsed again from the same text
    ASSERT_TRUE(scene->loadNode(path));
    EXPECT_EQ(told(), 1u);
    write("reparsed-misspelt.xml", "<scene>\n<sprite name=\"b\" positon=\"3,4\"/>\n</scene>\n");
    ASSERT_TRUE(scene->loadNode(path));
    EXPECT_EQ(told(), 2u) << "a changed file is checked again";
}

TEST_F(SceneLoaderTest, LoadNodeGivesADetachedTree) {
    // The result is an owning pointer, which matters here because no parent holds the node.
    engine::Ptr<engine::Node> item = scene->loadNode("item.xml");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->parent(), nullptr);
    EXPECT_EQ(item->name(), "item");
    EXPECT_TRUE(dynamic_cast<engine::MenuItem*>(item.get()));
    EXPECT_TRUE(item->childByName("title"));
    // Loading a node uses the scene as owner for callbacks without adding anything to it; the
    // caller decides where the tree goes.
    EXPECT_EQ(scene->childCount(), 0u);

    // Several top-level nodes come in one plain holder; none is an error.
    auto many = scene->loadNode(write("many.xml", "<scene><node name=\"a\"/><node name=\"b\"/></scene>"));
    ASSERT_TRUE(many);
    EXPECT_TRUE(many->childByName("a") && many->childByName("b"));
    engine::LogCapture log;
    // An events element is valid in a scene file but makes no node, so there is nothing to return:
    // the result is null and the log says why.
    EXPECT_FALSE(scene->loadNode(write("none.xml", "<scene><events/></scene>")));
    EXPECT_TRUE(log.contains("the file builds no node"));
}

TEST_F(SceneLoaderTest, ListItemsReachTheCurrentOwnersCallbacks) {
    // The list item loads its own file, but while the scene is the current
    // owner the item's callback descriptions reach the scene.
    auto itemLayer = toolkit::SceneLayer::create();
    ASSERT_TRUE(itemLayer);
    // From here until endOwnerPeriod the scene takes the place of the loading layer as owner. The
    // two calls must be paired, or later loads would go on reporting to this scene.
    scene->beginOwnerPeriod();
    engine::Ptr<engine::Node> item = itemLayer->loadNode("item.xml");
    scene->endOwnerPeriod();
    EXPECT_EQ(toolkit::SceneNode::currentOwner(), nullptr);
    ASSERT_TRUE(item);
    // The period is already over, yet the press still reaches the scene: the handler was bound
    // when the item was built, not looked up at the press.
    dynamic_cast<engine::MenuItem*>(item.get())->activate();
    ASSERT_EQ(scene->pressed.size(), 1u);
    EXPECT_EQ(scene->pressed[0].first, "cb_item");
    // Its effect declaration went to the scene too.
    ASSERT_EQ(scene->effectDeclarations().size(), 1u);
    // The declaration points at the very node the item layer built, so the scene can run an effect
    // on a node it did not load itself.
    EXPECT_EQ(scene->effectDeclarations()[0].node, item.get());

    // Outside the period the loading node is asked.
    scene->pressed.clear();
    auto alone = scene->loadNode("item.xml");
    ASSERT_TRUE(alone);
    EXPECT_EQ(scene->asked.back(), "cb_item");
}

TEST_F(SceneLoaderTest, IncludesBuildAnotherFileInPlace) {
    ASSERT_TRUE(scene->loadScene("with-include.xml"));
    // The included file's nodes hang below the place of the include, so they are reached by one
    // path through both files.
    EXPECT_TRUE(scene->childByPath("holder/popup/menu/close"));
    // A callback named in the included file is asked of the same owner as those of the including
    // file.
    EXPECT_EQ(scene->asked, std::vector<std::string>{"cb_close"});

    engine::LogCapture log;
    // The load as a whole succeeds: only the include that goes too deep is dropped, with a
    // message.
    ASSERT_TRUE(scene->loadScene("self-include.xml"));  // refused at the depth limit, no hang
    EXPECT_TRUE(log.contains("includes nest deeper than"));
}

TEST_F(SceneLoaderTest, RegisteredTypesBuildTheirNodes) {
    auto& registry = toolkit::NodeTypeRegistry::instance();
    for (const char* type : {"node", "layer", "layercolor", "sprite", "label", "menu", "menuitem", "scrollview", "drawnode"})
        EXPECT_TRUE(registry.has(type)) << type;

    // A builder reads its own attributes from the element and returns the node; the loader still
    // applies the common ones, which is why the gauge can be found by its name. The level is
    // stored as the width only so that the test can read it back.
    registry.registerType("gauge", [](toolkit::NodeBuild& b) -> engine::Ptr<engine::Node> {
        auto n = engine::Node::create();
        n->setContentSize({b.props.number("level", 0), 1});
        return n;
    });
    ASSERT_TRUE(scene->loadScene(write("gauge.xml", "<scene><gauge name=\"g\" level=\"7\"/></scene>")));
    ASSERT_TRUE(scene->childByName("g"));
    EXPECT_FLOAT_EQ(scene->childByName("g")->contentSize().width, 7);

    // A builder may return null to say it could not build. The loader then logs the element and
    // skips it, and the rest of the file still loads.
    registry.registerType("broken", [](toolkit::NodeBuild&) { return engine::Ptr<engine::Node>(); });
    engine::LogCapture log;
    const std::string path = write("broken.xml", "<scene>\n<broken name=\"x\"><node name=\"y\"/></broken>\n</scene>");
    ASSERT_TRUE(scene->loadScene(path));
    EXPECT_EQ(scene->childByName("x"), nullptr);
    EXPECT_TRUE(log.contains(path + ":2: <broken>: could not be built; skipped"));
    // The registry is one instance for the whole process, so types left in it would be known to
    // every test that runs after this one.
    registry.unregisterType("gauge");
    registry.unregisterType("broken");
    EXPECT_FALSE(registry.has("gauge"));
}

// A sprite without its image stays in the tree with its name and children, so code that looks up
// "s" or "s/c" keeps working and only the picture is absent.
TEST_F(SceneLoaderTest, MissingImagesKeepAnEmptyNamedSprite) {
    engine::LogCapture log;
    const std::string path =
        write("images.xml", "<scene>\n<sprite name=\"s\" image=\"nowhere::x.png\"><node name=\"c\"/></sprite>\n</scene>");
    ASSERT_TRUE(scene->loadScene(path));
    EXPECT_TRUE(scene->childByPath("s/c"));
    EXPECT_TRUE(log.contains(path + ":2: <sprite>: image 'nowhere::x.png' not found"));
}

TEST_F(SceneLoaderTest, AnOwnerThatIsNoNodeRefusesToLoad) {
    // Derives from the loading half alone and from no engine node, so there is nothing the loaded
    // nodes could be added to.
    struct Bare : toolkit::SceneNode {};
    Bare bare;
    engine::LogCapture log;
    // Both loads below are refused for the same reason, with false from one and null from the
    // other, and without a crash.
    EXPECT_FALSE(bare.initSceneNode());
    EXPECT_FALSE(bare.loadScene("screen.xml"));
    EXPECT_FALSE(bare.loadNode("item.xml"));
}

}  // namespace

namespace {

// Here the window is 200 x 100 and the content 200 x 400, so the content can move by 300
// vertically. A child must be in the inner container to move with it; one added to the view itself
// would stay still.
TEST_F(SceneLoaderTest, ScrollViewChildrenGoIntoTheInnerContainer) {
    const std::string path = write("scroll.xml",
                                   "<scene><scrollview name=\"scroll\" size=\"200,100\" inner=\"200,400\" bounce=\"true\">"
                                   "<node name=\"row\"/></scrollview></scene>");
    ASSERT_TRUE(scene->loadScene(path));
    auto* view = dynamic_cast<engine::ScrollView*>(scene->childByName("scroll"));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->contentSize(), engine::Size(200, 100));
    EXPECT_EQ(view->innerContainerSize(), engine::Size(200, 400));
    EXPECT_TRUE(view->isBounceEnabled());
    EXPECT_TRUE(view->innerContainer()->childByName("row"));
}

}  // namespace

namespace {

// The two items differ in kind of fault: the first names an image that cannot be found and is
// still built with its text and callback, while the second has no "normal" attribute at all and is
// left out.
TEST_F(SceneLoaderTest, TextMenuItemsCarryImagesTextAndCallback) {
    engine::LogCapture log;
    const std::string path = write("options.xml",
                                   "<scene><menu name=\"menu\">\n"
                                   "<textmenuitem name=\"option1\" normal=\"nowhere::opt.png\" text=\"Paris\" font=\"Arial\""
                                   " fontsize=\"14\" callback=\"cb_option1\"/>\n"
                                   "<textmenuitem name=\"bad\"/>\n"
                                   "</menu></scene>");
    ASSERT_TRUE(scene->loadScene(path));
    auto* item = dynamic_cast<toolkit::TextMenuItem*>(scene->childByPath("menu/option1"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), "Paris");
    item->activate();
    ASSERT_EQ(scene->pressed.size(), 1u);
    EXPECT_EQ(scene->pressed[0].first, "cb_option1");
    EXPECT_EQ(scene->childByPath("menu/bad"), nullptr);
    EXPECT_TRUE(log.contains(path + ":3: <textmenuitem>: textmenuitem needs a 'normal' image"));
}

// "color" tints the item with its images (a dark tint would darken a light button); "textcolor" colours the text only.
TEST_F(SceneLoaderTest, TextMenuItemTextColourIsItsOwn) {
    const std::string path = write("ink.xml",
                                   "<scene><menu name=\"menu\">\n"
                                   "<textmenuitem name=\"dark\" normal=\"nowhere::opt.png\" text=\"Paris\""
                                   " textcolor=\"27,42,73\"/>\n"
                                   "</menu></scene>");
    ASSERT_TRUE(scene->loadScene(path));
    auto* item = dynamic_cast<toolkit::TextMenuItem*>(scene->childByPath("menu/dark"));
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->label());
    // The label takes the dark colour while the item itself stays white, the tint that leaves its
    // images as they are.
    EXPECT_EQ(item->label()->color(), (engine::Color3B{27, 42, 73}));
    EXPECT_EQ(item->color(), engine::Color3B::white());
}

}  // namespace

namespace {

// A point is written as a fraction of the width, an "x", a fraction of the height, and an optional
// offset. With a design 320 high, "0x1+44,-28" gives x = 0 + 44 = 44 and y = 320 - 28 = 292. An
// exponent is allowed, so "1e0x0" is the full width and no height.
TEST_F(SceneLoaderTest, PointsInFractionsOfABoxAreDecimalOnly) {
    engine::LogCapture log;
    const std::string path = write("points.xml",
                                   "<scene>\n"
                                   "<node name=\"a\" position=\"design:0x1+44,-28\"/>\n"
                                   "<node name=\"b\" position=\"design:0.5x0.25\"/>\n"
                                   "<node name=\"c\" position=\"design:1e0x0\"/>\n"
                                   "<node name=\"bad\" position=\"design:0x\"/>\n"
                                   "</scene>");
    ASSERT_TRUE(scene->loadScene(path));
    const engine::Size design = engine::Director::instance().winSize();
    EXPECT_EQ(scene->childByName("a")->position(), engine::Vec2(44, design.height - 28))
        << "\"0x1\" is zero times x, one times y - never a hexadecimal number";
    EXPECT_EQ(scene->childByName("b")->position(), engine::Vec2(design.width * 0.5f, design.height * 0.25f));
    EXPECT_EQ(scene->childByName("c")->position(), engine::Vec2(design.width, 0));
    EXPECT_EQ(scene->childByName("bad")->position(), engine::Vec2(0, 0));
    EXPECT_TRUE(log.contains(path + ":5:"));
}

TEST_F(SceneLoaderTest, NumbersAreDecimalAndWithinTheRangeOfFloats) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // The limits are those of a normal float, about 1.2e-38 to 3.4e38: 1e39 is too large, and
    // 1e-39 and 1e-50 are too small and are refused instead of becoming zero. A zero written as
    // such, like "0.000", is fine. Spaces around a number are accepted, a comma or a second sign
    // is not.
    const Case cases[] = {
        {"1.5", true, 1.5f},   {" +2 ", true, 2},      {"-0", true, 0},       {".5", true, 0.5f},
        {"5.", true, 5},       {"2e3", true, 2000},    {"1e-30", true, 1e-30f}, {"0.000", true, 0},
        {"1e39", false, 0},    {"1e-39", false, 0},    {"1e-50", false, 0},   {"0x1", false, 0},
        {"inf", false, 0},     {"nan", false, 0},      {".", false, 0},       {"1,5", false, 0},
        {"", false, 0},        {"+-1", false, 0},
    };
    for (const Case& c : cases) {
        // A start value that no case expects: finding -7 afterwards shows that a refused text
        // leaves the output untouched, so a caller can put its default there first.
        float out = -7;
        EXPECT_EQ(toolkit::PropertyReader::parseFloat(c.text, out), c.ok) << c.text;
        EXPECT_FLOAT_EQ(out, c.ok ? c.value : -7) << c.text;
    }
}

// Forty attributes and one repeated name test the lookup on a large element. "a" and "a40" must
// not be found, though the first is the beginning of every name present and the second is just
// past the last.
TEST_F(SceneLoaderTest, AttributesAreFoundByNameHoweverManyAnElementHas) {
    std::string element = "<node";
    for (int i = 0; i < 40; ++i) element += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    element += " a3=\"again\"/>";  // a repeated name: the first counts
    auto file = toolkit::SceneFile::open(write("many.xml", "<scene>" + element + "</scene>"));
    ASSERT_TRUE(file);
    // The reader is given both the element and the file it belongs to; `file` keeps the compiled
    // file alive while the reader is in use.
    toolkit::PropertyReader props(file->root().firstChild(), *file);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(props.integer(("a" + std::to_string(i)).c_str(), -1), i) << i;
    EXPECT_EQ(props.text("a3"), "3");
    EXPECT_FALSE(props.has("a40"));
    EXPECT_FALSE(props.has("a"));
    EXPECT_EQ(props.text("b", "none"), "none");
}

}  // namespace

namespace {

TEST_F(SceneLoaderTest, ACompiledFileIsKeptWhileItsTextIsUnchanged) {
    const std::string path = write("kept.xml", "<scene>\n<node name=\"a\"/>\n</scene>\n");
    auto first = toolkit::SceneFile::open(path);
    ASSERT_TRUE(first);
    // Marks the first compiled file so that the unset mark on the second one, below, proves that
    // it is a new object and not the old one reused.
    first->markSchemaChecked();
    EXPECT_EQ(toolkit::SceneFile::open(path), first);  // the same text: the same compiled file

    write("kept.xml", "<scene>\n\n<node name=\"b\"/>\n</scene>\n");
    auto second = toolkit::SceneFile::open(path);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->schemaChecked());  // a new text is checked again
    EXPECT_STREQ(second->root().firstChild().attribute("name").value(), "b");
    EXPECT_EQ(second->root().firstChild().line(), 3);
    EXPECT_STREQ(first->root().firstChild().attribute("name").value(), "a");  // held copies stay whole

    engine::LogCapture log;
    write("kept.xml", "<scene>\n<node>\n</scene>\n");
    // The good version compiled earlier is not handed out in place of the broken text: open()
    // gives null and logs the fault.
    EXPECT_FALSE(toolkit::SceneFile::open(path));
    EXPECT_TRUE(log.contains(path + ":2: malformed XML: <node> opened here is never closed"));
}

}  // namespace

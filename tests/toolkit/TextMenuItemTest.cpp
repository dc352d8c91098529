/*
 * Checks a menu item that shows a text over its state images, from creation through relabelling to
 * a tap. The fixture writes two atlases with frames of different sizes and loads them into the
 * shared image manager, so a test can name a frame and tell by size which image an item took.
 * Items are made either from ready sprites and a label or from names, and failures are looked for
 * in the harness log as well as in the result. The tap test alone runs a scene.
 */
#include "toolkit/TextMenuItem.h"

#include <gtest/gtest.h>

#include "engine/ui/Menu.h"
#include "tests/harness/Harness.h"
#include "tests/harness/TempAssets.h"
#include "toolkit/ImageManager.h"

namespace {

using engine::Ptr;

class TextMenuItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.writeSquareAtlas("small", "button.png", 40);
        assets.writeSquareAtlas("large", "wide.png", 80);
        // The second argument, not the file name, is the prefix in frame names: small.plist gives
        // "buttons::button.png". A failed assert here keeps the test body from running without its
        // images.
        ASSERT_TRUE(images().loadAtlas(assets.path("small.plist"), "buttons"));
        ASSERT_TRUE(images().loadAtlas(assets.path("large.plist"), "large"));
    }
    static toolkit::ImageManager& images() { return toolkit::ImageManager::instance(); }
    static Ptr<engine::Label> label(const std::string& text) {
        return engine::Label::createWithSystemFont(text, "DejaVu Sans", 12);
    }
    static engine::Vec2 centre(const engine::Node* n) {
        return engine::Vec2(n->contentSize().width / 2, n->contentSize().height / 2);
    }

    // Must stay declared before h, whose initializer reads assets.root(); members are built in
    // declaration order and destroyed in reverse.
    harness::TempAssets assets;
    harness::Harness h{harness::Options{.assetRoot = assets.root().string()}};
};

TEST_F(TextMenuItemTest, LabelSitsCentredAboveTheStateImages) {
    Ptr<toolkit::TextMenuItem> item =
        toolkit::TextMenuItem::create(images().frameSprite("buttons::button.png"), images().frameSprite("buttons::button.png"),
                                      nullptr, label("Play"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->contentSize(), engine::Size(40, 40));
    ASSERT_TRUE(item->label());
    EXPECT_EQ(item->text(), "Play");
    EXPECT_EQ(item->label()->position(), engine::Vec2(20, 20));
    EXPECT_EQ(item->label()->anchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_GT(item->label()->localZOrder(), item->normalImage()->localZOrder());

    // The offset is added to the centre: y goes from 20 to 20 - 3 = 17, x stays 20.
    item->setLabelOffset(engine::Vec2(0, -3));
    EXPECT_EQ(item->label()->position(), engine::Vec2(20, 17));
}

TEST_F(TextMenuItemTest, SetNormalImageResizesAndRecentres) {
    Ptr<toolkit::TextMenuItem> item = toolkit::TextMenuItem::create("buttons::button.png", "", "", "1", "", 0);
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->setNormalImage("large::wide.png"));
    EXPECT_EQ(item->contentSize(), engine::Size(80, 80));
    // The label began at (20, 20) on the 40-unit image, so this holds only if the swap moved it to
    // (40, 40).
    EXPECT_EQ(item->label()->position(), centre(item.get()));
    EXPECT_EQ(item->normalImage()->contentSize(), engine::Size(80, 80));

    // A name that makes no image leaves the item as it was.
    EXPECT_FALSE(item->setNormalImage("large::missing.png"));
    EXPECT_TRUE(h.logged("cannot make the normal image 'large::missing.png'"));
    EXPECT_EQ(item->contentSize(), engine::Size(80, 80));
}

TEST_F(TextMenuItemTest, SetTextChangesOrCreatesTheLabel) {
    Ptr<toolkit::TextMenuItem> item =
        toolkit::TextMenuItem::create(images().frameSprite("buttons::button.png"), nullptr, nullptr, nullptr);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->label(), nullptr);
    EXPECT_EQ(item->text(), "");

    item->setText("Level 3");
    ASSERT_TRUE(item->label());
    EXPECT_EQ(item->text(), "Level 3");
    EXPECT_EQ(item->label()->systemFontName(), toolkit::TextMenuItem::kDefaultFont);
    EXPECT_EQ(item->label()->position(), engine::Vec2(20, 20));

    // Kept only to compare identity: a second setText must reuse the label, so pointers to it stay
    // valid.
    engine::Label* first = item->label();
    item->setText("Level 4");
    EXPECT_EQ(item->label(), first);
    EXPECT_EQ(item->text(), "Level 4");
}

TEST_F(TextMenuItemTest, BadInputGivesNoItem) {
    struct Case {
        const char* what;
        // A factory rather than an item, so creation runs inside the loop, after the log is
        // cleared.
        std::function<Ptr<toolkit::TextMenuItem>()> make;
        const char* logLine;
    };
    const Case cases[] = {
        {"no normal image", [] { return toolkit::TextMenuItem::create(nullptr, nullptr, nullptr, label("x")); },
         "TextMenuItem: no normal image"},
        {"unknown frame", [] { return toolkit::TextMenuItem::create("buttons::none.png", "", "", "x", "", 0); },
         "cannot make the normal image 'buttons::none.png'"},
        {"unknown bitmap font",
         [] { return toolkit::TextMenuItem::create("buttons::button.png", "", "", "x", "fonts/none.fnt", 0); },
         "cannot use the font 'fonts/none.fnt'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a line logged by an earlier case could satisfy the check below.
        h.clearLog();
        EXPECT_FALSE(c.make());
        EXPECT_TRUE(h.logged(c.logLine));
    }
}

TEST_F(TextMenuItemTest, TappedInAMenuCallsBackUnlessDisabled) {
    // Declared before the item because the callback holds a reference to it.
    int presses = 0;
    Ptr<toolkit::TextMenuItem> item = toolkit::TextMenuItem::create(
        "buttons::button.png", "", "", "Go", "", 0, [&presses](engine::Ref*) { ++presses; });
    ASSERT_TRUE(item);
    // This name and the menu's form the path given to tap.
    item->setName("option1");
    item->setPosition(100, 100);
    Ptr<engine::Scene> scene = engine::Scene::create();
    Ptr<engine::Menu> menu = engine::Menu::createWithItems({item});
    menu->setName("menu");
    menu->setPosition(0, 0);
    scene->addChild(menu);
    h.runScene(scene);

    ASSERT_TRUE(h.tap("menu/option1"));
    EXPECT_EQ(presses, 1);
    item->setEnabled(false);
    // The tap still reports success on a disabled item; only the unchanged count shows that the
    // callback was held back.
    ASSERT_TRUE(h.tap("menu/option1"));
    EXPECT_EQ(presses, 1);
}

}  // namespace

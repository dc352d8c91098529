// The notice that tells the player their progress or settings are not being
// saved: shown over whatever screen runs, again on every screen while the
// problem lasts, once when it is over, in every language, inside every frame shape.
#include <gtest/gtest.h>

#include "core/app/SaveNotice.h"
#include "core/lang/Language.h"
#include "engine/labels/Label.h"
#include "engine/scene/Director.h"
#include "tests/harness/Harness.h"

namespace {

// Notices are kept in static state, so they are cleared on both sides of each test. The language
// is fixed to English because the first test compares whole sentences.
class SaveNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveNotice::clear();
        Language::getInstance()->setLanguage("en", "US");
    }
    void TearDown() override { SaveNotice::clear(); }
    // An empty scene is enough to stand for a change of screen, since the notice is an overlay of
    // the director and not part of the scene.
    void newScreen() { h.runScene(engine::Scene::create()); }

    harness::Harness h;
};

TEST_F(SaveNoticeTest, AProblemIsShownOnEveryScreenWhileItLastsAndItsEndOnce) {
    newScreen();
    // The braces hold catalogue keys, not texts. Their translations are joined in the order given,
    // with a space between them.
    SaveNotice::report(SaveNotice::Topic::Progress, {"progressNotSavedDiskFull", "progressKept"});
    h.step();
    const std::string notSaved =
        "Your progress is not being saved: the disk is full. It is kept and saved as soon as it can be.";
    EXPECT_EQ(SaveNotice::shownText(), notSaved);
    // Looks up the real label in the overlay, so the test also fails if shownText() and what is
    // drawn drift apart.
    auto* label = dynamic_cast<engine::Label*>(
        dynamic_cast<SaveNotice*>(engine::Director::instance().overlay())->childByPath(SaveNotice::kMessagePath));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->string(), notSaved);

    SaveNotice::report(SaveNotice::Topic::Progress, {"progressNotSavedDiskFull", "progressKept"});  // no news
    // If the repeated report had queued a second showing, the text would still be up after this.
    // The extra 0.1 seconds moves the check clear of the exact limit.
    h.advance(SaveNotice::kShowSeconds + 0.1);
    EXPECT_EQ(SaveNotice::shownText(), "") << "it goes after a while";
    EXPECT_EQ(engine::Director::instance().overlay(), nullptr);
    newScreen();
    h.step();
    EXPECT_EQ(SaveNotice::shownText(), notSaved) << "and comes back on the next screen";

    // A second topic joins the first instead of replacing it: both problems still last, so both
    // are told, progress before settings.
    SaveNotice::report(SaveNotice::Topic::Settings, {"settingsNotSaved"});
    h.step();
    EXPECT_EQ(SaveNotice::shownText(),
              notSaved + " Settings are kept only until the game closes: the settings file cannot be used.");

    // Resolving a topic takes its problem out of the text and adds the closing message after the
    // problems that remain.
    SaveNotice::resolve(SaveNotice::Topic::Progress, "progressSavedAgain");
    h.step();
    EXPECT_EQ(SaveNotice::shownText(),
              "Settings are kept only until the game closes: the settings file cannot be used. Your progress is being "
              "saved again.");
    // With both topics resolved and the show time over, the next screen has nothing to bring back;
    // the closing message is not repeated either.
    SaveNotice::resolve(SaveNotice::Topic::Settings, "");
    h.advance(SaveNotice::kShowSeconds + 0.1);
    newScreen();
    h.step();
    EXPECT_EQ(SaveNotice::shownText(), "") << "nothing to tell any more";
}

TEST_F(SaveNoticeTest, EveryTextIsInEveryLanguage) {
    // This list is kept by hand: a new notice key must be added here too, or a language may lack
    // it without any test failing.
    const char* keys[] = {"progressNotSavedDiskFull", "progressNotSavedLocked", "progressNotSavedReadOnly",
                          "progressNotSavedOther",    "progressKept",           "progressLost",
                          "progressSavedAgain",       "settingsNotSaved",       "playerFileWasEmpty",
                          "settingsNotSavedNow",      "settingsSavedAgain"};
    const auto& languages = Language::getInstance()->languages();
    // Without this an empty catalogue would pass, as the loop below would never run.
    ASSERT_GE(languages.size(), 3u);
    for (const auto& [code, info] : languages) {
        ASSERT_TRUE(info.pack) << code;
        for (const char* key : keys) {
            auto it = info.pack->find(key);
            EXPECT_TRUE(it != info.pack->end() && !it->second.empty()) << code << " lacks " << key;
        }
    }
}

TEST_F(SaveNoticeTest, TheStripLiesInsideEveryFrameShape) {
    // The shapes run from 4:3 through 3:2 to about 2.22:1. The last two share that ratio and
    // differ only in their number of pixels.
    for (engine::Size frame : {engine::Size(640, 480), engine::Size(480, 320), engine::Size(1040, 468),
                               engine::Size(2400, 1080)}) {
        SCOPED_TRACE(std::to_string(frame.width) + "x" + std::to_string(frame.height));
        harness::Options o;
        o.frameSize = frame;
        harness::Harness shaped(o);
        SaveNotice::clear();
        Language::getInstance()->setLanguage("pt", "BR");
        shaped.runScene(engine::Scene::create());
        SaveNotice::report(SaveNotice::Topic::Progress, {"progressNotSavedLocked", "progressLost"});
        shaped.step();
        auto* notice = dynamic_cast<SaveNotice*>(engine::Director::instance().overlay());
        ASSERT_NE(notice, nullptr);
        engine::Node* strip = notice->childByPath("notice/strip");
        ASSERT_NE(strip, nullptr);
        const engine::Rect visible = engine::Director::instance().view().visibleRect();
        // Both corners are converted to world space, the space visibleRect() is compared in. Half
        // a point of slack absorbs rounding in the conversion.
        const engine::Vec2 low = strip->convertToWorldSpace({0, 0});
        const engine::Vec2 high = strip->convertToWorldSpace({strip->contentSize().width, strip->contentSize().height});
        EXPECT_GE(low.x, visible.minX() - 0.5f);
        EXPECT_LE(high.x, visible.maxX() + 0.5f);
        EXPECT_GE(low.y, visible.minY() - 0.5f);
        EXPECT_LE(high.y, visible.maxY() + 0.5f);
        // Not over the corner buttons, which sit within 60 points of the side edges.
        EXPECT_GT(low.x, visible.minX() + 50);
        EXPECT_LT(high.x, visible.maxX() - 50);
        // Takes the notice down while this turn's harness still exists, as shaped is destroyed at
        // the closing brace.
        SaveNotice::clear();
    }
}

}  // namespace

// The language chooser on the shipped scene file and flags: the flag in use,
// the popup of the other languages of the player's list, picking one (the host
// is told, the screens restart through a loading scene) and closing.
#include "tests/harness/NavigationStandIns.h"
#include "core/app/GameNavigation.h"
#include "core/scenes/LanguageLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/scenes/LoaderScene.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/lang/Language.h"
#include "engine/labels/Label.h"
#include "engine/nodes/DrawNode.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/harness/Harness.h"
#include "tests/harness/ScriptedHost.h"
#include "toolkit/DisplayPreferences.h"
#include "toolkit/ImageManager.h"
#include "toolkit/ResolutionSuffix.h"

namespace {

// The tests tell scenes apart by this name: it is what h->runningSceneName() is compared with.
engine::Ptr<engine::Scene> namedScene(const std::string& name) {
    auto scene = engine::Scene::create();
    scene->setName(name);
    return scene;
}

// The text a menu item shows, or "" when it shows no label.
std::string itemText(engine::Node* node) {
    // Casting null gives null, so a missing node or an item of another kind also reads as "". An
    // empty text alone therefore does not show that the entry exists; assert the node first where
    // that matters.
    auto* item = dynamic_cast<engine::MenuItemLabel*>(node);
    auto* label = item ? dynamic_cast<engine::Label*>(item->label()) : nullptr;
    return label ? label->string() : "";
}

// Compares the sprite's frame with the one the image cache holds for the code, so "ptBR" must be
// the very frame "common-images::flag-ptBR.png". The frame must also be non-null, otherwise a
// sprite without a frame would match a flag that is not in the atlas. Needs the atlas loaded in
// SetUp.
bool showsFlag(engine::Node* node, const std::string& code) {
    auto* item = dynamic_cast<engine::MenuItemSprite*>(node);
    auto* sprite = item ? dynamic_cast<engine::Sprite*>(item->normalImage()) : nullptr;
    auto frame = toolkit::ImageManager::instance().frame("common-images::flag-" + code + ".png");
    return sprite && frame && sprite->spriteFrame() == frame;
}

// The game's assets at low density with the shared images loaded, the
// scripted host answering at once with a ready catalogue, and a plain scene
// standing in for home (the loading scene's HOME target).
class LanguageLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::Harness::addResetStep("language-layer", [] {
            Callbacks::resetForTesting();
            MyUser::getInstance()->resetForTesting();
            GameNavigation::install();
            GameNavigation::install();
        });
        h = std::make_unique<harness::Harness>();
        host.install();
        // Set before a layer is created, because the entry positions depend on it: the tests that
        // leave it alone expect the low density numbers, such as x = -42.
        toolkit::setResolutionSuffix("-lowres");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/common-images-lowres.plist", "common-images");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/game-art-lowres.plist", "game-art");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/hearts-lowres.plist", "hearts");
        bridge::User ready;
        ready.totalIcons = 120;
        host.setUser(ready);
        harness::standIns().home = ([] { return namedScene("home"); });
    }
    // The suffix is shared by the whole process and one test here leaves it at "-midres", so it
    // goes back to "" for whatever runs next.
    void TearDown() override {
        host.uninstall();
        h.reset();
        toolkit::setResolutionSuffix("");
    }

    // The layer for a player offering `languages`, shown in a running scene
    // that counts the layer's enter and exit calls.
    LanguageLayer* show(const std::string& languages) {
        // The player goes into the cache before create(), which takes no argument and finds the
        // list of languages there. Only the cache changes: the host keeps the user that SetUp gave
        // it.
        bridge::User user;
        user.languages = languages;
        MyUser::getInstance()->getUserCallback(user);
        engine::Ptr<LanguageLayer> created = LanguageLayer::create();
        if (!created) return nullptr;
        // Both callbacks write `caller`, so it holds the layer passed by the latest of the two
        // calls.
        created->setEnterCallback([this](engine::Ref* who) {
            ++entered;
            caller = who;
        });
        created->setExitCallback([this](engine::Ref* who) {
            ++exited;
            caller = who;
        });
        auto scene = namedScene("homeStandIn");
        scene->addChild(created);
        h->runScene(scene);
        // The scene owns the layer once `created` goes out of scope. The raw pointer is good only
        // while that scene lives, so a test must not use it after the screens have restarted or
        // after another show().
        return created.get();
    }
    engine::Node* entry(LanguageLayer* layer, const std::string& name) const {
        // Null when the popup has no child of that name, which the tests use to check that an
        // entry is absent.
        return layer->popupMenu()->childByName(name);
    }
    engine::Node* currentFlag(LanguageLayer* layer) const {
        return layer->actualMenu()->childByName(LanguageLayer::kCurrentFlagName);
    }
    // Opens the popup through the current flag, as the player would.
    void open(LanguageLayer* layer) {
        // A failed ASSERT returns from this helper only and the calling test runs on, though it is
        // still marked as failed.
        ASSERT_TRUE(h->tap(currentFlag(layer)));
        ASSERT_TRUE(layer->isPopupOpen());
    }

    std::unique_ptr<harness::Harness> h;
    ScriptedHost host;
    int entered = 0;
    int exited = 0;
    engine::Ref* caller = nullptr;
};

// Empty parts between commas are skipped and a one-letter code is dropped with a log line. So ""
// and ",," leave no language, while "enUS", ",,enUS," and "p,enUS" leave one, and create() returns
// null for all five.
TEST_F(LanguageLayerTest, DeclinesWithFewerThanTwoUsableLanguages) {
    for (const char* languages : {"", "enUS", ",,enUS,", "p,enUS", ",,"}) {
        SCOPED_TRACE(languages);
        bridge::User user;
        user.languages = languages;
        MyUser::getInstance()->getUserCallback(user);
        EXPECT_FALSE(LanguageLayer::create());
    }
    EXPECT_TRUE(h->logged("'p' in the player's list is too short"));
}

// The first code of the list is the language in use, and it is split after two letters: "ptBR"
// gives "pt" and "BR". It gets no entry in the popup as it stands in the list only once.
TEST_F(LanguageLayerTest, ShowsTheFlagInUseAndAnEntryForEachOtherLanguage) {
    LanguageLayer* layer = show("ptBR,enUS,esES");
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->currentLanguageCode(), "pt");
    EXPECT_EQ(layer->currentCountryCode(), "BR");
    engine::Node* flag = currentFlag(layer);
    EXPECT_TRUE(showsFlag(flag, "ptBR"));
    EXPECT_FLOAT_EQ(flag->scaleX(), LanguageLayer::kCurrentFlagScale);
    EXPECT_FALSE(layer->isPopupOpen());

    // Low density: entries at x = -42, 34 points apart from 17 x 3 - 34.
    EXPECT_FALSE(entry(layer, "flag-ptBR"));
    EXPECT_FALSE(entry(layer, LanguageLayer::kHighlightName));
    struct Row {
        std::string code, language, country;
        float y;
    };
    // With three codes the first entry sits at 17 x 3 - 34 = 17 and the next 34 lower, at -17, so
    // the two are centred on the popup's origin.
    for (const Row& row : {Row{"enUS", "English", "USA", 17.f}, Row{"esES", "Español", "España", -17.f}}) {
        SCOPED_TRACE(row.code);
        engine::Node* entryFlag = entry(layer, "flag-" + row.code);
        ASSERT_TRUE(entryFlag);
        EXPECT_TRUE(showsFlag(entryFlag, row.code));
        EXPECT_EQ(entryFlag->position(), engine::Vec2(-42, row.y));

        engine::Node* language = entry(layer, "language-" + row.code);
        ASSERT_TRUE(language);
        EXPECT_EQ(itemText(language), row.language);
        // The anchor (0, 1) is the top left corner, so a name grows to the right and downwards
        // from here. The language starts 15 above the flag's centre and the country 2 above it,
        // which leaves 13 points for the first line.
        EXPECT_EQ(language->position(), engine::Vec2(-22, row.y + 15));
        EXPECT_EQ(language->anchorPoint(), engine::Vec2(0, 1));
        EXPECT_FLOAT_EQ(language->scaleX(), LanguageLayer::kLanguageLabelScale);

        engine::Node* country = entry(layer, "country-" + row.code);
        ASSERT_TRUE(country);
        EXPECT_EQ(itemText(country), row.country);
        EXPECT_EQ(country->position(), engine::Vec2(-21, row.y + 2));
        EXPECT_EQ(country->anchorPoint(), engine::Vec2(0, 1));
        EXPECT_FLOAT_EQ(country->scaleX(), LanguageLayer::kCountryLabelScale);
    }
}

// At the largest text size the names grow as the labels of a scene file do,
// the two lines kept centred on the flag and clear of the next entry.
TEST_F(LanguageLayerTest, TheNamesGrowWithThePlayersTextSize) {
    // Set before the layer is created, since the names are expected to have their final scale as
    // soon as it is shown. 150 percent makes the factor 1.5 in the checks below.
    toolkit::DisplayPreferences::setTextScalePercent(150);
    LanguageLayer* layer = show("ptBR,enUS,esES");
    ASSERT_TRUE(layer);
    for (const std::string code : {"enUS", "esES"}) {
        SCOPED_TRACE(code);
        const engine::Node* flag = entry(layer, "flag-" + code);
        const engine::Node* language = entry(layer, "language-" + code);
        const engine::Node* country = entry(layer, "country-" + code);
        ASSERT_TRUE(flag && language && country);
        EXPECT_FLOAT_EQ(language->scaleX(), 1.5f * LanguageLayer::kLanguageLabelScale);
        EXPECT_FLOAT_EQ(country->scaleX(), 1.5f * LanguageLayer::kCountryLabelScale);
        // The position is the top edge of a name, so its bottom is y less the scaled height. The
        // country must start at or below the language's bottom; the 0.01 only absorbs float
        // rounding.
        const float languageBottom = language->position().y - language->contentSize().height * language->scaleY();
        const float countryBottom = country->position().y - country->contentSize().height * country->scaleY();
        EXPECT_LE(country->position().y, languageBottom + 0.01f);
        // An entry has half a step above its flag and half a step below. The first line may reach
        // 4 points past the upper half, but the second must end within the lower one, or it would
        // run into the next entry.
        EXPECT_LT(language->position().y - flag->position().y, LanguageLayer::kEntryStep / 2 + 4);
        EXPECT_GT(countryBottom - flag->position().y, -LanguageLayer::kEntryStep / 2);
    }
    // The row of the language in use grows alike, as far as the check mark leaves room.
    engine::Node* inUse = layer->childByPath(LanguageLayer::kInUseNode);
    ASSERT_TRUE(inUse && inUse->childByName("language") && inUse->childByName("check"));
    const engine::Node* name = inUse->childByName("language");
    // Only more than the normal scale is asked for, not the full 1.5, because the check mark may
    // stop the growth earlier.
    EXPECT_GT(name->scaleX(), LanguageLayer::kLanguageLabelScale);
    // The name is measured from its left edge and the check mark from its centre, hence the whole
    // scaled width here and half of it below.
    const float right = name->position().x + name->contentSize().width * name->scaleX();
    const engine::Node* check = inUse->childByName("check");
    EXPECT_LT(right, check->position().x - check->contentSize().width * check->scaleX() / 2);
}

TEST_F(LanguageLayerTest, EntriesSitFurtherRightOnlyForTheFullDensity) {
    // Two languages leave one entry, at y = 17 x 2 - 34 = 0. The suffix must be set before show(),
    // as the layer is placed when it is made.
    for (const auto& [suffix, x] : std::vector<std::pair<std::string, float>>{{"", -32}, {"-midres", -42}}) {
        SCOPED_TRACE(suffix);
        toolkit::setResolutionSuffix(suffix);
        LanguageLayer* layer = show("enUS,frFR");
        ASSERT_TRUE(layer);
        EXPECT_EQ(entry(layer, "flag-frFR")->position(), engine::Vec2(x, 0));
    }
}

// The first "ptBR" is the language in use and the second repeats it. The repeat is not filtered
// out: it becomes the first entry, at 17 x 3 - 34 = 17, with the highlight at the same position as
// its flag.
TEST_F(LanguageLayerTest, AnEntryOfTheLanguageInUseIsHighlighted) {
    LanguageLayer* layer = show("ptBR,ptBR,enUS");
    ASSERT_TRUE(layer);
    auto* highlight = dynamic_cast<engine::DrawNode*>(entry(layer, LanguageLayer::kHighlightName));
    ASSERT_TRUE(highlight);
    EXPECT_EQ(highlight->position(), engine::Vec2(-42, 17));
    EXPECT_EQ(highlight->position(), entry(layer, "flag-ptBR")->position());
    // Two triangles make one filled rectangle. The count is asserted first so that reading vertex
    // 0 below is valid.
    ASSERT_EQ(highlight->triangleCount(), 2u);
    EXPECT_EQ(highlight->vertices()[0].color, (engine::Color4F{0.f, 0.82f, 0.93f, 1.f}.toBytes()));
}

TEST_F(LanguageLayerTest, TheFlagOpensThePopupAndCloseHidesIt) {
    LanguageLayer* layer = show("ptBR,enUS");
    ASSERT_TRUE(layer);
    open(layer);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 0);
    EXPECT_EQ(caller, layer);

    // A second tap on the flag while the popup is up does not enter again.
    h->tap(currentFlag(layer));
    EXPECT_EQ(entered, 1);

    // Closing calls the exit callback but sends nothing to the host and keeps the scene, unlike
    // picking another language.
    ASSERT_TRUE(h->tap(entry(layer, LanguageLayer::kCloseItem)));
    EXPECT_FALSE(layer->isPopupOpen());
    EXPECT_EQ(exited, 1);
    EXPECT_EQ(host.count("setLanguage"), 0);
    EXPECT_EQ(h->runningSceneName(), "homeStandIn");
}

TEST_F(LanguageLayerTest, PickingAnotherLanguageTellsTheHostAndRestartsThroughTheLoadingScene) {
    // Every part of an entry picks it.
    for (const char* part : {"flag-esES", "language-esES", "country-esES"}) {
        SCOPED_TRACE(part);
        // The rounds share one fixture, so the host's calls and the exit count start afresh for
        // each part. `entered` is not checked here and simply adds up.
        host.clearCalls();
        exited = 0;
        LanguageLayer* layer = show("ptBR,enUS,esES");
        ASSERT_TRUE(layer);
        open(layer);
        ASSERT_TRUE(h->tap(entry(layer, part)));
        EXPECT_EQ(exited, 1);
        ASSERT_EQ(host.count("setLanguage"), 1);
        // "esES" reaches the host as two arguments, split after the second letter.
        EXPECT_EQ(host.last("setLanguage")->text(), "setLanguage(es,ES)");

        // The restart shows after one step. From there the layer may be gone with its scene, so
        // only the harness, the host and the loading scene are asked.
        h->step();
        EXPECT_EQ(h->runningSceneName(), LoaderScene::kNodeName);
        ASSERT_TRUE(LoaderScene::getInstance());
        EXPECT_EQ(LoaderScene::getInstance()->forward(), LoaderScene::HOME);
        h->advance(3.0);
        EXPECT_EQ(h->runningSceneName(), "home");
        // Still one call: passing through the loading scene does not send the language again.
        EXPECT_EQ(host.count("setLanguage"), 1);
    }
}

// The repeated "ptBR" gives the popup an entry for the language in use. Picking it closes the
// popup and calls the exit callback, but the host is not told.
TEST_F(LanguageLayerTest, PickingTheLanguageInUseOnlyClosesThePopup) {
    LanguageLayer* layer = show("ptBR,ptBR,enUS");
    ASSERT_TRUE(layer);
    open(layer);
    ASSERT_TRUE(h->tap(entry(layer, "flag-ptBR")));
    EXPECT_FALSE(layer->isPopupOpen());
    EXPECT_EQ(exited, 1);
    EXPECT_EQ(host.count("setLanguage"), 0);
    // Time passes so that a restart set off with a delay would show up as another running scene.
    h->advance(2.0);
    EXPECT_EQ(h->runningSceneName(), "homeStandIn");
}

TEST_F(LanguageLayerTest, ACodeWithoutBuiltInNamesOrFlagShowsTheCodeAndEmptyLabels) {
    LanguageLayer* layer = show("deDE,ptBR,xx");
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->currentLanguageCode(), "de");
    EXPECT_EQ(layer->currentCountryCode(), "DE");
    // Without a flag image the item shows the code as text, so itemText() finds a label here where
    // a flag item would give "".
    EXPECT_EQ(itemText(currentFlag(layer)), "deDE");
    EXPECT_TRUE(h->logged("no flag 'common-images::flag-deDE.png' for language 'deDE'"));

    // "xx" has a language code but no country code: kept, with empty texts.
    engine::Node* flag = entry(layer, "flag-xx");
    ASSERT_TRUE(flag);
    EXPECT_EQ(itemText(flag), "xx");
    EXPECT_EQ(itemText(entry(layer, "language-xx")), "");
    EXPECT_EQ(itemText(entry(layer, "country-xx")), "");

    // Still a working entry.
    open(layer);
    ASSERT_TRUE(h->tap(flag));
    // The country stays an empty second argument, since nothing follows the first two letters of
    // "xx".
    EXPECT_EQ(host.last("setLanguage")->text(), "setLanguage(xx,)");
}

TEST_F(LanguageLayerTest, WithoutEnterAndExitFunctionsThePopupStillWorks) {
    LanguageLayer* layer = show("enUS,ptBR");
    ASSERT_TRUE(layer);
    // Replaces the counting callbacks set by show(), so the sum of 0 at the end shows that neither
    // of them was called.
    layer->setEnterCallback(nullptr);
    layer->setExitCallback(nullptr);
    open(layer);
    ASSERT_TRUE(h->tap(entry(layer, LanguageLayer::kCloseItem)));
    EXPECT_FALSE(layer->isPopupOpen());
    EXPECT_EQ(entered + exited, 0);
}

TEST_F(LanguageLayerTest, TheHostsLateAnswerSwitchesTheCatalogueAfterTheLayerIsGone) {
    // The catalogue is one instance for the whole process. Starting it at en/US makes the later
    // change to pt/BR visible, and the reload at the end drops the instance this test has
    // switched.
    Language::reloadInstanceForTesting();
    Language::getInstance()->setLanguage("en", "US");
    LanguageLayer* layer = show("enUS,ptBR");
    ASSERT_TRUE(layer);
    open(layer);
    ASSERT_TRUE(h->tap(entry(layer, "flag-ptBR")));
    h->advance(3.0);
    ASSERT_EQ(h->runningSceneName(), "home");

    // The layer went with its scene; the answer only reaches the catalogue.
    Callbacks::callback_setLanguage("pt", "BR");
    EXPECT_EQ(Language::getInstance()->currentLanguageCode(), "pt");
    EXPECT_EQ(Language::getInstance()->currentCountryCode(), "BR");
    EXPECT_EQ(h->settings().getString("languageCode", ""), "pt");
    Language::reloadInstanceForTesting();
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/harness/NavigationStandIns.h"
#include "core/app/GameNavigation.h"
#include "core/app/GameApplication.h"
#include "core/scenes/LoaderLayer.h"
#include "core/scenes/LoaderScene.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/gameplay/PlayScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/textures/TextureCache.h"
#include "tests/harness/Harness.h"
#include "tests/harness/ScriptedHost.h"
#include "tests/harness/TempAssets.h"
#include "toolkit/ImageManager.h"
#include "toolkit/ResolutionSuffix.h"

namespace {

// Callbacks, the cached user and PlayScene's statics outlive a test, so values left by one would
// reach the next. A new static that the loader reads or writes needs its reset here.
void resetLoaderState() {
    Callbacks::resetForTesting();
    MyUser::getInstance()->resetForTesting();
    // Installing twice on every reset means the tests run with navigation that has been installed
    // more than once.
    GameNavigation::install();
    GameNavigation::install();
    PlayScene::_level = 0;
    PlayScene::_difficulty = 0;
    PlayScene::_autoPlayMode = false;
}

engine::Ptr<engine::Scene> namedScene(const std::string& name) {
    auto scene = engine::Scene::create();
    scene->setName(name);
    return scene;
}

// The icon count decides whether the catalogue is ready: 49 keeps the loading scene asking, 50 is
// enough. The fixture's 120 is therefore a ready catalogue.
bridge::User playerWithIcons(int totalIcons) {
    bridge::User user;
    user.gameMode = "1";
    user.credits = 30;
    user.totalIcons = totalIcons;
    return user;
}

// The game's assets (or a folder of the test's own), the scripted host
// answering at once with a ready catalogue, and plain scenes named "home" and
// "levels" registered as those targets.
class LoaderSceneTest : public ::testing::Test {
protected:
    explicit LoaderSceneTest(harness::Options options = {}) {
        harness::Harness::addResetStep("loader-scene", resetLoaderState);
        h = std::make_unique<harness::Harness>(std::move(options));
        host.install();
        host.setUser(playerWithIcons(120));
        harness::standIns().home = ([] { return namedScene("home"); });
        harness::standIns().levelsForPlayer = ([] { return namedScene("levels"); });
    }
    ~LoaderSceneTest() override {
        // Members are destroyed in reverse order, which would end the host before the harness.
        // Resetting the harness here takes it down while the host object still exists, already
        // uninstalled.
        host.uninstall();
        h.reset();
    }

    // Runs a loading scene and steps until its layer is done (a few frames:
    // one texture per frame). Returns the scene, kept alive by the test.
    engine::Ptr<LoaderScene> runLoader(int forward) {
        engine::Ptr<LoaderScene> loader = LoaderScene::create(forward);
        // EXPECT and an early return are used because googletest's ASSERT macros work only in
        // functions that return void.
        EXPECT_TRUE(loader);
        if (!loader) return nullptr;
        h->runScene(loader);
        // The limit of 20 frames keeps a loader that never finishes from hanging the run; the
        // shipped list needs only about four, one per atlas. The expectation after the loop
        // reports a loader that ran out of frames.
        for (int i = 0; i < 20 && !loader->isFinished(); ++i) h->step();
        EXPECT_TRUE(loader->isFinished());
        return loader;
    }

    // During a fade the director runs the transition itself, while runningSceneName() already
    // gives the incoming scene's name. A test needs both to tell a fade in progress from a
    // finished one.
    bool inFade() const { return dynamic_cast<engine::TransitionFade*>(h->runningScene()) != nullptr; }

    std::unique_ptr<harness::Harness> h;
    ScriptedHost host;
};

// --- the shipped resource list ---

TEST_F(LoaderSceneTest, LoadsAndReservesTheShippedAtlases) {
    auto& images = toolkit::ImageManager::instance();
    // Without this check an atlas left loaded by something earlier would make the isLoaded()
    // expectations below pass by themselves.
    ASSERT_FALSE(images.isLoaded("common-images"));
    engine::Ptr<LoaderScene> loader = runLoader(LoaderScene::HOME);

    EXPECT_EQ(loader->name(), "LoaderScene");
    EXPECT_EQ(LoaderScene::getInstance(), loader.get());
    ASSERT_EQ(loader->resourceGroups().count("images"), 1u);
    EXPECT_EQ(loader->resourceGroups().at("images"),
              (std::vector<LoaderScene::ResourceItem>{{"app assets/images/common-images", "common-images"},
                                                      {"app assets/images/game-art", "game-art"},
                                                      {"app assets/images/hearts", "hearts"},
                                                      {"app assets/images/playScreen/keyboard", "keyboard"}}));
    EXPECT_TRUE(images.isLoaded("common-images"));
    // The listed path has no extension; the atlas description adds ".plist" to it. Frames are then
    // addressed as the atlas name, "::" and the file name.
    EXPECT_EQ(images.atlasPath("common-images"), "app assets/images/common-images.plist");
    EXPECT_TRUE(images.frame("common-images::square.png"));
    EXPECT_TRUE(images.frame("game-art::panel.png"));
    EXPECT_TRUE(images.isLoaded("keyboard")) << "the play screen's keyboard is decoded ahead";
    EXPECT_EQ(images.reservedNames(), (std::vector<std::string>{"common-images", "game-art", "hearts", "keyboard"}));
    EXPECT_EQ(loader->childByTag(LoaderScene::kLayerTag), nullptr) << "the loading layer goes when loading ends";
    EXPECT_NE(loader->childByName("loaderPanel"), nullptr);
    // With the shipped assets the log must stay empty, so every line in it counts as a failure and
    // is printed.
    for (const std::string& line : h->logLines()) ADD_FAILURE() << "logged: " << line;
}

TEST_F(LoaderSceneTest, LoadsTheAtlasesOfTheDensityInUse) {
    // The suffix must be set before the scene is created and loads. It goes between the listed
    // path and the extension, giving "common-images-lowres.plist".
    toolkit::setResolutionSuffix("-lowres");
    runLoader(LoaderScene::HOME);
    EXPECT_EQ(toolkit::ImageManager::instance().atlasPath("common-images"),
              "app assets/images/common-images-lowres.plist");
}

TEST_F(LoaderSceneTest, ASecondLoadingSceneFreesWhatTheFirstReservedBeforeReloading) {
    runLoader(LoaderScene::HOME);
    auto& images = toolkit::ImageManager::instance();
    ASSERT_TRUE(images.isLoaded("common-images"));

    // Creating the second scene is enough to free the atlases, before it has run a frame. Anything
    // still drawing from them at that point loses its frames, so a loader should be created only
    // when the old screen is on its way out.
    engine::Ptr<LoaderScene> second = LoaderScene::create(LoaderScene::HOME);
    ASSERT_TRUE(second);
    EXPECT_FALSE(images.isLoaded("common-images")) << "freed when the second scene is made";
    EXPECT_EQ(engine::TextureCache::instance().textureForKey("app assets/images/common-images.png"), nullptr)
        << "the texture cache is emptied too";
    EXPECT_EQ(LoaderScene::getInstance(), second.get());

    h->runScene(second);
    for (int i = 0; i < 20 && !second->isFinished(); ++i) h->step();
    EXPECT_TRUE(images.isLoaded("common-images"));
}

// --- timing: ready host, not-ready host ---

TEST_F(LoaderSceneTest, FadesToTheTargetOneSecondAfterLoadingWithAReadyCatalogue) {
    engine::Ptr<LoaderScene> loader = runLoader(LoaderScene::HOME);
    EXPECT_EQ(host.count("getUser"), 1);
    // 0.95 s and then 0.1 s bracket the one-second wait: still the loader at 0.95, already fading
    // at 1.05.
    h->advance(0.95);
    EXPECT_EQ(h->runningSceneName(), "LoaderScene");
    EXPECT_FALSE(inFade());
    h->advance(0.1);
    EXPECT_TRUE(inFade());
    EXPECT_EQ(h->runningSceneName(), "home");
    EXPECT_TRUE(loader->isLeaving());

    // The test's own reference has to go first; otherwise the scene would outlive the fade and
    // getInstance() would not turn null.
    loader.reset();
    h->advance(1.5);
    EXPECT_FALSE(inFade());
    EXPECT_EQ(h->runningSceneName(), "home");
    EXPECT_EQ(LoaderScene::getInstance(), nullptr) << "the loading scene is gone";
    EXPECT_EQ(host.count("getUser"), 1) << "a ready catalogue is asked for once";
}

TEST_F(LoaderSceneTest, AsksTheHostAgainEverySecondWhileTheCatalogueIsNotReady) {
    // The home screen cannot be made, so the loading scene stays and keeps asking.
    harness::standIns().home = ([] { return engine::Ptr<engine::Scene>(); });
    // One icon short of ready. The asks then fall at loading, at 1 s and at 2 s, and the checks at
    // 0.95, 1.05 and 2.05 s see counts of 1, 2 and 3.
    host.setUser(playerWithIcons(49));
    runLoader(LoaderScene::HOME);
    EXPECT_EQ(host.count("getUser"), 1);
    h->advance(0.95);
    EXPECT_EQ(host.count("getUser"), 1) << "not before a second has passed";
    h->advance(0.1);
    EXPECT_EQ(host.count("getUser"), 2);
    h->advance(1.0);
    EXPECT_EQ(host.count("getUser"), 3);
    EXPECT_TRUE(h->logged("LoaderScene: the HOME screen cannot be created"));

    // The changed record is seen only at the next ask, the fourth. That reply ends the asking, so
    // three more seconds leave the count at 4.
    host.setUser(playerWithIcons(50));  // ready from the next answer on
    h->advance(1.0);
    EXPECT_EQ(host.count("getUser"), 4);
    h->advance(3.0);
    EXPECT_EQ(host.count("getUser"), 4);
    EXPECT_EQ(MyUser::getInstance()->getUser().totalIcons, 50);
}

TEST_F(LoaderSceneTest, ChangesSceneOnceEvenWhileTheCatalogueIsNotReady) {
    int made = 0;
    harness::standIns().home = ([&made] {
        ++made;
        return namedScene("home");
    });
    // Ten icons keep the catalogue unready, so readiness plays no part in the change of scene. The
    // counter catches a second change made by a later tick, and a scene count of 1 shows that the
    // loader was replaced and not covered.
    host.setUser(playerWithIcons(10));
    runLoader(LoaderScene::HOME);
    h->advance(1.05);
    EXPECT_EQ(h->runningSceneName(), "home");
    h->advance(5.0);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(h->runningSceneName(), "home");
    EXPECT_EQ(h->sceneCount(), 1u);
}

// --- targets ---

TEST_F(LoaderSceneTest, EachForwardTargetOpensItsScreen) {
    struct Case {
        int forward;
        const char* screen;
    };
    const Case cases[] = {
        {LoaderScene::HOME, "home"}, {LoaderScene::LEVELS, "levels"}, {7, "home"},  // anything else heads home
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forward);
        runLoader(c.forward);
        h->advance(1.05);
        EXPECT_EQ(h->runningSceneName(), c.screen);
        // Lets the fade end before the next case starts its own loader, and checks that the target
        // stays in place afterwards.
        h->advance(1.5);
        EXPECT_EQ(h->runningSceneName(), c.screen);
    }
}

TEST_F(LoaderSceneTest, PlayReopensTheCurrentLevelAndDifficultyWithoutAutoPlay) {
    PlayScene::_level = 3;
    PlayScene::_difficulty = 2;
    // Auto-play starts as true so that the expectation of false proves the loader's PLAY target
    // turned it off, while level and difficulty are kept.
    PlayScene::_autoPlayMode = true;
    runLoader(LoaderScene::PLAY);
    h->advance(1.05);
    EXPECT_EQ(h->runningSceneName(), PlayScene::kNodeName);
    EXPECT_EQ(PlayScene::_level, 3);
    EXPECT_EQ(PlayScene::_difficulty, 2);
    EXPECT_FALSE(PlayScene::_autoPlayMode);
    ASSERT_NE(host.last("getIcon"), nullptr);
    EXPECT_EQ(host.last("getIcon")->args, std::vector<std::string>{"3"});
}

// The desktop program's auto-play start: one loading scene given a target of
// its own opens that instead of its forward target.
TEST_F(LoaderSceneTest, ATargetOfItsOwnReplacesTheForwardTarget) {
    struct Case {
        int level;
        bool autoPlay;
        const char* expectedLevel;
    };
    const Case cases[] = {{1, false, "1"}, {4, true, "4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        harness::standIns().home = nullptr;
        host.clearCalls();
        engine::Ptr<LoaderScene> loader = LoaderScene::create(LoaderScene::HOME);
        ASSERT_TRUE(loader);
        // The case is captured by value because the loader keeps this function and calls it about
        // a second later, so it does not depend on the loop's reference.
        loader->setTarget([c] { return Navigation::to().play(c.level, 1, c.autoPlay); });
        h->runScene(loader);
        for (int i = 0; i < 20 && !loader->isFinished(); ++i) h->step();
        h->advance(1.05);
        EXPECT_EQ(h->runningSceneName(), PlayScene::kNodeName);
        EXPECT_EQ(PlayScene::_autoPlayMode, c.autoPlay);
        ASSERT_NE(host.last("getIcon"), nullptr);
        EXPECT_EQ(host.last("getIcon")->args, std::vector<std::string>{c.expectedLevel});
        h->advance(1.5);
    }
}

// --- late answers ---

TEST_F(LoaderSceneTest, AHostAnswerAfterTheSceneIsGoneDoesNothing) {
    host.setAnswerImmediately(false);
    // Ten icons matter here: a loader that was still alive would treat the late answer as not
    // ready and ask again, which the count of 1 at the end rules out.
    host.setUser(playerWithIcons(10));
    engine::Ptr<LoaderScene> loader = runLoader(LoaderScene::HOME);
    loader.reset();
    h->advance(2.5);  // the change of scene goes ahead without the answer
    ASSERT_EQ(h->runningSceneName(), "home");
    ASSERT_EQ(LoaderScene::getInstance(), nullptr);

    host.releaseAll();
    EXPECT_EQ(MyUser::getInstance()->getUser().totalIcons, 10) << "the cache still takes the record";
    h->advance(3.0);
    EXPECT_EQ(host.count("getUser"), 1) << "no retry from a scene that is gone";
    EXPECT_EQ(h->runningSceneName(), "home");
}

TEST_F(LoaderSceneTest, ATextureArrivingAfterTheLayerIsGoneIsIgnored) {
    int finished = 0;
    engine::Ptr<LoaderLayer> layer =
        LoaderLayer::create({"my assets/images/progressBar2.png"}, [&finished] { ++finished; });
    ASSERT_TRUE(layer);
    // An entry given as a plain path uses that path as its name too.
    EXPECT_EQ(layer->textures(), (std::vector<LoaderLayer::NamedPath>{
                                     {"my assets/images/progressBar2.png", "my assets/images/progressBar2.png"}}));
    // The load is started and the layer dropped before a frame passes. The three steps that follow
    // give the texture time to arrive with no layer left to count it, so the finish callback must
    // not run.
    layer->loadCurrentTexture();
    layer.reset();
    h->step(3);
    EXPECT_EQ(finished, 0);
}

// --- the application shell's use of it ---

TEST_F(LoaderSceneTest, StartUpRunsTheLoadingSceneHeadingHome) {
    GameApplication app;
    app.setFrameSize(480, 320);
    ASSERT_TRUE(app.run());
    h->step();
    auto* loader = dynamic_cast<LoaderScene*>(h->runningScene());
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->forward(), LoaderScene::HOME);
    for (int i = 0; i < 20 && !loader->isFinished(); ++i) h->step();
    h->advance(1.05);
    // The application's constructor registers the real home scene.
    EXPECT_EQ(h->runningSceneName(), "HomeScene");
}

TEST_F(LoaderSceneTest, ShowHomeScreenRestartsThroughANewLoadingScene) {
    GameApplication app;  // registers the handler of the host's call
    h->runScene(namedScene("somewhere"));
    Callbacks::callback_showHomeScreen();
    h->step();
    auto* fade = dynamic_cast<engine::TransitionFade*>(h->runningScene());
    ASSERT_NE(fade, nullptr) << "replaced through a fade";
    // While the fade runs, the loader is not the director's running scene but the transition's
    // incoming one, so it has to be fetched from there.
    auto* loader = dynamic_cast<LoaderScene*>(fade->inScene());
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->forward(), LoaderScene::HOME);

    // The loading scene is entered as the fade starts and loads at once; its
    // own change of scene comes 1 s after that.
    for (int i = 0; i < 20 && !loader->isFinished(); ++i) h->step();
    EXPECT_TRUE(loader->isFinished());
    // Covers the loader's own one-second wait and leaves time for the change of scene that follows
    // it.
    h->advance(2.5);
    EXPECT_EQ(h->runningSceneName(), "HomeScene");  // registered by the application's constructor
    EXPECT_TRUE(toolkit::ImageManager::instance().isLoaded("common-images"));
}

// --- resource lists of the test's own ---

harness::Options ownAssets(const harness::TempAssets& assets) {
    harness::Options o;
    o.assetRoot = assets.root().string();
    return o;
}

// Holds the folder so that it exists before the harness that reads it.
struct OwnAssets {
    harness::TempAssets assets;
};

// The order of the bases matters: C++ builds them as listed, so the folder exists when
// ownAssets(assets) hands its path to the harness. Swapped, the harness would be given a folder
// that is not yet constructed.
class OwnResourceListTest : protected OwnAssets, public LoaderSceneTest {
protected:
    OwnResourceListTest() : LoaderSceneTest(ownAssets(assets)) {
        // The loading layer draws its bar from these images, so they must be on disk before a
        // loader is created. The fill's 200 by 15 pixels are the basis of the widths checked
        // further down.
        assets.writePng("my assets/images/progressBarBg.png", 220, 120);
        assets.writePng("my assets/images/progressBar1.png", 150, 24);
        assets.writePng("my assets/images/progressBar2.png", 200, 15);
    }
    void writeList(const std::string& groups) const {
        assets.write(LoaderScene::kResourceList, "<scene><resources>" + groups + "</resources></scene>");
    }
};

TEST_F(OwnResourceListTest, ABadOrEmptyListIsLoggedAndTheSceneStillMovesOn) {
    struct Case {
        const char* what;
        const char* list;  // null: no file
        const char* logged;
    };
    const Case cases[] = {
        {"missing", nullptr, "app assets/resources.xml: cannot read scene file"},
        {"malformed", "<scene><resources><group name=\"images\">", "app assets/resources.xml:1: malformed XML"},
        {"no images group",
         "<scene><resources><group name=\"sounds\"><item path=\"a\" name=\"a\"/></group></resources></scene>",
         "lists no images to load"},
        {"empty images group", "<scene><resources><group name=\"images\"/></resources></scene>",
         "lists no images to load"},
        {"item without a path",
         "<scene><resources><group name=\"images\"><item name=\"x\"/></group></resources></scene>",
         "an item of resource group 'images' has no path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the list first keeps one case from reading the file of the case before it, and
        // gives the "missing" case its condition.
        std::filesystem::remove(assets.path(LoaderScene::kResourceList));
        if (c.list) assets.write(LoaderScene::kResourceList, c.list);
        h->clearLog();
        // Even with nothing to load, the layer must still report that it is done; runLoader()
        // checks this, and the move to the target depends on it.
        engine::Ptr<LoaderScene> loader = runLoader(LoaderScene::LEVELS);
        EXPECT_TRUE(h->logged(c.logged));
        h->advance(1.05);
        EXPECT_EQ(h->runningSceneName(), "levels");
        h->advance(1.5);
    }
}

TEST_F(OwnResourceListTest, ReadsGroupsByNameTheLaterReplacingTheEarlier) {
    writeList(
        "<group name=\"images\"><item path=\"a\" name=\"one\"/></group>"
        "<group name=\"other\"><item path=\"b\"/></group>"
        "<group name=\"images\"><item path=\"c\" name=\"two\"/><item path=\"d\" name=\"three\"/></group>");
    // The scene is created but never run, so the list is parsed without loading anything and paths
    // such as "a" need no files behind them. The second "images" group replaces the first instead
    // of adding to it, and an item without a name gets an empty one.
    engine::Ptr<LoaderScene> loader = LoaderScene::create(LoaderScene::HOME);
    ASSERT_TRUE(loader);
    const auto& groups = loader->resourceGroups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups.at("images"), (std::vector<LoaderScene::ResourceItem>{{"c", "two"}, {"d", "three"}}));
    EXPECT_EQ(groups.at("other"), (std::vector<LoaderScene::ResourceItem>{{"b", ""}}));
}

TEST_F(OwnResourceListTest, AMissingTextureIsLoggedAndLoadingGoesOn) {
    assets.writeSquareAtlas("img/good", "g.png");
    // The broken item comes first, so "good" being loaded proves that the failure did not stop the
    // queue.
    writeList(
        "<group name=\"images\"><item path=\"img/missing\" name=\"missing\"/>"
        "<item path=\"img/good\" name=\"good\"/></group>");
    runLoader(LoaderScene::HOME);
    EXPECT_TRUE(h->logged("the texture of 'missing' cannot be loaded"));
    EXPECT_FALSE(toolkit::ImageManager::instance().isLoaded("missing"));
    EXPECT_TRUE(toolkit::ImageManager::instance().isLoaded("good"));
    h->advance(1.05);
    EXPECT_EQ(h->runningSceneName(), "home");
}

// --- the loading layer on its own ---

TEST_F(OwnResourceListTest, TheFillGrowsWithEachTextureAndTheFinishComesOnce) {
    assets.writeSquareAtlas("img/a", "a.png");
    assets.writeSquareAtlas("img/b", "b.png");
    assets.writeSquareAtlas("img/c", "c.png");
    int finished = 0;
    engine::Ptr<LoaderLayer> layer = LoaderLayer::create({}, [&finished] { ++finished; });
    ASSERT_TRUE(layer);
    // Each path gets ".png" for its texture. The second item has no name, so its path identifies
    // the texture in the queue, but no atlas is registered for it.
    layer->addPlists({{"img/a", "a"}, {"img/b", ""}, {"img/c", "c"}});
    EXPECT_EQ(layer->textures(),
              (std::vector<LoaderLayer::NamedPath>{{"a", "img/a.png"}, {"img/b", "img/b.png"}, {"c", "img/c.png"}}));
    EXPECT_EQ(layer->fillSprite()->textureRect().size.width, 1.f);

    auto texture = engine::TextureCache::instance().addImage("img/a.png");
    // The widths fit 200 * (n + 1) / (3 + 1) after n of three textures: 100, 150 and 200. The bar
    // thus starts at a width of 1, jumps to half with the first texture and is full exactly with
    // the last.
    const float widths[] = {100.f, 150.f, 200.f};
    for (int i = 0; i < 3; ++i) {
        // Calling progress() by hand replaces the asynchronous load. One texture can serve all
        // three calls because the name passed with it says which entry has arrived.
        layer->progress(texture.get(), layer->textures()[static_cast<size_t>(i)].first);
        EXPECT_EQ(layer->loadedCount(), i + 1);
        EXPECT_FLOAT_EQ(layer->fillSprite()->textureRect().size.width, widths[i]);
        EXPECT_FLOAT_EQ(layer->fillSprite()->textureRect().size.height, 15.f);
        EXPECT_EQ(finished, i == 2 ? 1 : 0);
    }
    auto& images = toolkit::ImageManager::instance();
    EXPECT_TRUE(images.isLoaded("a"));
    EXPECT_TRUE(images.isLoaded("c"));
    EXPECT_FALSE(images.isLoaded("img/b")) << "an item without a name registers no atlas";
    EXPECT_FALSE(images.isLoaded(""));
}

TEST_F(OwnResourceListTest, TheFillSitsWhereTheDensityWantsIt) {
    struct Case {
        const char* suffix;
        float x, y;
    };
    // Only the low density shifts the fill. The case with no suffix comes last, so the loop ends
    // with the suffix empty again.
    const Case cases[] = {{"-lowres", -33.25f, 0.47f}, {"-midres", -32.5f, 0.55f}, {"", -32.5f, 0.55f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        toolkit::setResolutionSuffix(c.suffix);
        const std::string s = c.suffix;
        assets.writePng("my assets/images/progressBar1" + s + ".png", 150, 24);
        assets.writePng("my assets/images/progressBar2" + s + ".png", 200, 15);
        engine::Ptr<LoaderLayer> layer = LoaderLayer::create({}, {});
        ASSERT_TRUE(layer);
        EXPECT_FLOAT_EQ(layer->fillSprite()->position().x, c.x);
        EXPECT_FLOAT_EQ(layer->fillSprite()->position().y, c.y);
        EXPECT_FLOAT_EQ(layer->fillSprite()->anchorPoint().x, 0.f);
        EXPECT_FLOAT_EQ(layer->fillSprite()->scale(), 0.5f);
        EXPECT_FLOAT_EQ(layer->frameSprite()->scale(), 0.5f);
        EXPECT_FLOAT_EQ(layer->position().x, 240.f);
        EXPECT_FLOAT_EQ(layer->position().y, 320.f / 3.f);
    }
}

// The bar keeps to the middle of the screen, under the logo, whatever the
// frame's shape: the visible frame's origin does not push it aside.
TEST(LoaderBarPlacementTest, TheBarIsCentredUnderTheLogoAtEveryShape) {
    // The shapes are 3:2, which matches the 480 by 320 design, then the narrower 4:3 and the much
    // wider 20:9. Each gets its own harness, since the frame size is fixed when the harness is
    // built.
    for (engine::Size frame : {engine::Size(960, 640), engine::Size(1024, 768), engine::Size(2400, 1080)}) {
        SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
        harness::Options o;
        o.frameSize = frame;
        o.designResolution = {480, 320};
        harness::Harness h(o);
        toolkit::setResolutionSuffix("-lowres");
        engine::Ptr<LoaderLayer> layer = LoaderLayer::create({}, {});
        ASSERT_TRUE(layer);
        auto scene = engine::Scene::create();
        scene->addChild(layer);
        // The sprite's middle is converted to world space so that the layer's position and the
        // half scale are both taken into account, whatever the sprite's anchor.
        const engine::Vec2 bar = layer->frameSprite()->convertToWorldSpace(
            {layer->frameSprite()->contentSize().width / 2, layer->frameSprite()->contentSize().height / 2});
        EXPECT_NEAR(bar.x, 240.f, 0.01f);
        EXPECT_NEAR(bar.y, 320.f / 3.f, 0.01f);
        // Inside the visible frame, and clear of the logo (its lowest point at 0.625 of the height, less 45).
        const engine::Rect visible = engine::Director::instance().view().visibleRect();
        EXPECT_GT(bar.y - 6, visible.minY());
        // The logo's lowest point is 320 * 0.625 - 45 = 155, and the bar's upper edge is about
        // 106.7 + 6 = 112.7, which leaves a gap of some 42 units.
        EXPECT_LT(bar.y + 6, 320.f * 0.625f - 45.f);
    }
    // The suffix is global and this test has no fixture to reset it, so it is cleared here for
    // whatever runs next.
    toolkit::setResolutionSuffix("");
}

}  // namespace

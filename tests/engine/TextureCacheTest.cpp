/*
 * Checks that textures are shared by path, outlive their removal from the cache while a holder
 * remains, and reach asynchronous callers only from the frame loop. load() queues a request whose
 * callback writes into the fixture's fields; step() waits for the decodes and then runs one frame,
 * in which results are delivered. The asynchronous tests read those fields between the two calls,
 * to show that nothing arrives early, and again afterwards. They run once with decoding on a
 * worker and once without, and both runs must behave alike.
 */
#include "engine/textures/TextureCache.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "SpriteFixtures.h"

using namespace engine;
using spritetest::EngineFixture;
namespace fs = std::filesystem;

class TextureCacheTest : public EngineFixture {
protected:
    static TextureCache& cache() { return TextureCache::instance(); }

    // Starts an asynchronous load whose result lands in `got` / `calls`.
    void load(const std::string& file) {
        // The callback keeps a bare `this`, so no load may outlive the fixture; the purge in
        // EngineFixture::TearDown drops those still in flight.
        cache().addImageAsync(file, [this](Texture2D* t) {
            got = t;
            ++calls;
            callbackThread = std::this_thread::get_id();
        });
    }
    // The wait comes first so that one frame is enough in worker mode too; otherwise the frame
    // could run before the decode ended and leave `calls` at 0.
    void step() {
        cache().waitForPendingDecodes();
        Director::instance().mainLoop(1.f / 60);
    }

    // Takes no count: it stays valid only while the cache or another holder keeps the texture.
    // Null means either no callback yet or a failed load, so tests read `calls` with it.
    Texture2D* got = nullptr;
    int calls = 0;
    std::thread::id callbackThread;
};

TEST_F(TextureCacheTest, SynchronousLoadIsCachedUnderItsPath) {
    std::string file = png("a.png", 4, 2);
    auto first = cache().addImage(file);
    ASSERT_TRUE(first);
    EXPECT_EQ(cache().addImage(file), first);
    EXPECT_EQ(cache().textureForKey(file), first);
    EXPECT_EQ(cache().keyForTexture(first.get()), file);
    EXPECT_EQ(first->path(), file);
    EXPECT_EQ(cache().textureCount(), 1u);
}

TEST_F(TextureCacheTest, MissingFileIsLoggedAndNotCached) {
    LogCapture logs;
    EXPECT_FALSE(cache().addImage(path("nope.png")));
    EXPECT_TRUE(logs.contains("nope.png"));
    EXPECT_EQ(cache().textureCount(), 0u);
}

TEST_F(TextureCacheTest, RemovalForgetsTexturesButHoldersKeepThem) {
    auto a = cache().addImage(png("a.png", 2, 2));
    cache().addImage(png("b.png", 2, 2));
    cache().removeUnusedTextures();  // b is held by nobody else
    EXPECT_EQ(cache().textureCount(), 1u);
    cache().removeTexture(a.get());
    EXPECT_EQ(cache().textureCount(), 0u);
    EXPECT_EQ(a->pixelsWide(), 2);
}

// A texture kept from an earlier cache comes back under its key without a
// decode; a key already taken keeps its texture.
TEST_F(TextureCacheTest, AKeptTextureIsFiledAgainUnderItsKey) {
    const std::string file = png("a.png", 4, 2);
    Ptr<Texture2D> kept = cache().addImage(file);
    ASSERT_TRUE(kept);
    EXPECT_EQ(cache().keys(), std::vector<std::string>{file});
    cache().removeAllTextures();
    // The counter is per thread, which suits addImage because it decodes on the calling thread.
    const uint64_t decodes = Image::decodesOnThisThread();
    EXPECT_EQ(cache().addTexture(kept, file), kept);
    EXPECT_EQ(cache().addImage(file), kept);
    EXPECT_EQ(Image::decodesOnThisThread(), decodes);
    EXPECT_EQ(cache().keyForTexture(kept.get()), file);
    Ptr<Texture2D> other = cache().addImage(png("b.png", 2, 2));
    // The key already belongs to `kept`, so that is what comes back; `other` stays under its own
    // b.png key, which makes two textures.
    EXPECT_EQ(cache().addTexture(other, file), kept);
    EXPECT_EQ(cache().textureCount(), 2u);
}

// Both decoding modes deliver the same way: never inside the call, always
// inside a later step, on the frame-loop thread.
class TextureCacheAsyncTest : public TextureCacheTest, public ::testing::WithParamInterface<bool> {
protected:
    // The base set-up purges the cache, so the mode is chosen after it.
    void SetUp() override {
        TextureCacheTest::SetUp();
        cache().setAsyncDecoding(GetParam());
    }
};

TEST_P(TextureCacheAsyncTest, CompletionArrivesInsideAStepOnTheFrameLoopThread) {
    std::string file = png("async.png", 6, 3);
    load(file);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(cache().pendingLoadCount(), 1u);
    step();
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->pixelsWide(), 6);
    EXPECT_EQ(cache().textureForKey(file).get(), got);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(cache().pendingLoadCount(), 0u);
    step();
    EXPECT_EQ(calls, 1);
}

TEST_P(TextureCacheAsyncTest, FailedLoadsReportNullInsideAStep) {
    spritetest::writeText(dir / "bad.png", "garbage");
    for (const char* name : {"bad.png", "missing.png"}) {
        LogCapture logs;
        calls = 0;
        // A non-null marker, compared but never dereferenced: starting from null, the check below
        // would pass even if the callback had written nothing.
        got = reinterpret_cast<Texture2D*>(1);
        load(path(name));
        EXPECT_EQ(calls, 0);
        step();
        EXPECT_EQ(calls, 1) << name;
        EXPECT_EQ(got, nullptr) << name;
        EXPECT_TRUE(logs.contains(name)) << name;
        EXPECT_FALSE(cache().textureForKey(path(name))) << name;
    }
}

TEST_P(TextureCacheAsyncTest, AlreadyCachedTextureStillWaitsForAStep) {
    std::string file = png("c.png", 2, 2);
    auto t = cache().addImage(file);
    load(file);
    EXPECT_EQ(calls, 0);
    step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, t.get());
}

TEST_P(TextureCacheAsyncTest, UnboundLoadStillCachesButCallsNobody) {
    std::string file = png("u.png", 2, 2);
    load(file);
    cache().unbindImageAsync(file);
    step();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(cache().textureForKey(file));
    EXPECT_EQ(cache().pendingLoadCount(), 0u);
}

TEST_P(TextureCacheAsyncTest, PurgeDropsLoadsInFlight) {
    load(png("p.png", 2, 2));
    cache().purge();
    // Chosen again so that the step runs in the mode under test, whatever the purge did to it.
    cache().setAsyncDecoding(GetParam());
    step();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(cache().textureCount(), 0u);
}

TEST_P(TextureCacheAsyncTest, ManyLoadsOfOneFileShareOneTexture) {
    std::string file = png("m.png", 3, 3);
    std::vector<Texture2D*> seen;
    for (int i = 0; i < 4; ++i) cache().addImageAsync(file, [&](Texture2D* t) { seen.push_back(t); });
    step();
    ASSERT_EQ(seen.size(), 4u);
    for (Texture2D* t : seen) EXPECT_EQ(t, seen[0]);
    EXPECT_EQ(cache().textureCount(), 1u);
}

// A relative asset root (`--assets assets` from the folder above): the worker
// gets a path it can open, not one prefixed with the root a second time.
TEST_P(TextureCacheAsyncTest, ARelativeAssetRootLoadsByName) {
    png("rel.png", 5, 4);
    const fs::path cwd = fs::current_path();
    const std::string previousRoot = FileUtils::instance().assetRoot();
    // The root is only the folder's last name, so it resolves only from the parent folder, which
    // must be current before setAssetRoot runs.
    fs::current_path(dir.parent_path());
    FileUtils::instance().setAssetRoot(dir.filename().string());
    LogCapture logs;
    load("rel.png");
    fs::current_path(cwd);  // the root was made absolute: the working folder no longer matters
    step();
    // Put back before the ASSERT below, which leaves the test on failure and would otherwise pass
    // this root on to later tests.
    FileUtils::instance().setAssetRoot(previousRoot);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(got) << (logs.lines().empty() ? "" : logs.lines().front());
    EXPECT_EQ(got->pixelsWide(), 5);
}

// False runs as "Immediate" and true as "Worker"; the name ends the test's name, so each run also
// gets its own temporary folder.
INSTANTIATE_TEST_SUITE_P(Decoding, TextureCacheAsyncTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Worker" : "Immediate"; });

/*
 * Checks how the program cache hands out shader programs by key and one shared uniform state per
 * program. The cache is a process-wide singleton, so the fixture empties it before and after each
 * test; the built-in programs are still found after that. Counts are therefore compared with a
 * value read earlier in the same test, not with a fixed number.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/ProgramCache.h"

using namespace engine;

class ProgramCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ProgramCache::instance().removeAll(); }
    void TearDown() override { ProgramCache::instance().removeAll(); }
    ProgramCache& cache = ProgramCache::instance();
};

TEST_F(ProgramCacheTest, BuiltinsAreThereUnderFixedKeys) {
    auto textured = cache.programForKey(ProgramCache::kPositionTextureColorNoMVP);
    auto colour = cache.programForKey(ProgramCache::kPositionColor);
    ASSERT_TRUE(textured);
    ASSERT_TRUE(colour);
    EXPECT_EQ(textured->vertexSource(), BuiltinShaders::positionTextureColorNoMVPVertex);
    EXPECT_EQ(textured->fragmentSource(), BuiltinShaders::positionTextureColorFragment);
    EXPECT_EQ(colour->fragmentSource(), BuiltinShaders::positionColorFragment);
    EXPECT_EQ(cache.programForKey("my assets/shaders/none.frag"), nullptr);
}

TEST_F(ProgramCacheTest, AddedProgramIsFoundByItsKeyUntilRemoveAll) {
    auto p = Program::create(BuiltinShaders::positionTextureColorNoMVPVertex, "void main() {}");
    cache.addProgram(p, "my assets/shaders/glow.frag");
    EXPECT_EQ(cache.programForKey("my assets/shaders/glow.frag"), p);
    // This count includes the built-ins, so a drop of exactly one after removeAll shows that just
    // the added program went.
    size_t withOne = cache.programCount();

    cache.removeAll();
    EXPECT_EQ(cache.programForKey("my assets/shaders/glow.frag"), nullptr);
    EXPECT_EQ(cache.programCount(), withOne - 1);
    EXPECT_TRUE(cache.programForKey(ProgramCache::kPositionColor));
}

TEST_F(ProgramCacheTest, NullProgramOrEmptyKeyIsLoggedAndIgnored) {
    LogCapture logs;
    size_t before = cache.programCount();
    cache.addProgram(nullptr, "x.frag");
    // The program is valid here, which leaves the empty key as the sole reason for refusal.
    // Looking it up must not log, or the count of two lines below would be off.
    cache.addProgram(cache.programForKey(ProgramCache::kPositionColor), "");
    EXPECT_EQ(cache.programCount(), before);
    EXPECT_EQ(logs.lines().size(), 2u);
    EXPECT_EQ(cache.sharedProgramState(nullptr), nullptr);
    EXPECT_EQ(logs.lines().size(), 3u);
}

TEST_F(ProgramCacheTest, EveryUserOfOneProgramGetsTheSameState) {
    cache.addProgram(Program::create(BuiltinShaders::positionTextureColorNoMVPVertex, "void main() {}"), "a.frag");
    // One lookup goes by program pointer and the other by key; both must end at the same object.
    auto first = cache.sharedProgramState(cache.programForKey("a.frag").get());
    auto second = cache.sharedProgramStateForKey("a.frag");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->program(), cache.programForKey("a.frag").get());

    // Since the state is shared, a uniform set through one pointer changes what the other users of
    // the program see.
    first->setUniform("u_brightness", 0.5f);
    ASSERT_NE(second->uniformAs<float>("u_brightness"), nullptr);
    EXPECT_EQ(*second->uniformAs<float>("u_brightness"), 0.5f);

    auto other = cache.sharedProgramStateForKey(ProgramCache::kPositionColor);
    EXPECT_NE(other, first);
    EXPECT_EQ(cache.sharedProgramStateForKey("missing.frag"), nullptr);
}

TEST_F(ProgramCacheTest, SharedStateKeepsItsProgramAliveAfterTheKeyIsGone) {
    cache.addProgram(Program::create("v", "f"), "gone.frag");
    auto state = cache.sharedProgramStateForKey("gone.frag");
    // This raw pointer owns nothing. Once the key is removed, the program lives on through the
    // reference held by state, and the lookup by pointer still finds that state.
    Program* program = state->program();
    cache.removeProgram("gone.frag");
    EXPECT_EQ(cache.sharedProgramState(program), state);
    EXPECT_EQ(state->program()->fragmentSource(), "f");
}

TEST_F(ProgramCacheTest, MarkAllForRebuildForgetsBackendHandles) {
    auto p = cache.programForKey(ProgramCache::kPositionTextureColorNoMVP);
    // Stands in for a renderer that has built the program. The reset must reach this same object,
    // because p is held across the call and read afterwards.
    p->setStatus(Program::Status::Built);
    p->setBackendHandle(7);
    cache.markAllForRebuild();
    EXPECT_EQ(p->status(), Program::Status::NotBuilt);
    EXPECT_EQ(p->backendHandle(), 0u);
}

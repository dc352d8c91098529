// The effect base: programs from shader files, the time uniform, rebuilding.
#include <gtest/gtest.h>

#include <cmath>

#include "core/effects/SimpleEffect.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/ProgramCache.h"
#include "engine/scene/Director.h"
#include "tests/core/effects/EffectsFixture.h"

namespace effectstest {
namespace {

constexpr const char* kShine = "my assets/shaders/shine.frag";

using EffectTest = EffectsTest;

TEST_F(EffectTest, TwoEffectsOfOneShaderShareTheProgramAndTheUniforms) {
    auto a = SimpleEffect::create(kShine);
    auto b = SimpleEffect::create(kShine);
    ASSERT_NE(a->getProgramState(), nullptr);
    // One state for both means that a uniform written through one effect is also what the other
    // draws with.
    EXPECT_EQ(a->getProgramState(), b->getProgramState());
    EXPECT_EQ(a->getProgramState()->program(), engine::ProgramCache::instance().programForKey(kShine).get());
    EXPECT_NE(a->getFragmentSource().find("u_timeAngle"), std::string::npos);

    auto copy = a->clone();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), a.get());
    EXPECT_EQ(copy->getProgramState(), a->getProgramState());
    // The clone comes back as a base pointer; the cast shows that it kept its real type, and with
    // it the shader path.
    EXPECT_EQ(dynamic_cast<SimpleEffect*>(copy.get())->getShaderPath(), kShine);
}

TEST_F(EffectTest, AMissingShaderGivesAnEffectThatDrawsNothing) {
    auto effect = SimpleEffect::create("my assets/shaders/missing.frag");
    // Creation still succeeds without the file. What tells such an effect apart is its null
    // program state, so callers have to check that and not the pointer.
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->getProgramState(), nullptr);
    EXPECT_TRUE(h->logged("missing.frag"));
    effect->prepareForRender(nullptr);  // nothing to feed, no crash
    EXPECT_EQ(engine::ProgramCache::instance().programForKey("my assets/shaders/missing.frag"), nullptr);
}

TEST_F(EffectTest, ABareEffectCannotBeCloned) {
    auto bare = engine::make<Effect>();
    EXPECT_FALSE(bare->clone());
    EXPECT_FALSE(bare->initProgramState(""));
}

TEST_F(EffectTest, TheTimeUniformRunsUpToNinetyAndStartsAgain) {
    auto effect = SimpleEffect::create(kShine);
    // Takes an absolute frame number and steps the difference, so calls must go upwards: a smaller
    // number would wrap around in the unsigned subtraction. The uniform is written by
    // prepareForRender, not by the step, hence the call between stepping and reading.
    auto timeAt = [&](uint64_t frames) {
        h->step(static_cast<int>(frames - h->frameCount()));
        effect->prepareForRender(nullptr);
        return *effect->getProgramState()->uniformAs<float>("u_timeAngle");
    };
    // At 60 frames a second, frame 5399 is 89.983 s, frame 5400 is 90 s and wraps to 0, and frame
    // 6015 is 100.25 s, which leaves 10.25.
    EXPECT_NEAR(timeAt(5399), 89.983f, 1e-3);  // just under 90 s
    EXPECT_NEAR(timeAt(5400), 0.f, 1e-3);      // and round again
    EXPECT_NEAR(timeAt(6015), 10.25f, 1e-3);   // 100.25 s of nominal time
}

TEST_F(EffectTest, ARebuiltRendererRecompilesTheProgramFromTheKeptSource) {
    auto effect = SimpleEffect::create(kShine);
    engine::Program* program = effect->getProgramState()->program();
    // Set by hand so that NotBuilt after the event proves the program was reset and had not merely
    // stayed unbuilt.
    program->setStatus(engine::Program::Status::Built);
    const uint32_t before = program->generation();
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(Effect::kRendererRecreatedEvent);
    EXPECT_EQ(program->generation(), before + 1);
    EXPECT_EQ(program->status(), engine::Program::Status::NotBuilt);
    EXPECT_EQ(program->fragmentSource(), effect->getFragmentSource());

    // A destroyed effect no longer listens.
    effect.reset();
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(Effect::kRendererRecreatedEvent);
    // Still one above the start: a second increase would mean the destroyed effect had answered
    // the event.
    EXPECT_EQ(program->generation(), before + 1);
}

}  // namespace
}  // namespace effectstest

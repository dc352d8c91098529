/*
 * Checks that a program state keeps named uniforms of six types, and that a read must ask for the
 * type that was stored. uniformAs returns a pointer to the value, or null when the name or type
 * does not match.
 */
#include <gtest/gtest.h>

#include "engine/render/ProgramState.h"

using namespace engine;

TEST(ProgramState, NeedsAProgram) { EXPECT_EQ(ProgramState::create(nullptr), nullptr); }

TEST(ProgramState, StoresEveryUniformTypeAndReadsItBack) {
    auto state = ProgramState::create(Program::create("v", "f"));
    ASSERT_TRUE(state);
    auto texture = Texture2D::createWithRGBA(std::vector<uint8_t>(4, 255), 1, 1, PixelFormat::RGBA8888, 1);
    ASSERT_TRUE(texture);

    state->setUniform("u_alpha", 0.25f);
    // The type of the argument decides what is stored: 1 is kept as an int, while 0.25f above is
    // kept as a float.
    state->setUniform("u_spriteRotated", 1);
    state->setUniform("u_contentSize", Vec2(40, 20));
    state->setUniform("u_lightPos", Vec3(1, 2, 3));
    state->setUniform("u_labelColor", Vec4(1, 0.5f, 0, 1));
    state->setUniform("u_normals", texture);

    EXPECT_EQ(*state->uniformAs<float>("u_alpha"), 0.25f);
    EXPECT_EQ(*state->uniformAs<int>("u_spriteRotated"), 1);
    EXPECT_EQ(*state->uniformAs<Vec2>("u_contentSize"), Vec2(40, 20));
    EXPECT_EQ(*state->uniformAs<Vec3>("u_lightPos"), Vec3(1, 2, 3));
    EXPECT_EQ(*state->uniformAs<Vec4>("u_labelColor"), Vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(*state->uniformAs<Ptr<Texture2D>>("u_normals"), texture);
    EXPECT_EQ(state->uniforms().size(), 6u);

    // Wrong type or unknown name: nothing, no crash.
    EXPECT_EQ(state->uniformAs<int>("u_alpha"), nullptr);
    EXPECT_EQ(state->uniform("u_missing"), nullptr);

    // Setting again replaces, also with another type.
    state->setUniform("u_alpha", 2);
    // The name now holds an int in place of the float, and the count stays at six because no
    // second entry was made.
    EXPECT_EQ(*state->uniformAs<int>("u_alpha"), 2);
    EXPECT_EQ(state->uniforms().size(), 6u);
}

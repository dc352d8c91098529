// Shader programs from source with their uniform sets, and programs that do not build.
#include <gtest/gtest.h>

#include "engine/render/BuiltinShaders.h"
#include "engine/render/ProgramCache.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "tests/desktop/GlFixture.h"

namespace desktoptest {
namespace {

using namespace engine;

// Draws sprites with custom fragment programs through the GL renderer and judges the result by
// read-back pixels, program status and log lines. Each test makes a Program from source, adds it
// to the ProgramCache under a path, and wraps it in a ProgramState that holds the uniform values.
// That state goes onto a sprite, and show draws it. The path matters because the log messages name
// the program by it. Status is read after drawing, since a program is built when it is used.
Ptr<Texture2D> solid(uint8_t r, uint8_t g, uint8_t b) {
    return Texture2D::createWithRGBA({r, g, b, 255}, 1, 1, PixelFormat::RGBA8888, 1.f);
}

// Each uniform kind lands in a channel, so a lost or swapped value shows in the colour.
const char* const kUniformsFragment = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_red;
uniform int u_greenByte;
uniform vec2 u_blueParts;
uniform vec3 u_scale;
uniform vec4 u_tint;
uniform sampler2D u_extra;
void main()
{
    vec4 own = texture2D(u_texture, v_texCoord);
    vec4 extra = texture2D(u_extra, vec2(0.5, 0.5));
    vec3 c = vec3(u_red, float(u_greenByte) / 255.0, u_blueParts.x + u_blueParts.y) * u_scale;
    gl_FragColor = vec4(c * extra.rgb * u_tint.rgb + own.rgb * 0.0, 1.0);
}
)";

class GlShaderTest : public GlTest {
protected:
    // The 1 x 1 texture scaled by 100 covers x 190 to 290 and y 110 to 210, so a probe at (240,
    // 160) hits the sprite while (10, 10) and (40, 40) stay outside it.
    Ptr<Sprite> spriteWith(Ptr<ProgramState> state) {
        auto sprite = Sprite::createWithTexture(solid(0, 0, 0));
        sprite->setScale(100);
        sprite->setPosition(240, 160);
        sprite->setProgramState(std::move(state));
        return sprite;
    }
};

TEST_F(GlShaderTest, EveryUniformKindReachesTheProgram) {
    auto program = Program::create(BuiltinShaders::positionTextureColorNoMVPVertex, kUniformsFragment);
    ProgramCache::instance().addProgram(program, "shaders/test-uniforms.fsh");
    auto state = ProgramState::create(program);
    state->setUniform("u_red", 0.8f);
    state->setUniform("u_greenByte", 100);
    state->setUniform("u_blueParts", Vec2(0.25f, 0.25f));
    state->setUniform("u_scale", Vec3(1, 0.5f, 1));
    state->setUniform("u_tint", Vec4(1, 1, 1, 1));
    // A second sampler beside the sprite's own texture. That one is black, so if u_extra read it
    // by mistake the whole product would be black.
    state->setUniform("u_extra", solid(255, 255, 128));
    auto scene = Scene::create();
    scene->addChild(spriteWith(state));
    show(scene);
    EXPECT_EQ(program->status(), Program::Status::Built);
    // Red is 0.8 * 255 = 204, green is 100 * 0.5 = 50, and blue is (0.25 + 0.25) * 128 = 64.
    EXPECT_TRUE(sameColor(pixelAt(240, 160), Color4B(204, 50, 64, 255)));
    EXPECT_TRUE(sameColor(pixelAt(10, 10), Color4B(0, 0, 0, 255)));

    // New values show on the next frame.
    state->setUniform("u_red", 0.f);
    frame();
    EXPECT_TRUE(sameColor(pixelAt(240, 160), Color4B(0, 50, 64, 255)));
}

TEST_F(GlShaderTest, AValueOfTheWrongTypeIsLoggedAndLeftOut) {
    auto program = Program::create(BuiltinShaders::positionTextureColorNoMVPVertex, kUniformsFragment);
    ProgramCache::instance().addProgram(program, "shaders/test-types.fsh");
    auto state = ProgramState::create(program);
    state->setUniform("u_red", Vec2(1, 1));  // declared float
    state->setUniform("u_scale", Vec3(1, 1, 1));
    state->setUniform("u_tint", Vec4(1, 1, 1, 1));
    state->setUniform("u_greenByte", 255);
    state->setUniform("u_extra", solid(255, 255, 255));
    auto scene = Scene::create();
    scene->addChild(spriteWith(state));
    show(scene);
    EXPECT_TRUE(h->logged("uniform 'u_red' of 'shaders/test-types.fsh' is set with a value of another type"));
    // The refused u_red and the never set u_blueParts both keep 0, the value GL gives uniforms at
    // linking, so only green is left.
    EXPECT_TRUE(sameColor(pixelAt(240, 160), Color4B(0, 255, 0, 255)));
}

TEST_F(GlShaderTest, ABrokenShaderIsLoggedWithItsPathAndMessageAndNotDrawn) {
    const std::string broken = "precision mediump float;\nvoid main() { gl_FragColor = vec4(1.0) + ; }\n";
    auto program = Program::create(BuiltinShaders::positionTextureColorNoMVPVertex, broken);
    ProgramCache::instance().addProgram(program, "shaders/broken.fsh");
    auto scene = Scene::create();
    // The broken sprite comes first in the scene, so the green one shows that drawing goes on
    // after a program has failed.
    scene->addChild(spriteWith(ProgramState::create(program)));
    auto fine = Sprite::createWithTexture(solid(0, 255, 0));
    fine->setScale(20);
    fine->setPosition(40, 40);
    scene->addChild(fine);
    show(scene);
    // A second frame gives a repeated report the chance to appear; the count below must still be
    // 1.
    frame();

    EXPECT_EQ(program->status(), Program::Status::Failed);
    int reports = 0;
    for (const std::string& line : h->logLines()) {
        if (line.find("fragment shader of 'shaders/broken.fsh' failed to compile: ") == std::string::npos) continue;
        ++reports;
        // "compile: " has 9 characters, so a line longer than its position plus 12 carries at
        // least 4 characters of compiler message.
        EXPECT_GT(line.size(), line.find("compile: ") + 12) << "no compiler message in: " << line;
    }
    EXPECT_EQ(reports, 1) << "reported once, not every frame";
    EXPECT_TRUE(sameColor(pixelAt(240, 160), Color4B(0, 0, 0, 255)));  // skipped
    EXPECT_TRUE(sameColor(pixelAt(40, 40), Color4B(0, 255, 0, 255)));  // the rest still drawn

    // Fixed sources build at the next use.
    program->setSources(BuiltinShaders::positionTextureColorNoMVPVertex, BuiltinShaders::positionTextureColorFragment);
    // The sprite and its ProgramState are left as they were; new sources on the same Program are
    // enough to leave the Failed status.
    frame();
    EXPECT_EQ(program->status(), Program::Status::Built);
}

}  // namespace
}  // namespace desktoptest

/*
 * Searches the text of the built-in shaders for the declarations and expressions that use the
 * shared name constants, without compiling anything. Attributes and uniforms are matched together
 * with their type, so a changed type fails as a changed name does. The match is literal, so a
 * difference in spacing inside a declaration fails too.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/BuiltinShaders.h"

using namespace engine;

// The GL backend binds these names as they are; a renamed one would draw nothing.
TEST(BuiltinShaders, DeclareTheNamesTheBackendBinds) {
    struct Case {
        const char* source;
        std::vector<std::string> names;
    };
    // The constants are copied into strings so that the table below can join them to literals with
    // +.
    const std::string position = BuiltinShaders::kAttributePosition, color = BuiltinShaders::kAttributeColor,
                      texCoord = BuiltinShaders::kAttributeTexCoord, projection = BuiltinShaders::kUniformProjection,
                      texture = BuiltinShaders::kUniformTexture, vColor = BuiltinShaders::kVaryingColor,
                      vTex = BuiltinShaders::kVaryingTexCoord;
    const Case cases[] = {
        {BuiltinShaders::positionTextureColorNoMVPVertex,
         {"attribute vec4 " + position, "attribute vec4 " + color, "attribute vec2 " + texCoord,
          "uniform mat4 " + projection, vColor, vTex}},
        {BuiltinShaders::positionTextureColorFragment,
         {"uniform sampler2D " + texture, "texture2D(" + texture + ", " + vTex + ") * " + vColor}},
        {BuiltinShaders::positionColorNoMVPVertex,
         {"attribute vec4 " + position, "attribute vec4 " + color, "uniform mat4 " + projection, vColor}},
        {BuiltinShaders::positionColorFragment, {"gl_FragColor = " + vColor}},
    };
    for (const Case& c : cases) {
        std::string src = c.source;
        EXPECT_NE(src.find("void main()"), std::string::npos);
        // A failure prints the missing text and then the whole shader source.
        for (const std::string& name : c.names) EXPECT_NE(src.find(name), std::string::npos) << name << "\n" << src;
    }
    // No model-view matrix: vertices arrive in world space.
    EXPECT_EQ(std::string(BuiltinShaders::positionTextureColorNoMVPVertex).find("MV"), std::string::npos);
}

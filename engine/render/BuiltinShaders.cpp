/*
 * Defines two vertex and fragment shader pairs, one textured and one plain. Within a pair the
 * varyings must agree in name and type, or linking fails.
 */
#include "engine/render/BuiltinShaders.h"

namespace engine {

const char* const BuiltinShaders::positionTextureColorNoMVPVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;

uniform mat4 u_projection;

varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;

void main()
{
    gl_Position = u_projection * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// The product tints and fades the texture: a white texel with alpha 0.5 under vertex colour (1, 0,
// 0, 1) gives (1, 0, 0, 0.5).
const char* const BuiltinShaders::positionTextureColorFragment = R"(
precision mediump float;

varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;

uniform sampler2D u_texture;

void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_fragmentColor;
}
)";

const char* const BuiltinShaders::positionColorNoMVPVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;

uniform mat4 u_projection;

varying lowp vec4 v_fragmentColor;

void main()
{
    gl_Position = u_projection * a_position;
    v_fragmentColor = a_color;
}
)";

// GLSL ES gives fragment shaders no default float precision, hence the precision line.
const char* const BuiltinShaders::positionColorFragment = R"(
precision mediump float;

varying lowp vec4 v_fragmentColor;

void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

}  // namespace engine

#pragma once
// The shaders the engine ships with, as GLSL ES 1.00 source (OpenGL ES 2.0).
//
// Every program a backend links must use these names, which it binds as they
// are:
//   attributes  a_position (vec4), a_color (vec4, normalised bytes), a_texCoord (vec2)
//   uniforms    u_projection (mat4): design space to clip space, set by the backend
//               u_texture (sampler2D): texture unit 0, the command's own texture
//   varyings    v_fragmentColor (vec4), v_texCoord (vec2)
// The renderer transforms vertices into world (design) space on the CPU, so
// the vertex shaders apply only the projection. Fragment shaders of effects
// are written against positionTextureColorNoMVPVertex and read the same
// varyings; further sampler uniforms they declare take the units after 0.
namespace engine {

struct BuiltinShaders {
    // --- names shared by every program ---
    static constexpr const char* kAttributePosition = "a_position";
    static constexpr const char* kAttributeColor = "a_color";
    static constexpr const char* kAttributeTexCoord = "a_texCoord";
    static constexpr const char* kUniformProjection = "u_projection";
    static constexpr const char* kUniformTexture = "u_texture";
    static constexpr const char* kVaryingColor = "v_fragmentColor";
    static constexpr const char* kVaryingTexCoord = "v_texCoord";

    // Textured, coloured vertices already in world space: position, colour and
    // texture coordinate are passed on; only u_projection is applied.
    static const char* const positionTextureColorNoMVPVertex;
    // texture2D(u_texture, v_texCoord) * v_fragmentColor.
    static const char* const positionTextureColorFragment;
    // Untextured, coloured vertices in world space (draw nodes, layers, fades).
    static const char* const positionColorNoMVPVertex;
    // v_fragmentColor as it is.
    static const char* const positionColorFragment;
};

}  // namespace engine

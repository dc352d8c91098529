#pragma once
// One Program compiled and linked for OpenGL ES 2, with the active
// uniforms it declares. Attributes are bound to fixed locations (position 0,
// colour 1, texture coordinate 2) before linking, so every program takes the
// same vertex layout.
#include <GLES2/gl2.h>

#include <map>
#include <set>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramState.h"

namespace engine {

class GlProgram {
public:
    static constexpr GLuint kPositionLocation = 0, kColorLocation = 1, kTexCoordLocation = 2;

    // Compiles and links `program`; `name` (its cache key or source path) is
    // used in the log. On failure the compiler's or linker's message is
    // logged and isValid() is false.
    GlProgram(Program& program, const std::string& name);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool isValid() const { return handle_ != 0; }
    // The context the program lived in is gone: forget its name without a GL call.
    void abandon() { handle_ = 0; }
    GLuint handle() const { return handle_; }
    // The engine program generation this was built from (rebuilt when it changes).
    uint32_t generation() const { return generation_; }

    // Sets u_projection and u_texture (unit 0), then every uniform of
    // `state` the program declares; texture uniforms go to units 1, 2, ...
    // in name order. `bindTexture` uploads/binds an engine texture to the
    // active unit. A value whose type does not match the declaration is
    // logged once and left out.
    template <class BindTexture>
    void apply(const float* projection, const ProgramState* state, BindTexture bindTexture);

private:
    struct Uniform {
        GLint location = -1;
        GLenum type = 0;
    };
    GLuint compile(GLenum stage, const std::string& source, const std::string& name);
    bool setValue(const Uniform& u, const UniformValue& v);
    void reportMismatch(const std::string& uniform);

    GLuint handle_ = 0;
    uint32_t generation_ = 0;
    std::string name_;
    std::map<std::string, Uniform> uniforms_;
    std::set<std::string> reported_;
};

template <class BindTexture>
void GlProgram::apply(const float* projection, const ProgramState* state, BindTexture bindTexture) {
    glUseProgram(handle_);
    if (auto it = uniforms_.find("u_projection"); it != uniforms_.end())
        glUniformMatrix4fv(it->second.location, 1, GL_FALSE, projection);
    if (auto it = uniforms_.find("u_texture"); it != uniforms_.end()) glUniform1i(it->second.location, 0);
    if (!state) return;
    GLint unit = 1;
    for (const auto& [name, value] : state->uniforms()) {
        auto it = uniforms_.find(name);
        if (it == uniforms_.end() || name == "u_projection" || name == "u_texture") continue;
        if (const auto* tex = std::get_if<Ptr<Texture2D>>(&value)) {
            if (it->second.type != GL_SAMPLER_2D) {
                reportMismatch(name);
                continue;
            }
            glActiveTexture(GL_TEXTURE0 + unit);
            bindTexture(tex->get());
            glUniform1i(it->second.location, unit);
            ++unit;
            continue;
        }
        if (!setValue(it->second, value)) reportMismatch(name);
    }
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine

#pragma once
// The uniform values bound to one program, by uniform name. A backend binds
// "u_texture" to texture unit 0 (the command's own texture) and every texture
// uniform set here to the following units, in name order.
#include <map>
#include <string>
#include <variant>

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/render/Program.h"
#include "engine/textures/Texture2D.h"

namespace engine {

using UniformValue = std::variant<float, int, Vec2, Vec3, Vec4, Ptr<Texture2D>>;

class ProgramState : public Ref {
public:
    static Ptr<ProgramState> create(Ptr<Program> program);

    Program* program() const { return program_.get(); }

    void setUniform(const std::string& name, float v) { uniforms_[name] = v; }
    void setUniform(const std::string& name, int v) { uniforms_[name] = v; }
    void setUniform(const std::string& name, Vec2 v) { uniforms_[name] = v; }
    void setUniform(const std::string& name, Vec3 v) { uniforms_[name] = v; }
    void setUniform(const std::string& name, Vec4 v) { uniforms_[name] = v; }
    void setUniform(const std::string& name, Ptr<Texture2D> t) { uniforms_[name] = std::move(t); }

    const std::map<std::string, UniformValue>& uniforms() const { return uniforms_; }
    const UniformValue* uniform(const std::string& name) const;
    // The value under `name` when it holds a T, else null.
    template <class T>
    const T* uniformAs(const std::string& name) const {
        const UniformValue* v = uniform(name);
        return v ? std::get_if<T>(v) : nullptr;
    }

private:
    Ptr<Program> program_;
    std::map<std::string, UniformValue> uniforms_;
};

}  // namespace engine

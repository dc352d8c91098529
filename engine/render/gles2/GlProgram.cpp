/*
 * Builds a linked GL program from two GLSL sources and fills a table of its active uniforms, all
 * in the constructor, which needs a current GL context. apply() later looks names up in that table
 * and passes plain values to setValue; values that do not fit end in reportMismatch. A failed
 * build leaves handle_ at 0 and the table empty, with the driver's message in the log.
 */
#include "engine/render/gles2/GlProgram.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/render/BuiltinShaders.h"

namespace engine {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating null in this length, so 1 already means an empty log.
    if (length <= 1) return "(no message)";
    std::vector<char> text(static_cast<size_t>(length));
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string s(text.data());
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

}  // namespace

GlProgram::GlProgram(Program& program, const std::string& name)
    : generation_(program.generation()), name_(name) {
    GLuint vs = compile(GL_VERTEX_SHADER, program.vertexSource(), name);
    GLuint fs = compile(GL_FRAGMENT_SHADER, program.fragmentSource(), name);
    // Both stages are compiled before this check, so one run logs the errors of both; the stage
    // that did compile has to be released here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Attribute bindings take effect only at the next link, so these calls must come before
    // glLinkProgram.
    glBindAttribLocation(p, kPositionLocation, BuiltinShaders::kAttributePosition);
    glBindAttribLocation(p, kColorLocation, BuiltinShaders::kAttributeColor);
    glBindAttribLocation(p, kTexCoordLocation, BuiltinShaders::kAttributeTexCoord);
    glLinkProgram(p);
    // Attached shaders are only flagged here; GL frees them together with the program, so deleting
    // the program is enough later.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        log("GlRenderer: shader program '%s' failed to link: %s", name.c_str(), infoLog(p, true).c_str());
        glDeleteProgram(p);
        return;
    }
    handle_ = p;

    GLint count = 0, maxLength = 0;
    glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(p, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::vector<char> buffer(static_cast<size_t>(maxLength > 0 ? maxLength : 1));
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p, static_cast<GLuint>(i), maxLength, nullptr, &size, &type, buffer.data());
        std::string uniformName(buffer.data());
        // Arrays are reported as "name[0]"; they are set through their first element.
        if (auto bracket = uniformName.find('['); bracket != std::string::npos) uniformName.resize(bracket);
        // The location is asked for under the reported name but stored under the short one:
        // "u_weights[0]" is found as "u_weights". A uniform the linker dropped as unused never
        // gets an entry, so apply() skips it silently.
        uniforms_[uniformName] = {glGetUniformLocation(p, buffer.data()), type};
    }
}

GlProgram::~GlProgram() {
    // After abandon() the handle is 0, so no GL call reaches a context that is gone.
    if (handle_) glDeleteProgram(handle_);
}

GLuint GlProgram::compile(GLenum stage, const std::string& source, const std::string& name) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log("GlRenderer: %s shader of '%s' failed to compile: %s",
                    stage == GL_VERTEX_SHADER ? "vertex" : "fragment", name.c_str(), infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// glUniform* writes to the program in use, so apply() calls glUseProgram first. An int widens to a
// float uniform (3 becomes 3.0), but a float for an int uniform is refused.
bool GlProgram::setValue(const Uniform& u, const UniformValue& v) {
    if (const float* f = std::get_if<float>(&v)) {
        if (u.type != GL_FLOAT) return false;
        glUniform1f(u.location, *f);
    } else if (const int* i = std::get_if<int>(&v)) {
        if (u.type == GL_INT || u.type == GL_BOOL || u.type == GL_SAMPLER_2D) glUniform1i(u.location, *i);
        else if (u.type == GL_FLOAT) glUniform1f(u.location, static_cast<float>(*i));
        else return false;
    } else if (const auto* v2 = std::get_if<Vec2>(&v)) {
        if (u.type != GL_FLOAT_VEC2) return false;
        glUniform2f(u.location, v2->x, v2->y);
    } else if (const auto* v3 = std::get_if<Vec3>(&v)) {
        if (u.type != GL_FLOAT_VEC3) return false;
        glUniform3f(u.location, v3->x, v3->y, v3->z);
    } else if (const auto* v4 = std::get_if<Vec4>(&v)) {
        if (u.type != GL_FLOAT_VEC4) return false;
        glUniform4f(u.location, v4->x, v4->y, v4->z, v4->w);
    } else {
        // Only a texture value gets here; apply() binds those itself.
        return false;
    }
    return true;
}

void GlProgram::reportMismatch(const std::string& uniform) {
    // insert() yields false for a name already reported, which keeps a repeated apply() from
    // filling the log.
    if (!reported_.insert(uniform).second) return;
    log("GlRenderer: uniform '%s' of '%s' is set with a value of another type; left out", uniform.c_str(),
                name_.c_str());
}

}  // namespace engine

#pragma once
// The engine's renderer drawn with OpenGL ES 2. Every flushed batch is drawn
// in order; consecutive commands that share program, uniform set, texture and
// blend are merged into one draw call. Vertices are moved to world (design)
// space on the CPU and the director's projection maps them onto the
// viewport. ClipBegin/ClipEnd become nested scissor rectangles. The vertex
// and index buffers are allocated once (grown when a batch needs more) and
// refilled with glBufferSubData, and the CPU-side lists keep their storage,
// so a steady frame allocates nothing in this code. A program
// that fails to compile or link is logged once and what uses it is skipped.
// Needs a current GL context for its whole life; making one is the platform
// layer's job (desktop/gl/GlContext on SDL, the phone's GL surface).
#include <GLES2/gl2.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gles2/GlProgram.h"
#include "engine/render/gles2/GlTextures.h"
#include "engine/render/Renderer.h"

namespace engine {

class GlRenderer : public Renderer {
public:
    // Viewport in pixels: the drawable the frame is shown in.
    GlRenderer(int viewportWidth, int viewportHeight);
    ~GlRenderer() override;

    void setViewport(int width, int height);
    // The GL context was lost (a phone's surface destroyed): forgets every GL
    // name without a GL call, so destroying this renderer touches no context.
    // The next renderer, in a new context, builds programs and buffers again
    // and decodes released textures again from their files.
    void abandonContext();
    int viewportWidth() const { return viewportW_; }
    int viewportHeight() const { return viewportH_; }

    void beginFrame(const Color4F& clearColor) override;
    void endFrame() override;

    // Draw calls issued since the frame began.
    int drawCallCount() const { return drawCalls_; }
    size_t textureCount() const { return textures_.size(); }

protected:
    void drawCommands(std::span<const RenderCommand* const> commands) override;

private:
    struct BatchKey {
        Program* program = nullptr;
        const ProgramState* state = nullptr;
        Texture2D* texture = nullptr;
        BlendFunc blend;
        bool operator==(const BatchKey&) const = default;
    };
    struct ScissorBox {
        GLint x = 0, y = 0;
        GLsizei w = 0, h = 0;
    };

    Program* programOf(const RenderCommand& cmd) const;
    // The built program, or null when it cannot be used (failure logged once).
    GlProgram* glProgramFor(Program* program);
    void append(const RenderCommand& cmd, const BatchKey& key);
    void flush();
    // Writes `bytes` into the bound buffer, growing its storage only when it is too small.
    static void upload(GLenum target, const void* data, size_t bytes, size_t& capacity);
    void pushClip(const Rect& worldRect);
    void popClip();
    void applyScissor();

    int viewportW_, viewportH_;
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
    size_t vertexCapacity_ = 0, indexCapacity_ = 0;  // bytes of storage the buffers have
    GlTextures textures_;
    struct ProgramEntry {
        Ptr<Program> program;  // kept so the key is never reused by another program
        std::unique_ptr<GlProgram> gl;
    };
    std::unordered_map<const Program*, ProgramEntry> programs_;

    BatchKey batchKey_;
    std::vector<V3F_C4B_T2F> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<ScissorBox> clips_;
    int drawCalls_ = 0;
};

}  // namespace engine

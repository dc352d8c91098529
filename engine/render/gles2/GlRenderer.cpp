/*
 * Turns render commands into indexed GL draws, keeping their order. drawCommands hands each
 * drawable command to append, which adds its transformed vertices and its indices to the CPU
 * lists, and flush sends those lists to GL with the program, blend and texture held in batchKey_.
 * A batch ends when the key changes, when it would outgrow 16-bit indices, at a clip's begin or
 * end, and after the last command. Whatever changes GL state or the key therefore has to flush
 * first.
 */
#include "engine/render/gles2/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/ProgramCache.h"

namespace engine {

namespace {

// The last index of a full batch is 65534, so adding a command's base to its own indices never
// wraps a uint16_t.
constexpr size_t kMaxVertices = 65535;  // 16-bit indices

std::string programName(const Program* program) {
    std::string key = ProgramCache::instance().keyForProgram(program);
    if (!key.empty()) return key;
    return "unnamed program #" + std::to_string(program->objectId());
}

}  // namespace

GlRenderer::GlRenderer(int viewportWidth, int viewportHeight)
    : viewportW_(viewportWidth), viewportH_(viewportHeight) {
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
}

// The engine programs can be held elsewhere and outlive this renderer, so each is put back to not
// built, with no handle left from here.
GlRenderer::~GlRenderer() {
    for (auto& [key, entry] : programs_) {
        entry.program->setStatus(Program::Status::NotBuilt);
        entry.program->setBackendHandle(0);
    }
    programs_.clear();
    // Both names are zero after abandonContext, which keeps the destructor from deleting buffers
    // without a context.
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

// The programs stay in the map, so the destructor can still reset their status and handle.
void GlRenderer::abandonContext() {
    for (auto& [key, entry] : programs_)
        if (entry.gl) entry.gl->abandon();
    textures_.abandon();
    vertexBuffer_ = indexBuffer_ = 0;
    vertexCapacity_ = indexCapacity_ = 0;
}

void GlRenderer::setViewport(int width, int height) {
    viewportW_ = width;
    viewportH_ = height;
}

void GlRenderer::beginFrame(const Color4F& clearColor) {
    Renderer::beginFrame(clearColor);
    drawCalls_ = 0;
    clips_.clear();
    glViewport(0, 0, viewportW_, viewportH_);
    // glClear obeys the scissor box, so a clip left on from the last frame would leave the area
    // outside it uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlRenderer::endFrame() {
    // Comes before the sweep, which may delete a GL texture that pending vertices would still
    // need.
    flush();
    textures_.sweep();
}

Program* GlRenderer::programOf(const RenderCommand& cmd) const {
    if (cmd.programState && cmd.programState->program()) return cmd.programState->program();
    const char* key = cmd.texture ? ProgramCache::kPositionTextureColorNoMVP
                                  : ProgramCache::kPositionColor;
    return ProgramCache::instance().programForKey(key).get();
}

GlProgram* GlRenderer::glProgramFor(Program* program) {
    if (!program) return nullptr;
    ProgramEntry& entry = programs_[program];
    if (!entry.program) entry.program = Ptr<Program>(program);
    // A failed build stays in the map as well, so it is not tried again at every flush; a new
    // generation or a status put back to NotBuilt brings another attempt.
    const bool stale = !entry.gl || entry.gl->generation() != program->generation() ||
                       program->status() == Program::Status::NotBuilt;
    if (stale) {
        entry.gl = std::make_unique<GlProgram>(*program, programName(program));
        program->setStatus(entry.gl->isValid() ? Program::Status::Built : Program::Status::Failed);
        program->setBackendHandle(entry.gl->handle());
    }
    return entry.gl->isValid() ? entry.gl.get() : nullptr;
}

void GlRenderer::drawCommands(std::span<const RenderCommand* const> commands) {
    using Type = RenderCommand::Type;
    for (const RenderCommand* queued : commands) {
        const RenderCommand& cmd = *queued;
        switch (cmd.type) {
            case Type::ClipBegin:
                // The vertices gathered so far belong to the old scissor box and must be drawn
                // before it changes.
                flush();
                pushClip(cmd.clipRect);
                break;
            case Type::ClipEnd:
                flush();
                popClip();
                break;
            case Type::Quads:
            case Type::Triangles: {
                BatchKey key{programOf(cmd), cmd.programState.get(), cmd.texture.get(), cmd.blend};
                append(cmd, key);
                break;
            }
        }
    }
    // The batch key holds raw pointers taken from the commands, so nothing stays pending once this
    // call returns.
    flush();
}

void GlRenderer::append(const RenderCommand& cmd, const BatchKey& key) {
    const bool quads = cmd.type == RenderCommand::Type::Quads;
    const size_t added = quads ? cmd.quads.size() * 4 : cmd.vertices.size();
    if (added == 0) return;
    if (added > kMaxVertices) {
        log("GlRenderer: a command of %zu vertices is more than one draw call can take; skipped", added);
        return;
    }
    // With 65000 vertices pending, a command of 600 would reach 65600, so the batch is drawn first
    // and the command starts a new one at base 0.
    if (!(key == batchKey_) || vertices_.size() + added > kMaxVertices) flush();
    // Set only after the flush, which still reads the old batch's key.
    batchKey_ = key;

    const auto base = static_cast<uint16_t>(vertices_.size());
    auto put = [&](const V3F_C4B_T2F& v) {
        V3F_C4B_T2F w = v;
        w.vertex = cmd.transform.transformPoint(v.vertex);
        vertices_.push_back(w);
    };
    if (quads) {
        for (size_t i = 0; i < cmd.quads.size(); ++i) {
            const Quad& q = cmd.quads[i];
            put(q.bl);
            put(q.br);
            put(q.tl);
            put(q.tr);
            // Corners bl, br, tl, tr take offsets 0 to 3, giving the triangles bl-br-tl and
            // br-tr-tl. With base 100, the third quad starts at 108 and adds 108, 109, 110, 109,
            // 111, 110.
            const auto b = static_cast<uint16_t>(base + i * 4);
            for (uint16_t o : {0, 1, 2, 1, 3, 2}) indices_.push_back(static_cast<uint16_t>(b + o));
        }
        return;
    }
    // All indices are checked before any vertex is added, so a rejected command leaves the lists
    // as they were. An index too large would reach into another command's vertices.
    for (uint16_t index : cmd.indices) {
        if (index >= cmd.vertices.size()) {
            log("GlRenderer: triangle index %u past the %zu vertices of its command; command skipped",
                        static_cast<unsigned>(index), cmd.vertices.size());
            return;
        }
    }
    for (const V3F_C4B_T2F& v : cmd.vertices) put(v);
    // Unindexed: every three vertices make a triangle; a trailing one or two are left out.
    const size_t count = cmd.indices.empty() ? cmd.vertices.size() / 3 * 3 : cmd.indices.size() / 3 * 3;
    // Indices count from the command's own first vertex: with base 100, index 2 becomes 102.
    for (size_t i = 0; i < count; ++i)
        indices_.push_back(static_cast<uint16_t>(base + (cmd.indices.empty() ? i : cmd.indices[i])));
}

void GlRenderer::flush() {
    // Vertices can be pending without indices: an unindexed command of two vertices gives 2 / 3 *
    // 3 = 0 of them. They form no triangle and are dropped.
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    GlProgram* program = glProgramFor(batchKey_.program);
    if (program) {
        glBlendFunc(batchKey_.blend.src, batchKey_.blend.dst);
        glActiveTexture(GL_TEXTURE0);
        textures_.bind(batchKey_.texture);
        program->apply(projection().m.data(), batchKey_.state,
                       [this](Texture2D* t) { textures_.bind(t); });

        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        upload(GL_ARRAY_BUFFER, vertices_.data(), vertices_.size() * sizeof(V3F_C4B_T2F), vertexCapacity_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        upload(GL_ELEMENT_ARRAY_BUFFER, indices_.data(), indices_.size() * sizeof(uint16_t), indexCapacity_);
        const GLsizei stride = sizeof(V3F_C4B_T2F);
        glEnableVertexAttribArray(GlProgram::kPositionLocation);
        // With a buffer bound, the last argument is a byte offset into it rather than an address;
        // the null given to glDrawElements likewise means the start of the index buffer.
        glVertexAttribPointer(GlProgram::kPositionLocation, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, vertex)));
        glEnableVertexAttribArray(GlProgram::kColorLocation);
        // GL_TRUE maps the colour bytes from 0..255 to 0..1 for the shader.
        glVertexAttribPointer(GlProgram::kColorLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, color)));
        glEnableVertexAttribArray(GlProgram::kTexCoordLocation);
        glVertexAttribPointer(GlProgram::kTexCoordLocation, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, texCoord)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls_;
    }
    // Also reached when the program is unusable: that batch is discarded and the next one starts
    // empty.
    vertices_.clear();
    indices_.clear();
}

void GlRenderer::upload(GLenum target, const void* data, size_t bytes, size_t& capacity) {
    if (bytes > capacity) {
        // Storage grows (doubling, so a growing screen settles fast) and is then only overwritten.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

void GlRenderer::pushClip(const Rect& worldRect) {
    // World (design) space -> clip space -> viewport pixels (origin bottom-left, as the scissor takes it).
    const Mat4& p = projection();
    Vec3 a = p.transformPoint(Vec3(worldRect.origin.x, worldRect.origin.y, 0));
    Vec3 b = p.transformPoint(
        Vec3(worldRect.origin.x + worldRect.size.width, worldRect.origin.y + worldRect.size.height, 0));
    // In a viewport 800 pixels wide, -0.5 becomes 0.5 * 0.5 * 800 = 200.
    auto px = [](float ndc, int extent) { return (ndc + 1.f) * 0.5f * static_cast<float>(extent); };
    float x0 = std::min(px(a.x, viewportW_), px(b.x, viewportW_));
    float x1 = std::max(px(a.x, viewportW_), px(b.x, viewportW_));
    float y0 = std::min(px(a.y, viewportH_), px(b.y, viewportH_));
    float y1 = std::max(px(a.y, viewportH_), px(b.y, viewportH_));
    // The edges are rounded, not the size, so two clips that share an edge meet on the same pixel.
    GLint left = static_cast<GLint>(std::floor(x0 + 0.5f)), right = static_cast<GLint>(std::floor(x1 + 0.5f));
    GLint bottom = static_cast<GLint>(std::floor(y0 + 0.5f)), top = static_cast<GLint>(std::floor(y1 + 0.5f));
    if (!clips_.empty()) {  // a clip inside a clip shows only what both let through
        const ScissorBox& outer = clips_.back();
        left = std::max(left, outer.x);
        bottom = std::max(bottom, outer.y);
        right = std::min(right, outer.x + outer.w);
        top = std::min(top, outer.y + outer.h);
    }
    // Clips that do not overlap get a size of zero, which lets nothing through: 500..600 inside
    // 0..400 gives left 500 and right 400. glScissor rejects a negative size.
    clips_.push_back({left, bottom, std::max(0, right - left), std::max(0, top - bottom)});
    applyScissor();
}

void GlRenderer::popClip() {
    // An end without a begin finds the stack empty and leaves clipping off.
    if (!clips_.empty()) clips_.pop_back();
    applyScissor();
}

void GlRenderer::applyScissor() {
    if (clips_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // The top box was already cut to those around it, so it alone is enough.
    const ScissorBox& s = clips_.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(s.x, s.y, s.w, s.h);
}

}  // namespace engine

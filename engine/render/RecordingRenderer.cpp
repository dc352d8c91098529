#include "engine/render/RecordingRenderer.h"

#include "engine/base/Log.h"

namespace engine {

void RecordingRenderer::beginFrame(const Color4F& clearColor) {
    Renderer::beginFrame(clearColor);
    clear_ = clearColor;
    frame_.clear();
    uniforms_.clear();
    flushOf_.clear();
    flushesThisFrame_ = 0;
    ++frames_;
}

void RecordingRenderer::drawCommands(const std::vector<RenderCommand>& commands) {
    for (const RenderCommand& c : commands) {
        frame_.push_back(c);
        uniforms_.push_back(c.programState ? c.programState->uniforms() : UniformMap{});
        flushOf_.push_back(flushesThisFrame_);
    }
    ++flushesThisFrame_;
}

int RecordingRenderer::flushIndexOf(size_t index) const {
    if (index >= flushOf_.size()) {
        log("RecordingRenderer: no command %zu in a frame of %zu", index, flushOf_.size());
        return -1;
    }
    return flushOf_[index];
}

const RecordingRenderer::UniformMap& RecordingRenderer::uniformsAt(size_t index) const {
    static const UniformMap none;
    if (index >= uniforms_.size()) {
        log("RecordingRenderer: no command %zu in a frame of %zu", index, uniforms_.size());
        return none;
    }
    return uniforms_[index];
}

const UniformValue* RecordingRenderer::uniformAt(size_t index, const std::string& name) const {
    const UniformMap& u = uniformsAt(index);
    auto it = u.find(name);
    return it == u.end() ? nullptr : &it->second;
}

template <class Pred>
std::vector<const RenderCommand*> RecordingRenderer::select(Pred pred) const {
    std::vector<const RenderCommand*> out;
    for (size_t i = 0; i < frame_.size(); ++i)
        if (pred(i, frame_[i])) out.push_back(&frame_[i]);
    return out;
}

std::vector<const RenderCommand*> RecordingRenderer::flushCommands(int flush) const {
    return select([&](size_t i, const RenderCommand&) { return flushOf_[i] == flush; });
}

std::vector<const RenderCommand*> RecordingRenderer::commandsWithTexture(const Texture2D* texture) const {
    return select([&](size_t, const RenderCommand& c) { return c.texture.get() == texture; });
}

std::vector<const RenderCommand*> RecordingRenderer::commandsWithProgramState(const ProgramState* state) const {
    return select([&](size_t, const RenderCommand& c) { return c.programState.get() == state; });
}

std::vector<const RenderCommand*> RecordingRenderer::commandsOfType(RenderCommand::Type type) const {
    return select([&](size_t, const RenderCommand& c) { return c.type == type; });
}

size_t RecordingRenderer::quadCount() const {
    size_t n = 0;
    for (const RenderCommand& c : frame_)
        if (c.type == RenderCommand::Type::Quads) n += c.quads.size();
    return n;
}

size_t RecordingRenderer::triangleCount() const {
    size_t n = 0;
    for (const RenderCommand& c : frame_) n += c.triangleCount();
    return n;
}

}  // namespace engine

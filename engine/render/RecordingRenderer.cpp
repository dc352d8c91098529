/*
 * Copies every flushed command into a slot that is reused from frame to frame, and keeps its
 * uniform values and flush number under the same index in two parallel lists. count_ says how many
 * slots belong to the current frame, so the readers stop there and not at the end of the lists.
 * The select-based queries return pointers into frame_, which are good only until a later draw
 * grows that list or the next frame overwrites the slots.
 */
#include "engine/render/RecordingRenderer.h"

#include "engine/base/Log.h"

namespace engine {

void RecordingRenderer::beginFrame(const Color4F& clearColor) {
    Renderer::beginFrame(clearColor);
    clear_ = clearColor;
    // The last frame's copies let go of what they hold, so textures and
    // program states live no longer than their users; the storage stays.
    for (size_t i = 0; i < count_; ++i) {
        frame_[i].texture = nullptr;
        frame_[i].programState = nullptr;
        for (auto& [name, value] : uniforms_[i])
            if (auto* t = std::get_if<Ptr<Texture2D>>(&value)) *t = nullptr;
    }
    count_ = 0;
    flushesThisFrame_ = 0;
    ++frames_;
}

void RecordingRenderer::drawCommands(std::span<const RenderCommand* const> commands) {
    for (const RenderCommand* c : commands) {
        // A slot is added only when this frame outgrows every earlier one; the three lists grow
        // together so that one index fits them all.
        if (count_ == frame_.size()) {
            frame_.emplace_back();
            uniforms_.emplace_back();
            flushOf_.push_back(0);
        }
        frame_[count_] = *c;  // assignment: the slot's vectors keep their capacity
        // Without a state the map must be cleared, or the slot would still show uniforms left by
        // an earlier frame.
        if (c->programState) uniforms_[count_] = c->programState->uniforms();
        else uniforms_[count_].clear();
        flushOf_[count_] = flushesThisFrame_;
        ++count_;
    }
    // Raised after the batch, so its commands share one number: flushes of 3 and 2 commands are
    // marked 0, 0, 0, 1, 1.
    ++flushesThisFrame_;
}

int RecordingRenderer::flushIndexOf(size_t index) const {
    if (index >= count_) {
        log("RecordingRenderer: no command %zu in a frame of %zu", index, count_);
        return -1;
    }
    return flushOf_[index];
}

const RecordingRenderer::UniformMap& RecordingRenderer::uniformsAt(size_t index) const {
    // Static, so the reference returned for a bad index outlives the call.
    static const UniformMap none;
    if (index >= count_) {
        log("RecordingRenderer: no command %zu in a frame of %zu", index, count_);
        return none;
    }
    return uniforms_[index];
}

const UniformValue* RecordingRenderer::uniformAt(size_t index, const std::string& name) const {
    const UniformMap& u = uniformsAt(index);
    auto it = u.find(name);
    return it == u.end() ? nullptr : &it->second;
}

// The predicate gets the index beside the command, so a query can also test the parallel lists, as
// flushCommands does.
template <class Pred>
std::vector<const RenderCommand*> RecordingRenderer::select(Pred pred) const {
    std::vector<const RenderCommand*> out;
    for (size_t i = 0; i < count_; ++i)
        if (pred(i, frame_[i])) out.push_back(&frame_[i]);
    return out;
}

std::vector<const RenderCommand*> RecordingRenderer::flushCommands(int flush) const {
    return select([&](size_t i, const RenderCommand&) { return flushOf_[i] == flush; });
}

// A null texture selects the commands that were drawn without one.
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
    for (const RenderCommand& c : frameCommands())
        if (c.type == RenderCommand::Type::Quads) n += c.quads.size();
    return n;
}

size_t RecordingRenderer::triangleCount() const {
    size_t n = 0;
    for (const RenderCommand& c : frameCommands()) n += c.triangleCount();
    return n;
}

}  // namespace engine

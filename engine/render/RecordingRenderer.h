#pragma once
// The headless renderer: keeps every command it was asked to draw, so tests
// can read what a frame showed. A frame runs from beginFrame to the next
// beginFrame; every flush inside it (the director's at the end and any
// render-now before) appends its ordered batch. Program states are shared and
// change between flushes, so the uniform values each command was drawn with
// are kept beside it. The copies reuse their storage from frame to frame, so
// recording a steady frame allocates nothing.
#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class RecordingRenderer : public Renderer {
public:
    using UniformMap = std::map<std::string, UniformValue>;

    void beginFrame(const Color4F& clearColor) override;

    // Commands drawn since the current frame began, in drawing order.
    std::span<const RenderCommand> frameCommands() const { return {frame_.data(), count_}; }
    const Color4F& clearColor() const { return clear_; }
    int framesDrawn() const { return frames_; }

    // --- per drawn command (index into frameCommands) ---
    // The flush of this frame that drew it, from 0.
    int flushIndexOf(size_t index) const;
    // The uniforms of its program state as they were when it was drawn (empty without a state).
    const UniformMap& uniformsAt(size_t index) const;
    // One uniform of it, or null.
    const UniformValue* uniformAt(size_t index, const std::string& name) const;

    // --- queries over the frame ---
    // Commands drawn by one flush, in drawing order.
    std::vector<const RenderCommand*> flushCommands(int flush) const;
    std::vector<const RenderCommand*> commandsWithTexture(const Texture2D* texture) const;
    std::vector<const RenderCommand*> commandsWithProgramState(const ProgramState* state) const;
    std::vector<const RenderCommand*> commandsOfType(RenderCommand::Type type) const;
    size_t quadCount() const;      // quads of all Quads commands
    size_t triangleCount() const;  // triangles of all Quads and Triangles commands

protected:
    void drawCommands(std::span<const RenderCommand* const> commands) override;

private:
    template <class Pred>
    std::vector<const RenderCommand*> select(Pred pred) const;

    // Slots past count_ are last frames' copies, kept for their storage.
    std::vector<RenderCommand> frame_;
    std::vector<UniformMap> uniforms_;  // parallel to frame_
    std::vector<int> flushOf_;          // parallel to frame_
    size_t count_ = 0;
    int flushesThisFrame_ = 0;
    Color4F clear_;
    int frames_ = 0;
};

}  // namespace engine

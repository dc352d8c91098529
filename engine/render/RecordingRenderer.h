#pragma once
// The headless renderer: keeps every command it was asked to draw, so tests
// can read what a frame showed.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class RecordingRenderer : public Renderer {
public:
    void beginFrame(const Color4F& clearColor) override;

    // Commands drawn since the current frame began, in drawing order.
    const std::vector<RenderCommand>& frameCommands() const { return frame_; }
    const Color4F& clearColor() const { return clear_; }
    int framesDrawn() const { return frames_; }

protected:
    void drawCommands(const std::vector<RenderCommand>& commands) override;

private:
    std::vector<RenderCommand> frame_;
    Color4F clear_;
    int frames_ = 0;
};

}  // namespace engine

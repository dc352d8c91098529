#include "engine/render/RecordingRenderer.h"

namespace engine {

void RecordingRenderer::beginFrame(const Color4F& clearColor) {
    Renderer::beginFrame(clearColor);
    clear_ = clearColor;
    frame_.clear();
    ++frames_;
}

void RecordingRenderer::drawCommands(const std::vector<RenderCommand>& commands) {
    frame_.insert(frame_.end(), commands.begin(), commands.end());
}

}  // namespace engine

#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

void Renderer::beginFrame(const Color4F&) { flushCount_ = 0; }

void Renderer::addCommand(const RenderCommand& cmd) { queue_.push_back(cmd); }

void Renderer::render() {
    if (queue_.empty()) return;
    std::vector<RenderCommand> batch;
    batch.swap(queue_);
    std::stable_sort(batch.begin(), batch.end(),
                     [](const RenderCommand& a, const RenderCommand& b) { return a.globalZ < b.globalZ; });
    ++flushCount_;
    drawCommands(batch);
}

}  // namespace engine

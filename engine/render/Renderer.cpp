#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

void Renderer::beginFrame(const Color4F&) { flushCount_ = 0; }

void Renderer::addCommand(const RenderCommand& cmd) { queue_.push_back(&cmd); }

void Renderer::render() {
    if (queue_.empty()) return;
    ++flushCount_;
    const bool ordered = std::is_sorted(queue_.begin(), queue_.end(), [](const RenderCommand* a, const RenderCommand* b) {
        return a->globalZ < b->globalZ;
    });
    if (ordered) {
        // The common case: nothing sets a global z, so arrival order stands.
        // The two lists trade storage, so the queue is free (and keeps a capacity) while drawing.
        sorted_.swap(queue_);
        queue_.clear();
        drawCommands(sorted_);
        return;
    }
    // Sorted by (z, arrival): the same order a stable sort gives, without its buffer.
    keys_.clear();
    for (size_t i = 0; i < queue_.size(); ++i) keys_.push_back({queue_[i]->globalZ, static_cast<uint32_t>(i)});
    std::sort(keys_.begin(), keys_.end(), [](const SortKey& a, const SortKey& b) {
        return a.globalZ != b.globalZ ? a.globalZ < b.globalZ : a.arrival < b.arrival;
    });
    sorted_.clear();
    for (const SortKey& k : keys_) sorted_.push_back(queue_[k.arrival]);
    queue_.clear();
    drawCommands(sorted_);
}

}  // namespace engine

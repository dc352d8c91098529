#pragma once
// The renderer interface. Nodes add commands while the scene is visited;
// render() draws what is queued (ordered by global z, then by arrival).
// The director renders once at the end of every frame; a node may also ask
// for render() at once (render-now), e.g. between two effect passes.
//
// The queue holds the commands themselves, not copies: a node keeps its
// command as a member, refills it in draw() and adds it; the command must
// stay alive and unchanged until the next render(). The queue and the sort
// order keep their storage from frame to frame, so a steady frame allocates
// nothing here.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/render/RenderCommand.h"

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;

    // Frame boundaries, called by the director.
    virtual void beginFrame(const Color4F& clearColor);
    virtual void endFrame() {}

    void addCommand(const RenderCommand& cmd);
    // A temporary would be gone before render(): keep the command somewhere.
    void addCommand(RenderCommand&&) = delete;
    // Draws and empties the queue.
    void render();

    // Projection that maps design space to the surface (set by the director).
    void setProjection(const Mat4& p) { projection_ = p; }
    const Mat4& projection() const { return projection_; }

    size_t queuedCount() const { return queue_.size(); }
    // Number of render() calls that drew at least one command this frame.
    int flushCount() const { return flushCount_; }

protected:
    // Backends draw one flushed batch, already ordered.
    virtual void drawCommands(std::span<const RenderCommand* const> commands) = 0;

private:
    struct SortKey {
        float globalZ;
        uint32_t arrival;
    };
    std::vector<const RenderCommand*> queue_;
    std::vector<const RenderCommand*> sorted_;
    std::vector<SortKey> keys_;
    Mat4 projection_;
    int flushCount_ = 0;
};

}  // namespace engine

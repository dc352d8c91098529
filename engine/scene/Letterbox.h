#pragma once
// The bars round the design area when the view shows all of it on a frame of
// another shape (show-all policy: a landscape game in a portrait window):
// black, drawn after everything else, so that nothing the scenes draw past
// the design area shows in them. Nothing is drawn when the design area fills
// the frame.
#include "engine/render/RenderCommand.h"

namespace engine {

class Renderer;
class View;

class Letterbox {
public:
    // Adds the bars' command, when there are bars, to this frame's commands.
    void add(Renderer& renderer, const View& view);

private:
    RenderCommand command_;  // reused frame to frame
};

}  // namespace engine

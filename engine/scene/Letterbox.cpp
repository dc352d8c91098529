/*
 * Paints black over the parts of the view's frame that lie outside the design area, using up to
 * four rectangles in one triangle command. The command is a member refilled on each call that
 * needs bars.
 */
#include "engine/scene/Letterbox.h"

#include <limits>
#include <string>

#include "engine/render/ProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/View.h"

namespace engine {

namespace {

void addRect(std::vector<V3F_C4B_T2F>& out, float x0, float y0, float x1, float y1) {
    // Drops a side that has no bar, where the frame ends at the design's edge or inside it.
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
    const Color4B black{0, 0, 0, 255};
    const V3F_C4B_T2F corners[4] = {{{x0, y0, 0}, black, {0, 0}},
                                    {{x1, y0, 0}, black, {0, 0}},
                                    {{x0, y1, 0}, black, {0, 0}},
                                    {{x1, y1, 0}, black, {0, 0}}};
    // Six vertices for each rectangle, as the command is filled without indices.
    for (int i : {0, 1, 2, 1, 3, 2}) out.push_back(corners[i]);
}

}  // namespace

void Letterbox::add(Renderer& renderer, const View& view) {
    const Rect frame = view.frameRect();
    const Size design = view.designResolution();
    const float tolerance = 0.01f;
    if (frame.size.width <= design.width + tolerance && frame.size.height <= design.height + tolerance) return;
    RenderCommand& cmd = command_;
    cmd.type = RenderCommand::Type::Triangles;
    cmd.globalZ = std::numeric_limits<float>::max();
    cmd.transform = Mat4::identity();
    static const std::string key = ProgramCache::kPositionColor;
    cmd.programState = ProgramCache::instance().sharedProgramStateForKey(key);
    cmd.vertices.clear();
    const float fx0 = frame.minX(), fy0 = frame.minY(), fx1 = frame.maxX(), fy1 = frame.maxY();
    // The bars below and above take the corners, so none overlap. For a 960 x 640 design in a
    // frame from -80 to 1040 and 0 to 640, only left and right remain, 12 vertices.
    addRect(cmd.vertices, fx0, fy0, fx1, 0);               // below
    addRect(cmd.vertices, fx0, design.height, fx1, fy1);   // above
    addRect(cmd.vertices, fx0, 0, 0, design.height);       // left
    addRect(cmd.vertices, design.width, 0, fx1, design.height);  // right
    if (!cmd.vertices.empty()) renderer.addCommand(cmd);
}

}  // namespace engine

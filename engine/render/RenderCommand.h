#pragma once
// What nodes hand to the renderer. Commands are plain data: the headless
// renderer records them, the GL backend draws them.
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/render/ProgramState.h"
#include "engine/render/RenderTypes.h"
#include "engine/textures/Texture2D.h"

namespace engine {


struct RenderCommand {
    enum class Type { Quads, Triangles, ClipBegin, ClipEnd };
    Type type = Type::Quads;
    float globalZ = 0;
    uint32_t flags = 0;
    Mat4 transform;  // model-view: maps vertices to world (design) space

    // Quads / Triangles
    Ptr<Texture2D> texture;           // none: untextured (draw node)
    Ptr<ProgramState> programState;   // none: the renderer's default program for the type
    BlendFunc blend;
    std::vector<Quad> quads;                  // Type::Quads
    std::vector<V3F_C4B_T2F> vertices;        // Type::Triangles, three per triangle
    std::vector<uint16_t> indices;            // Type::Triangles, optional

    // ClipBegin: world-space rectangle that later commands are cut to, until ClipEnd.
    Rect clipRect;

    // Triangles drawn: two per quad, or one per three indices (vertices when unindexed).
    size_t triangleCount() const;
    // Every vertex position (quads: bl, br, tl, tr) mapped to world space by `transform`.
    std::vector<Vec3> worldPositions() const;
    // Bounding box of worldPositions(); an empty rectangle when there are none.
    Rect worldBounds() const;
};

// A command set up once and reused frame to frame (no allocation while drawing
// after the first frame); the renderer copies it when it is added.
using QuadCommand = RenderCommand;

}  // namespace engine

#pragma once
// The controls that are still smaller than 48 dp on a phone of some shape,
// each with the size it has there: the layout check holds them to that size
// (they must not shrink further) and every other control to 48 dp. A control
// made large enough passes either way; its entry can then go.
#include <cstddef>
#include <string>

namespace layout {

// The points the control at `path` (a node path as the layout check names it)
// must still have on the frame at `frameIndex` (in LayoutCheckTest's order:
// 960x640, 1024x768, 2048x1536, 1280x720, 1920x1080, 2340x1080, 2400x1080);
// 0 when it must have the full 48 dp there.
float knownShortFloor(const std::string& path, size_t frameIndex);

}  // namespace layout

#pragma once
// The end of a frame the program steps itself (screenshots, the tour): the
// GL commands of the frame are flushed, as a swap would in a window, so the
// driver retires the frame and frees what it no longer needs (without it
// llvmpipe keeps every frame's work and memory grows without bound).
namespace desktop {

void finishSteppedFrame();

}  // namespace desktop

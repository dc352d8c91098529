/*
 * Converts float colours to bytes, clamping channels to 0..1 and rounding, so 0.5 becomes 128.
 */
#include "engine/math/Color.h"

#include <algorithm>

namespace engine {

namespace {
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}

Color4B Color4F::toBytes() const { return {toByte(r), toByte(g), toByte(b), toByte(a)}; }

}  // namespace engine

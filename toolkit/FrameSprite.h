#pragma once
// Sprites by image name, as scene files write them: "atlas::frame" names a
// frame of an atlas loaded into the image manager ("common-images::square.png");
// any other name is an image file (macros expanded).
#include <string>

#include "engine/base/Ref.h"
#include "engine/sprites/Sprite.h"

namespace toolkit {

// The sprite, or null (logged) when the atlas, frame or file is unknown.
engine::Ptr<engine::Sprite> frameSprite(const std::string& name);

}  // namespace toolkit

/*
 * Sends both kinds of image name to ImageManager, expanding macros only in file names; atlas frame
 * names pass unchanged.
 */
#include "toolkit/FrameSprite.h"

#include "toolkit/ImageManager.h"
#include "toolkit/Macros.h"

namespace toolkit {

engine::Ptr<engine::Sprite> frameSprite(const std::string& name) {
    if (name.find(ImageManager::kSeparator) != std::string::npos) return ImageManager::instance().frameSprite(name);
    return ImageManager::instance().frameSprite(expandMacros(name));
}

}  // namespace toolkit

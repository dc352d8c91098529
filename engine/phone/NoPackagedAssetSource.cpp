// Off the phone there are no packaged assets: the asset folder is used instead.
#include "engine/phone/PackagedAssetSource.h"

#include "engine/base/Log.h"

namespace engine {

std::shared_ptr<const AssetSource> createPackagedAssetSource(JNIEnv*, jobject) {
    log("PhoneLayer: packaged assets exist only on a phone; give an asset folder");
    return nullptr;
}

}  // namespace engine

#pragma once
// The phone's packaged assets (the APK's assets/ folder) read through the
// NDK's AAssetManager. Built only with the NDK (PackagedAssetSource.cpp);
// elsewhere create() says so and gives null.
#include <jni.h>

#include <memory>

#include "engine/platform/AssetSource.h"

namespace engine {

// From an android.content.res.AssetManager (a global reference to it is kept);
// null (logged) when none is given or the platform has no packaged assets.
std::shared_ptr<const AssetSource> createPackagedAssetSource(JNIEnv* env, jobject assetManager);

}  // namespace engine

// Compiled only in a phone build (the NDK's android/asset_manager.h).
#include "engine/phone/PackagedAssetSource.h"

#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Answers asset lookups by opening the relative name through the asset manager on each call;
// nothing is cached here.
class AndroidAssetSource : public AssetSource {
public:
    // Holds a global reference to the Java asset manager, which owns `manager`.
    AndroidAssetSource(JNIEnv* env, jobject javaManager, AAssetManager* manager)
        : javaManager_(env->NewGlobalRef(javaManager)), manager_(manager) {}

    const std::string& prefix() const override { return prefix_; }

    // Opening is the test; the asset is closed again unread.
    bool has(const std::string& relative) const override {
        AAsset* asset = AAssetManager_open(manager_, relative.c_str(), AASSET_MODE_UNKNOWN);
        if (!asset) return false;
        AAsset_close(asset);
        return true;
    }

    std::optional<std::string> read(const std::string& relative) const override {
        AAsset* asset = AAssetManager_open(manager_, relative.c_str(), AASSET_MODE_BUFFER);
        if (!asset) return std::nullopt;
        // The buffer gets its full length first. An empty asset skips the loop and gives an empty
        // string, which differs from the nullopt of a missing one.
        std::string bytes(static_cast<size_t>(AAsset_getLength64(asset)), '\0');
        size_t done = 0;
        // AAsset_read may hand over fewer bytes than asked, so reading goes on from done: a
        // 10-byte asset delivered as 6 and then 4 takes two rounds. Zero or a negative result ends
        // it early.
        while (done < bytes.size()) {
            const int n = AAsset_read(asset, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        AAsset_close(asset);
        // A short read counts as a failure, so callers do not get a truncated file padded with
        // zero bytes.
        if (done != bytes.size()) {
            log("packaged asset %s: read %zu of %zu bytes", relative.c_str(), done, bytes.size());
            return std::nullopt;
        }
        return bytes;
    }

private:
    jobject javaManager_;  // kept for the life of the process, as the manager itself is
    AAssetManager* manager_;
    std::string prefix_ = "/android_asset/";
};

}  // namespace

std::shared_ptr<const AssetSource> createPackagedAssetSource(JNIEnv* env, jobject assetManager) {
    AAssetManager* manager = assetManager ? AAssetManager_fromJava(env, assetManager) : nullptr;
    if (!manager) {
        log("PhoneLayer: no asset manager given");
        return nullptr;
    }
    return std::make_shared<AndroidAssetSource>(env, assetManager, manager);
}

}  // namespace engine

#pragma once
// Textures by key. A texture added from a file is keyed by the path exactly as
// given (resolved through FileUtils for reading). Asynchronous loads decode on
// a worker thread; their callbacks always run on the frame-loop thread inside
// a director step (through Scheduler::performInFrameLoop). With asynchronous
// decoding switched off (tests), decoding happens at once and the callback
// still waits for the next step.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"

namespace engine {

class TextureCache {
public:
    // Receives the texture, or nullptr when the file could not be loaded.
    using Callback = std::function<void(Texture2D*)>;

    static TextureCache& instance();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Returns the cached texture or loads it now; null (logged) when the file
    // is missing or cannot be decoded.
    Ptr<Texture2D> addImage(const std::string& path);
    // Makes a texture from an image already decoded and caches it under `key`
    // (an existing texture under the key is returned instead).
    Ptr<Texture2D> addImage(const Image& image, const std::string& key);
    // Files a texture made elsewhere (or kept from an earlier cache) under `key`;
    // an existing texture under the key is returned instead.
    Ptr<Texture2D> addTexture(Ptr<Texture2D> texture, const std::string& key);
    Ptr<Texture2D> textureForKey(const std::string& key) const;
    // Every key a texture is cached under.
    std::vector<std::string> keys() const;
    // The key a cached texture is stored under, or "".
    std::string keyForTexture(const Texture2D* texture) const;

    // Loads in the background; `callback` runs inside a later step (never
    // inside this call), also when the texture is already cached.
    void addImageAsync(const std::string& path, Callback callback);
    // Forgets the callbacks of pending loads of `path` (the texture is still cached).
    void unbindImageAsync(const std::string& path);
    void unbindAllImageAsync();
    // Worker thread (true, default) or decode at once (false).
    void setAsyncDecoding(bool async);
    bool isAsyncDecoding() const { return asyncDecoding_; }
    // Blocks until every queued decode has finished and its completion has
    // been handed to the frame loop (the callbacks still wait for a step).
    void waitForPendingDecodes();
    // Loads whose callbacks have not run yet.
    size_t pendingLoadCount() const;
    // Whether an asynchronous load of `path` is asked for and not delivered yet.
    bool isLoading(const std::string& path) const;

    void removeTexture(const Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Empties the cache completely.
    void removeAllTextures();
    // Drops textures nobody else holds.
    void removeUnusedTextures();
    size_t textureCount() const { return textures_.size(); }

    // Empties the cache, forgets pending loads and restores the defaults
    // (asynchronous decoding, RGBA8888) so tests start clean.
    void purge();

private:
    TextureCache() = default;

    struct Job {
        uint64_t id = 0;
        uint64_t epoch = 0;
        std::string path;
    };
    struct Pending {
        uint64_t id = 0;
        std::string path;
        Callback callback;
    };
    // The texture of a freshly decoded image, cached under `key`.
    Ptr<Texture2D> addDecoded(Ptr<Image> image, const std::string& key);
    // Files a texture just made under its key (logs and gives null when making it failed).
    Ptr<Texture2D> keep(Ptr<Texture2D> texture, const std::string& key);
    void startWorker();
    void workerLoop();
    void post(uint64_t id, uint64_t epoch, Ptr<Image> image);
    void complete(uint64_t id, uint64_t epoch, Ptr<Image> image);

    std::unordered_map<std::string, Ptr<Texture2D>> textures_;
    std::vector<Pending> pending_;  // frame-loop thread only
    uint64_t nextId_ = 1;
    uint64_t epoch_ = 0;  // bumped by purge; stale completions are dropped
    bool asyncDecoding_ = true;

    // Worker side.
    std::thread worker_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
};

}  // namespace engine

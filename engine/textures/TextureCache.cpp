/*
 * Keeps textures by key and loads missing ones, either at once or through a single worker thread.
 * An asynchronous request is noted in pending_, its file is decoded to an Image, and post() sends
 * that through the scheduler to complete(), which makes the texture and runs the callback. mutex_
 * guards what the worker shares: jobs_, busy_ and stopping_. textures_, pending_ and epoch_ are
 * used without it, so the calls that touch them belong on the frame-loop thread.
 */
#include "engine/textures/TextureCache.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() {
    {
        // stopping_ is set under the lock so that the worker cannot miss the wake-up between
        // testing its condition and going to sleep. A decode in progress still runs to its end
        // before join() returns.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

// ---------------------------------------------------------------- synchronous

Ptr<Texture2D> TextureCache::addImage(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    auto image = Image::createWithFile(path);
    if (!image) return nullptr;  // logged by Image
    Ptr<Texture2D> texture = addDecoded(std::move(image), path);
    if (texture) texture->setSourceFile(path);
    return texture;
}

Ptr<Texture2D> TextureCache::addImage(const Image& image, const std::string& key) {
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    return keep(Texture2D::createWithImage(image), key);
}

Ptr<Texture2D> TextureCache::addDecoded(Ptr<Image> image, const std::string& key) {
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    // Nobody else holds the image: its pixels move into the texture instead of being copied.
    if (image->refCount() != 1) return addImage(*image, key);
    const int w = image->width(), h = image->height();
    return keep(Texture2D::createWithRGBA(image->takePixels(), w, h, Texture2D::defaultPixelFormat(),
                                          Director::instance().contentScaleFactor()),
                key);
}

Ptr<Texture2D> TextureCache::keep(Ptr<Texture2D> texture, const std::string& key) {
    if (!texture) {
        log("texture %s: cannot make a texture of the image", key.c_str());
        return nullptr;
    }
    texture->setPath(key);
    textures_[key] = texture;
    return texture;
}

Ptr<Texture2D> TextureCache::addTexture(Ptr<Texture2D> texture, const std::string& key) {
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    return keep(std::move(texture), key);
}

std::vector<std::string> TextureCache::keys() const {
    std::vector<std::string> all;
    all.reserve(textures_.size());
    for (const auto& entry : textures_) all.push_back(entry.first);
    return all;
}

Ptr<Texture2D> TextureCache::textureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

std::string TextureCache::keyForTexture(const Texture2D* texture) const {
    for (const auto& [key, t] : textures_)
        if (t.get() == texture) return key;
    return "";
}

// ---------------------------------------------------------------- asynchronous

void TextureCache::addImageAsync(const std::string& path, Callback callback) {
    uint64_t id = nextId_++;
    // Recorded before any post(), because complete() looks the request up by id and drops a result
    // whose request it cannot find.
    pending_.push_back({id, path, std::move(callback)});
    uint64_t epoch = epoch_;

    if (textures_.count(path)) {
        post(id, epoch, nullptr);  // already cached: deliver in the next step all the same
        return;
    }
    std::string full = FileUtils::instance().fullPathForFilename(path);
    if (full.empty()) {
        log("image %s: file not found", path.c_str());
        post(id, epoch, nullptr);
        return;
    }
    // The file is decoded during this call, but the result takes the same route through post() and
    // complete() as one from the worker.
    if (!asyncDecoding_) {
        post(id, epoch, Image::createWithFile(full));
        return;
    }
    startWorker();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({id, epoch, full});
    }
    wake_.notify_one();
}

// Only the callback is dropped: the load goes on, and its texture is still cached when it
// completes.
void TextureCache::unbindImageAsync(const std::string& path) {
    for (auto& p : pending_)
        if (p.path == path) p.callback = nullptr;
}

void TextureCache::unbindAllImageAsync() {
    for (auto& p : pending_) p.callback = nullptr;
}

void TextureCache::setAsyncDecoding(bool async) { asyncDecoding_ = async; }

void TextureCache::waitForPendingDecodes() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue alone is not enough: the worker takes the last job out of jobs_ before
    // decoding it, and busy_ covers that time.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

size_t TextureCache::pendingLoadCount() const { return pending_.size(); }

bool TextureCache::isLoading(const std::string& path) const {
    for (const Pending& p : pending_)
        if (p.path == path) return true;
    return false;
}

void TextureCache::startWorker() {
    if (worker_.joinable()) return;
    worker_ = std::thread([this] { workerLoop(); });
}

void TextureCache::workerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Decoding runs without the lock, so more jobs can be queued meanwhile. busy_ was set
        // before letting go, so a waiter never sees the taken job as finished.
        lock.unlock();
        Ptr<Image> image = Image::createWithFile(job.path);
        // The image changes hands here: the worker keeps no reference to it.
        post(job.id, job.epoch, std::move(image));
        // busy_ is cleared only after post(), so whoever waited for the worker to be idle knows
        // that its results have already reached the scheduler.
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

void TextureCache::post(uint64_t id, uint64_t epoch, Ptr<Image> image) {
    Director::instance().scheduler().performInFrameLoop(
        [id, epoch, image = std::move(image)]() mutable { instance().complete(id, epoch, std::move(image)); });
}

void TextureCache::complete(uint64_t id, uint64_t epoch, Ptr<Image> image) {
    if (epoch != epoch_) return;  // purged meanwhile
    auto it = std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
    if (it == pending_.end()) return;
    // The request leaves the list before its callback runs: a callback may start another load, and
    // that changes pending_ and could invalidate the iterator.
    Pending done = std::move(*it);
    pending_.erase(it);

    // Two requests for one path, both made before either completes, each decode the file. The
    // first to arrive here stores its texture; the second finds it, if it is still cached, and
    // drops its own image.
    Ptr<Texture2D> texture = textureForKey(done.path);
    if (!texture && image) {
        texture = addDecoded(std::move(image), done.path);
        if (texture) texture->setSourceFile(done.path);
    }
    // The callback also runs after a failed load, with a null texture.
    if (done.callback) done.callback(texture.get());
}

// ---------------------------------------------------------------- removal

void TextureCache::removeTexture(const Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The loop goes on after a match because addTexture() can put one texture under several
        // keys.
        if (it->second.get() == texture) it = textures_.erase(it);
        else ++it;
    }
}

void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(key); }

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference. A texture held under two keys counts at least
        // 2 when its first key is reached.
        if (it->second->refCount() == 1) it = textures_.erase(it);
        else ++it;
    }
}

// The order matters. Clearing the queue first leaves at most the decode in progress to wait for.
// Once that has been posted with the old epoch, raising epoch_ makes complete() ignore it and any
// earlier result still waiting in the scheduler, so no old load can refill the emptied cache.
// Callbacks of the dropped requests are not run.
void TextureCache::purge() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.clear();
    }
    waitForPendingDecodes();
    ++epoch_;
    pending_.clear();
    textures_.clear();
    asyncDecoding_ = true;
    Texture2D::setDefaultPixelFormat(PixelFormat::RGBA8888);
}

}  // namespace engine

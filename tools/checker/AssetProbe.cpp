/*
 * Answers questions about asset files by actually reading them: pictures and sounds are decoded in
 * full, and atlas plists are reduced to their frame names. The picture and sound checks return an
 * empty string for success or a phrase that the caller appends to the file's name. Those checks
 * read the file again on each call, while atlas results, failures included, are kept in the
 * object.
 */
#include "AssetProbe.h"

#define STB_VORBIS_HEADER_ONLY  // the implementation is in Debian's libstb
#include <stb_vorbis.h>

#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/Image.h"

namespace checker {

const std::vector<std::string>& AssetProbe::densities() {
    static const std::vector<std::string> suffixes = {"", "-midres", "-lowres"};
    return suffixes;
}

bool AssetProbe::exists(const std::string& path) const { return engine::FileUtils::instance().isFileExist(path); }

std::string AssetProbe::pictureProblem(const std::string& path) const {
    auto data = engine::FileUtils::instance().dataFromFile(path);
    if (!data) return "missing";
    std::string logged;
    {
        engine::LogCapture quiet;  // the decoder's own line becomes the reason
        if (engine::Image::createWithData(*data, path)) return "";
        // Copied out because the captured lines belong to `quiet`, which ends with this block.
        // Only the first line is used as the reason.
        if (!quiet.lines().empty()) logged = quiet.lines().front();
    }
    return "does not decode as a picture" + (logged.empty() ? std::string() : " (" + logged + ")");
}

std::string AssetProbe::soundProblem(const std::string& path) const {
    auto data = engine::FileUtils::instance().dataFromFile(path);
    if (!data) return "missing";
    int error = 0;
    // The decoder reads from this memory without copying it, so `data` has to outlive `v`.
    stb_vorbis* v = stb_vorbis_open_memory(data->data(), static_cast<int>(data->size()), &error, nullptr);
    if (!v) return "does not decode as Ogg Vorbis (error " + std::to_string(error) + ")";
    // Read it to the end: a file cut short fails here, not when it is played.
    float buffer[4096];
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    int frames = 0, total = 0;
    // Keeps the count passed to the decoder at 1 or more. The buffer's 4096 floats are shared by
    // the channels, so a stereo file yields at most 2048 frames per call.
    const int channels = info.channels > 0 ? info.channels : 1;
    while ((frames = stb_vorbis_get_samples_float_interleaved(v, channels, buffer, 4096)) > 0) total += frames;
    // Has to be read before the close, which frees the decoder.
    const int failure = stb_vorbis_get_error(v);
    stb_vorbis_close(v);
    if (total == 0) return "holds no sound";
    if (failure != VORBIS__no_error && failure != VORBIS_need_more_data)
        return "is damaged after " + std::to_string(total) + " samples (error " + std::to_string(failure) + ")";
    return "";
}

// Looks up the full path first and parses the plist only on a miss. An unreadable file is cached
// too, as an empty set plus an entry in `unreadable_`, so later calls still set `readable` to
// false. The returned reference stays valid as more atlases are added, because map insertions do
// not move existing entries.
const std::set<std::string>& AssetProbe::atlasFrames(const std::string& base, const std::string& suffix, bool* readable) {
    const std::string path = base + suffix + ".plist";
    auto it = frames_.find(path);
    if (it == frames_.end()) {
        std::set<std::string> names;
        engine::LogCapture quiet;
        auto root = engine::PropertyList::readDictionary(path);
        // An empty "frames" dictionary counts as readable with no names; only a missing or wrongly
        // typed one marks the file unreadable.
        if (root && root->find("frames") && root->find("frames")->isDictionary())
            for (const std::string& key : root->find("frames")->keys()) names.insert(key);
        else
            unreadable_.insert(path);
        it = frames_.emplace(path, std::move(names)).first;
    }
    if (readable) *readable = !unreadable_.count(path);
    return it->second;
}

}  // namespace checker

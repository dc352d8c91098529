/*
 * Turns a list of named images into one texture plus the property list that locates each frame in
 * it. Atlas::add collects the images, build packs their sizes with packRects and copies the pixels
 * in with blit, and texture and plist then give out the results. The rectangles that build stores
 * in the frames are what plist prints, so build has to succeed after the last add and before
 * either result is used.
 */
#include "Atlas.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/data/PropertyList.h"

namespace baker {

bool packRects(const std::vector<PackedRect>& sizes, int padding, int& textureWidth, int& textureHeight,
               std::vector<PackedRect>& placed) {
    // Candidate sizes by area, square before wide before tall.
    std::vector<std::pair<int, int>> candidates;
    // Powers of two from 16 to 4096 with sides at most 2:1: 64 x 32 is tried, 128 x 32 is not.
    for (int w = 16; w <= 4096; w *= 2)
        for (int h = 16; h <= 4096; h *= 2)
            if (w >= h / 2 && w <= h * 2) candidates.emplace_back(w, h);
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        long long areaA = static_cast<long long>(a.first) * a.second;
        long long areaB = static_cast<long long>(b.first) * b.second;
        if (areaA != areaB) return areaA < areaB;
        // Breaks ties between equal areas, so 64 x 32 is tried before 32 x 64.
        auto shape = [](const std::pair<int, int>& s) { return s.first == s.second ? 0 : s.first > s.second ? 1 : 2; };
        return shape(a) < shape(b);
    });

    // The first candidate that holds everything wins, so the sort order decides the result. The
    // outputs are written only on success.
    for (auto [w, h] : candidates) {
        std::vector<stbrp_rect> rects(sizes.size());
        for (size_t i = 0; i < sizes.size(); ++i) {
            rects[i].id = static_cast<int>(i);
            // Padding is reserved on both sides: a 10 x 20 image with padding 2 asks for 14 x 24,
            // and if that lands at (0, 0) the image itself is placed at (2, 2).
            rects[i].w = sizes[i].width + 2 * padding;
            rects[i].h = sizes[i].height + 2 * padding;
        }
        // One node per pixel of width lets stb_rect_pack work without rounding widths up. The
        // context points into this vector, which must outlive the packing.
        std::vector<stbrp_node> nodes(static_cast<size_t>(w));
        stbrp_context context;
        stbrp_init_target(&context, w, h, nodes.data(), w);
        if (!rects.empty()) stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
        // Also true for an empty list, which therefore gets the first candidate, 16 x 16.
        if (!std::all_of(rects.begin(), rects.end(), [](const stbrp_rect& r) { return r.was_packed != 0; })) continue;
        placed.assign(sizes.size(), PackedRect{});
        for (const auto& r : rects) {
            auto i = static_cast<size_t>(r.id);
            placed[i] = PackedRect{r.x + padding, r.y + padding, sizes[i].width, sizes[i].height};
        }
        textureWidth = w;
        textureHeight = h;
        return true;
    }
    return false;
}

// Overwrites pixels without blending, and clips whatever falls outside `dst`.
void blit(Image& dst, const Image& src, int x, int y, int extrude) {
    for (int sy = -extrude; sy < src.height + extrude; ++sy) {
        int ty = y + sy;
        if (ty < 0 || ty >= dst.height) continue;
        // Clamping repeats the border: for height 10 and extrude 1, sy runs from -1 to 10 and
        // reads rows 0 and 9 at the ends.
        int cy = std::clamp(sy, 0, src.height - 1);
        for (int sx = -extrude; sx < src.width + extrude; ++sx) {
            int tx = x + sx;
            if (tx < 0 || tx >= dst.width) continue;
            int cx = std::clamp(sx, 0, src.width - 1);
            const uint8_t* from = &src.rgba[(static_cast<size_t>(cy) * static_cast<size_t>(src.width) +
                                             static_cast<size_t>(cx)) * 4];
            uint8_t* to = &dst.rgba[(static_cast<size_t>(ty) * static_cast<size_t>(dst.width) +
                                     static_cast<size_t>(tx)) * 4];
            std::copy(from, from + 4, to);
        }
    }
}

void Atlas::add(std::string frameName, Image image) {
    frames_.push_back(Frame{std::move(frameName), std::move(image), {}});
}

bool Atlas::build(const std::string& what) {
    // Neighbouring frames end up at least 4 pixels apart. Each extrudes 1 pixel into that gap,
    // leaving 2 transparent; the extrusion must not exceed the padding, or frames could overwrite
    // each other.
    constexpr int kPadding = 2, kExtrude = 1;
    std::vector<PackedRect> sizes;
    for (const auto& f : frames_) sizes.push_back(PackedRect{0, 0, f.image.width, f.image.height});
    std::vector<PackedRect> placed;
    int w = 0, h = 0;
    if (!packRects(sizes, kPadding, w, h, placed)) {
        std::fprintf(stderr, "asset-baker: %s: %zu frames do not fit a 4096 x 4096 texture\n", what.c_str(),
                     frames_.size());
        return false;
    }
    texture_.width = w;
    texture_.height = h;
    texture_.rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    for (size_t i = 0; i < frames_.size(); ++i) {
        frames_[i].rect = placed[i];
        blit(texture_, frames_[i].image, placed[i].x, placed[i].y, kExtrude);
    }
    return true;
}

std::string Atlas::plist(const std::string& textureFileName) const {
    auto pair = [](int a, int b) { return "{" + std::to_string(a) + "," + std::to_string(b) + "}"; };
    // Dictionaries keep their keys in insertion order, so the frames come out in the order they were added.
    engine::Value frames = engine::Value::dictionary();
    for (const auto& f : frames_) {
        const PackedRect& r = f.rect;
        engine::Value frame = engine::Value::dictionary();
        // The rectangle leaves out padding and extruded pixels, e.g. "{{2,2},{36,36}}".
        frame.set("frame", "{" + pair(r.x, r.y) + "," + pair(r.width, r.height) + "}");
        frame.set("offset", "{0,0}");
        frame.set("rotated", false);
        // Images are packed untrimmed, so the source size equals the frame size and the offset
        // above stays zero.
        frame.set("sourceSize", pair(r.width, r.height));
        frames.set(f.name, std::move(frame));
    }
    engine::Value metadata = engine::Value::dictionary();
    metadata.set("format", 2);
    metadata.set("size", pair(texture_.width, texture_.height));
    metadata.set("textureFileName", textureFileName);
    engine::Value root = engine::Value::dictionary();
    root.set("frames", std::move(frames));
    root.set("metadata", std::move(metadata));
    return engine::PropertyList::toXml(root);
}

}  // namespace baker

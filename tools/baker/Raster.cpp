/*
 * Shapes are closures that return a signed distance and paints are closures that return a colour.
 * Canvas::fill samples both at pixel centres and blends the result into a float buffer that holds
 * premultiplied RGBA. Fills stack in call order, so a later one covers an earlier one. toImage
 * ends the path: it divides colour by alpha, rounds to bytes and spreads colour into the
 * transparent pixels around the drawing. Combined shapes own their parts, so a Shape can outlive
 * the code that built it.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace baker {

Color rgb(uint32_t hex, float alpha) {
    return Color{((hex >> 16) & 0xFF) / 255.f, ((hex >> 8) & 0xFF) / 255.f, (hex & 0xFF) / 255.f, alpha};
}

Color mix(const Color& a, const Color& b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Shape circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Shape ellipse(float cx, float cy, float rx, float ry) {
    // Not an exact distance, but close enough near the edge for anti-aliasing.
    return [=](float x, float y) {
        // Scales the point so the ellipse becomes a unit circle, then scales back by the smaller
        // radius. With rx = 20 and ry = 10, a point 22 right of the centre gives (1.1 - 1) * 10 =
        // 1.
        float nx = (x - cx) / rx, ny = (y - cy) / ry;
        return (std::sqrt(nx * nx + ny * ny) - 1.f) * std::min(rx, ry);
    };
}

Shape roundedRect(float x, float y, float w, float h, float radius) {
    float hw = w / 2, hh = h / 2, cx = x + hw, cy = y + hh;
    // Caps the radius at half the shorter side, which keeps hw - r and hh - r from going negative.
    // A 10 x 4 box asked for radius 8 gets 2 and becomes a capsule.
    float r = std::min({radius, hw, hh});
    return [=](float px, float py) {
        // Distances are taken to the box shrunk by r, and r is subtracted at the end. For a 10 x 4
        // box at the origin with r = 0, the point (12, 2) has qx = 2 and qy = -2, so the result is
        // 2; the centre gives -2.
        float qx = std::fabs(px - cx) - (hw - r), qy = std::fabs(py - cy) - (hh - r);
        float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
        return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.f) - r;
    };
}

Shape rect(float x, float y, float w, float h) { return roundedRect(x, y, w, h, 0); }

Shape polygon(std::vector<Point> pts) {
    return [pts = std::move(pts)](float px, float py) {
        size_t n = pts.size();
        // Too few points enclose no area; the huge distance yields zero coverage, so a fill draws
        // nothing.
        if (n < 3) return 1e9f;
        float best = 1e30f;
        bool inside = false;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Point& a = pts[i];
            const Point& b = pts[j];
            float ex = b.x - a.x, ey = b.y - a.y, wx = px - a.x, wy = py - a.y;
            float len2 = ex * ex + ey * ey;
            // Two equal neighbouring points make a zero-length edge; t = 0 then measures to the
            // point itself and avoids dividing by zero.
            float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.f, 1.f) : 0.f;
            float dx = wx - ex * t, dy = wy - ey * t;
            best = std::min(best, dx * dx + dy * dy);
            // Even-odd test: counts the edges to the right of the point. Comparing both ends with
            // the same strict > counts a shared vertex once, and it ensures a.y != b.y before the
            // division.
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        float d = std::sqrt(best);
        return inside ? -d : d;
    };
}

Shape star(float cx, float cy, float outer, float inner, int points, float rotation) {
    std::vector<Point> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, so five points step by 36 degrees. Rotation is in radians,
        // clockwise on screen, and 0 puts the first tip straight up.
        float angle = rotation + static_cast<float>(i) * std::numbers::pi_v<float> / static_cast<float>(points);
        float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({cx + r * std::sin(angle), cy - r * std::cos(angle)});
    }
    return polygon(std::move(pts));
}

Shape unite(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape subtract(Shape a, Shape b) {
    // Negating b swaps its inside and outside, so the maximum is negative only inside a and
    // outside b.
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Shape intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape outline(Shape s, float width) {
    // With width 4, a point 1 pixel from the edge gives -1 (in the band) and one 3 pixels away
    // gives 1, on either side.
    return [s = std::move(s), width](float x, float y) { return std::fabs(s(x, y)) - width / 2; };
}

Paint solid(Color c) {
    return [c](float, float) { return c; };
}

Paint verticalGradient(Color top, Color bottom, float y0, float y1) {
    return [=](float, float y) {
        // When y1 is not below y0 the whole fill takes the top colour, which also avoids a
        // division by zero.
        float t = y1 > y0 ? std::clamp((y - y0) / (y1 - y0), 0.f, 1.f) : 0.f;
        return mix(top, bottom, t);
    };
}

// Negative sizes become 0, and the buffer starts fully transparent.
Canvas::Canvas(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      px_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0.f) {}

namespace {

void over(float* dst, const Color& c, float coverage) {
    // The incoming colour is straight, so multiplying by a premultiplies it to match dst. Opaque
    // red at half coverage over opaque white gives (1, 0.5, 0.5, 1).
    float a = std::clamp(c.a, 0.f, 1.f) * coverage;
    if (a <= 0) return;
    dst[0] = c.r * a + dst[0] * (1 - a);
    dst[1] = c.g * a + dst[1] * (1 - a);
    dst[2] = c.b * a + dst[2] * (1 - a);
    dst[3] = a + dst[3] * (1 - a);
}

}  // namespace

void Canvas::fill(const Shape& shape, const Paint& paint) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            float sx = static_cast<float>(x) + 0.5f, sy = static_cast<float>(y) + 0.5f;
            // Turns distance into a one-pixel ramp: full at -0.5 or less, half on the edge, none
            // from 0.5 outwards.
            float coverage = std::clamp(0.5f - shape(sx, sy), 0.f, 1.f);
            if (coverage <= 0) continue;
            over(&px_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4],
                 paint(sx, sy), coverage);
        }
    }
}

void Canvas::blitCoverage(const uint8_t* coverage, int w, int h, int stride, int x0, int y0, Color c) {
    for (int y = 0; y < h; ++y) {
        int ty = y0 + y;
        // Rows and columns off the canvas are skipped, so a glyph may hang over an edge.
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < w; ++x) {
            int tx = x0 + x;
            if (tx < 0 || tx >= width_) continue;
            float cov = coverage[static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x)] / 255.f;
            over(&px_[(static_cast<size_t>(ty) * static_cast<size_t>(width_) + static_cast<size_t>(tx)) * 4], c, cov);
        }
    }
}

Image Canvas::toImage() const {
    Image img;
    img.width = width_;
    img.height = height_;
    img.rgba.resize(px_.size());
    for (size_t i = 0; i < px_.size(); i += 4) {
        float a = std::clamp(px_[i + 3], 0.f, 1.f);
        for (size_t k = 0; k < 3; ++k) {
            float v = a > 0 ? std::clamp(px_[i + k] / a, 0.f, 1.f) : 0.f;
            img.rgba[i + k] = static_cast<uint8_t>(std::lround(v * 255.f));
        }
        img.rgba[i + 3] = static_cast<uint8_t>(std::lround(a * 255.f));
    }
    // Needs the finished byte alpha, so it runs after the conversion loop.
    bleedIntoTransparent(img, 2);
    return img;
}

void bleedIntoTransparent(Image& img, int passes) {
    const int w = img.width, h = img.height;
    auto index = [w](int x, int y) { return (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4; };
    std::vector<uint8_t> known(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t p = 0; p < known.size(); ++p) known[p] = img.rgba[p * 4 + 3] > 0;
    for (int pass = 0; pass < passes; ++pass) {
        // Each pass reads the old arrays and writes to copies. Writing in place would let colour
        // run along the scan direction, further than one pixel per pass.
        std::vector<uint8_t> next = known;
        std::vector<uint8_t> rgba = img.rgba;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                size_t p = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
                if (known[p]) continue;
                int sum[3] = {0, 0, 0}, count = 0;
                const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
                for (int k = 0; k < 4; ++k) {
                    int nx = x + dx[k], ny = y + dy[k];
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    size_t q = static_cast<size_t>(ny) * static_cast<size_t>(w) + static_cast<size_t>(nx);
                    if (!known[q]) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += img.rgba[q * 4 + static_cast<size_t>(c)];
                    ++count;
                }
                if (count == 0) continue;
                // Adding count / 2 rounds to nearest: neighbours 10 and 13 give (23 + 1) / 2 = 12.
                // Alpha is left alone.
                for (int c = 0; c < 3; ++c)
                    rgba[index(x, y) + static_cast<size_t>(c)] = static_cast<uint8_t>((sum[c] + count / 2) / count);
                next[p] = 1;
            }
        }
        img.rgba = std::move(rgba);
        known = std::move(next);
    }
}

}  // namespace baker

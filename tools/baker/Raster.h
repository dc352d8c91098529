#pragma once
// A small software rasteriser for the baker: shapes are signed distance
// functions (negative inside, in pixels) filled with one-pixel anti-aliasing
// and composited "over" onto a premultiplied float canvas.
#include <cstdint>
#include <functional>
#include <vector>

namespace baker {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an optional alpha.
Color rgb(uint32_t hex, float alpha = 1.f);
Color mix(const Color& a, const Color& b, float t);

struct Point {
    float x = 0, y = 0;
};

// Signed distance to a shape at a pixel-space point (y grows downwards).
using Shape = std::function<float(float x, float y)>;
// Colour of a fill at a point.
using Paint = std::function<Color(float x, float y)>;

Shape circle(float cx, float cy, float r);
Shape ellipse(float cx, float cy, float rx, float ry);
Shape roundedRect(float x, float y, float w, float h, float radius);
Shape rect(float x, float y, float w, float h);
Shape polygon(std::vector<Point> points);
// A regular star with `points` tips.
Shape star(float cx, float cy, float outer, float inner, int points, float rotation);
Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
// The outline band of a shape, `width` wide, centred on its edge.
Shape outline(Shape s, float width);

Paint solid(Color c);
// From `top` at y0 to `bottom` at y1, clamped outside.
Paint verticalGradient(Color top, Color bottom, float y0, float y1);

// RGBA, 8 bits per channel, rows from the top, straight (not premultiplied) alpha.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Gives fully transparent pixels next to visible ones (up to `passes` pixels
// away) the colour of their visible neighbours, alpha untouched, so that
// filtering at a shape's edge does not blend in black.
void bleedIntoTransparent(Image& img, int passes);

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    void fill(const Shape& shape, const Paint& paint);
    void fill(const Shape& shape, Color c) { fill(shape, solid(c)); }
    // Composites an 8-bit coverage map (stride in bytes) at (x, y) in colour `c`.
    void blitCoverage(const uint8_t* coverage, int w, int h, int stride, int x, int y, Color c);

    // Straight-alpha pixels, with colour bled into the transparent border.
    Image toImage() const;

private:
    int width_, height_;
    std::vector<float> px_;  // premultiplied RGBA
};

}  // namespace baker

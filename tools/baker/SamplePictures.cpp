/*
 * A table maps subject names to painters, and two lists say which subjects become question
 * pictures and which become option images. bakeSamplePictures walks both lists, has paint render
 * each entry on a fresh canvas and passes the pixels to Output, stopping at the first failure.
 * Painters place everything as a fraction of the side, so one drawing serves both sizes. Each name
 * in the lists must be a key of the table, or the bake returns false.
 */
#include "SamplePictures.h"

#include <cstdio>
#include <functional>
#include <map>
#include <tuple>

#include "Raster.h"

namespace baker {

namespace {

constexpr int kPicturePixels = 400;  // about 94 points on every density
constexpr int kOptionPixels = 160;   // about 75 points on every density

// Draws a subject on a square canvas whose side is `s` pixels.
using Painter = std::function<void(Canvas&, float s)>;

// The corner radius is 8% of the side, 32 pixels on a 400-pixel picture. Outside the corners the
// canvas stays transparent unless paint has laid a backing.
Shape card(float s) { return roundedRect(0, 0, s, s, s * 0.08f); }

const std::map<std::string, Painter>& painters() {
    static const std::map<std::string, Painter> all{
        {"SUN",
         [](Canvas& c, float s) {
             c.fill(card(s), rgb(0x8ED1FC));
             // The notches reach in to 0.27 and the disc drawn next has radius 0.24, so a rim of
             // the darker star stays visible around it.
             c.fill(star(s * 0.5f, s * 0.5f, s * 0.42f, s * 0.27f, 12, 0), rgb(0xFFB000));
             c.fill(circle(s * 0.5f, s * 0.5f, s * 0.24f), rgb(0xFFD93B));
         }},
        {"MOON",
         [](Canvas& c, float s) {
             c.fill(card(s), rgb(0x14213D));
             // The second circle, shifted right and up, bites into the first and leaves a
             // crescent.
             c.fill(subtract(circle(s * 0.48f, s * 0.5f, s * 0.3f), circle(s * 0.62f, s * 0.42f, s * 0.26f)),
                    rgb(0xF4E9B8));
             // Each tuple is x, y and tip radius as fractions of the side: at 400 pixels the first
             // star sits at (300, 288) with a radius of 20.
             for (auto [x, y, r] : {std::tuple{0.75f, 0.72f, 0.05f}, std::tuple{0.8f, 0.22f, 0.035f},
                                    std::tuple{0.2f, 0.18f, 0.03f}})
                 c.fill(star(s * x, s * y, s * r, s * r * 0.45f, 5, 0), rgb(0xFFFFFF));
         }},
        {"STAR",
         [](Canvas& c, float s) {
             c.fill(card(s), rgb(0x5E60CE));
             Shape st = star(s * 0.5f, s * 0.53f, s * 0.4f, s * 0.17f, 5, 0);
             c.fill(st, rgb(0xFFD60A));
             // Comes after the fill because half the band lies inside the star: at 400 pixels it
             // is 8 wide, 4 on each side of the edge.
             c.fill(outline(st, s * 0.02f), rgb(0xE09F00));
         }},
        {"HEART",
         [](Canvas& c, float s) {
             c.fill(card(s), rgb(0xFFE5EC));
             // Two lobes and the lines from the tip that touch them.
             Shape heart = unite(unite(circle(s * 0.36f, s * 0.4f, s * 0.16f), circle(s * 0.64f, s * 0.4f, s * 0.16f)),
                                 polygon({{s * 0.5f, s * 0.82f}, {s * 0.2368f, s * 0.5021f}, {s * 0.36f, s * 0.4f},
                                          {s * 0.64f, s * 0.4f}, {s * 0.7632f, s * 0.5021f}}));
             // The polygon runs through both lobe centres, so it overlaps the circles and the
             // union has no seam. Its side corners lie on the lobes: hypot(0.1232, 0.1021) is the
             // radius 0.16.
             c.fill(heart, rgb(0xE63946));
         }},
        {"HOUSE",
         [](Canvas& c, float s) {
             c.fill(card(s), rgb(0xBDE0FE));
             // Cutting the ground with the card keeps the lower corners rounded.
             c.fill(intersect(card(s), rect(0, s * 0.8f, s, s * 0.2f)), rgb(0x74C69D));
             c.fill(rect(s * 0.25f, s * 0.45f, s * 0.5f, s * 0.37f), rgb(0xF4A261));
             // The walls start at 0.45, above the eaves at 0.48, so the roof has to be drawn after
             // them to cover their top edge.
             c.fill(polygon({{s * 0.17f, s * 0.48f}, {s * 0.5f, s * 0.18f}, {s * 0.83f, s * 0.48f}}), rgb(0x9D0208));
             c.fill(rect(s * 0.45f, s * 0.6f, s * 0.12f, s * 0.22f), rgb(0x6B4226));
             c.fill(rect(s * 0.3f, s * 0.53f, s * 0.1f, s * 0.1f), rgb(0xFFFFFF));
         }},
        {"TREE",
         [](Canvas& c, float s) {
             c.fill(card(s), rgb(0xD8F3DC));
             // The trunk starts at 0.52, just inside the top crown circle that ends at 0.53, so
             // the crown drawn next hides its upper end.
             c.fill(rect(s * 0.45f, s * 0.52f, s * 0.1f, s * 0.33f), rgb(0x7F5539));
             c.fill(unite(circle(s * 0.5f, s * 0.34f, s * 0.19f),
                          unite(circle(s * 0.35f, s * 0.47f, s * 0.15f), circle(s * 0.65f, s * 0.47f, s * 0.15f))),
                    rgb(0x2D6A4F));
         }},
        {"FISH",
         [](Canvas& c, float s) {
             c.fill(card(s), rgb(0x90E0EF));
             // The tail's point at 0.64 lies under the body, which reaches 0.71; drawing the body
             // second joins them.
             c.fill(polygon({{s * 0.64f, s * 0.5f}, {s * 0.88f, s * 0.32f}, {s * 0.88f, s * 0.68f}}), rgb(0xE85D04));
             c.fill(ellipse(s * 0.44f, s * 0.5f, s * 0.27f, s * 0.17f), rgb(0xFF7B00));
             c.fill(circle(s * 0.3f, s * 0.46f, s * 0.045f), rgb(0xFFFFFF));
             c.fill(circle(s * 0.29f, s * 0.46f, s * 0.022f), rgb(0x000000));
         }},
        {"NONE_OF_THE_ABOVE",
         [](Canvas& c, float s) {
             c.fill(card(s), rgb(0xE9ECEF));
             c.fill(outline(circle(s * 0.5f, s * 0.5f, s * 0.3f), s * 0.07f), rgb(0xD00000));
             // Here a moves the bar's ends along the diagonal and t gives its thickness. At 400
             // pixels a = 84, which puts the ends about 119 from the centre, within the ring's
             // band around radius 120.
             float t = s * 0.035f, a = s * 0.21f;
             c.fill(polygon({{s * 0.5f - a - t, s * 0.5f + a - t}, {s * 0.5f + a - t, s * 0.5f - a - t},
                             {s * 0.5f + a + t, s * 0.5f - a + t}, {s * 0.5f - a + t, s * 0.5f + a + t}}),
                    rgb(0xD00000));
         }},
    };
    return all;
}

bool paint(const std::string& subject, int pixels, bool opaque, Image& out) {
    auto it = painters().find(subject);
    if (it == painters().end()) {
        std::fprintf(stderr, "asset-baker: no drawing for the sample subject %s\n", subject.c_str());
        return false;
    }
    Canvas c(pixels, pixels);
    // JPEG stores no alpha, so the white backing must go down before the painter to fill the
    // card's rounded corners.
    if (opaque) c.fill(rect(0, 0, static_cast<float>(pixels), static_cast<float>(pixels)), rgb(0xFFFFFF));
    it->second(c, static_cast<float>(pixels));
    out = c.toImage();
    return true;
}

}  // namespace

// Id 203 is also an option set; the files do not clash because options go into the "opts"
// subfolder.
const std::vector<SamplePicture>& samplePictures() {
    static const std::vector<SamplePicture> all{
        {101, "SUN", false},  {102, "MOON", true},  {103, "STAR", false}, {104, "HEART", false},
        {105, "HOUSE", false}, {106, "TREE", false}, {107, "FISH", false}, {203, "FISH", false},
    };
    return all;
}

const std::vector<SampleOptions>& sampleOptions() {
    static const std::vector<SampleOptions> all{
        {201, {"SUN", "MOON", "STAR", "HEART", "TREE"}},
        {202, {"HOUSE", "TREE", "FISH", "STAR", "NONE_OF_THE_ABOVE"}},
        {203, {"FISH", "SUN", "HOUSE", "HEART", "MOON"}},
    };
    return all;
}

bool bakeSamplePictures(Output& out) {
    for (const auto& p : samplePictures()) {
        Image img;
        if (!paint(p.subject, kPicturePixels, p.jpeg, img)) return false;
        std::string path = "app assets/icons/" + std::to_string(p.id);
        if (!(p.jpeg ? out.writeJpeg(path + ".jpg", img, 90) : out.writePng(path + ".png", img))) return false;
    }
    for (const auto& set : sampleOptions()) {
        // A subject used by several sets is painted for each one, since the set id is part of the
        // name: 201 and "SUN" give "201-SUN.png".
        for (const auto& option : set.options) {
            Image img;
            if (!paint(option, kOptionPixels, false, img)) return false;
            if (!out.writePng("app assets/icons/opts/" + std::to_string(set.id) + "-" + option + ".png", img))
                return false;
        }
    }
    return true;
}

}  // namespace baker

/*
 * Compares a freshly made folder with a committed one and lists the differences as text. The made
 * folder drives the walk, so a file found only in the committed one is not reported. PNG files are
 * compared by decoded pixels within limits, other files byte for byte. An empty string or list
 * means no difference was found.
 */
#include "BakedCompare.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace baker {

namespace {

namespace fs = std::filesystem;

using Pixels = std::unique_ptr<unsigned char, void (*)(void*)>;

Pixels load(const std::string& path, int& w, int& h) {
    int channels = 0;
    // Asks for four channels whatever the file holds, so an RGB and an RGBA file can be compared
    // sample by sample. The pointer is null when decoding fails.
    return Pixels(stbi_load(path.c_str(), &w, &h, &channels, 4), stbi_image_free);
}

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string comparePng(const std::string& made, const std::string& committed) {
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    Pixels a = load(made, w1, h1), b = load(committed, w2, h2);
    if (!a || !b) return "not a readable PNG";
    if (w1 != w2 || h1 != h2)
        return "size " + std::to_string(w1) + "x" + std::to_string(h1) + " made, " + std::to_string(w2) + "x" +
               std::to_string(h2) + " committed";
    const size_t n = static_cast<size_t>(w1) * static_cast<size_t>(h1) * 4;
    int worst = 0;
    double total = 0;
    for (size_t i = 0; i < n; ++i) {
        // Widened to int first, so the difference can be negative before abs.
        const int d = std::abs(int{a.get()[i]} - int{b.get()[i]});
        worst = std::max(worst, d);
        total += d;
    }
    // The mean is taken over channel samples, not pixels: one sample off by 8 in a 2 x 2 image
    // gives 8 / 16 = 0.5.
    const double mean = n ? total / static_cast<double>(n) : 0;
    // Two limits, because a few strongly wrong samples barely move the mean, while a slight shift
    // everywhere keeps the largest difference small.
    if (worst > kMaxChannelDifference || mean > kMaxMeanDifference)
        return "pixels differ (largest " + std::to_string(worst) + ", mean " + std::to_string(mean) + ")";
    return "";
}

std::vector<std::string> compareBakedFolders(const std::string& made, const std::string& committed, size_t& files) {
    std::vector<std::string> relatives;
    std::error_code ec;
    // The error code keeps a missing or unreadable folder from throwing; the walk ends instead. A
    // missing folder gives `files` = 0 and no problems, so the caller has to look at both.
    for (auto it = fs::recursive_directory_iterator(made, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file()) relatives.push_back(fs::relative(it->path(), made).generic_string());
    // Directory order is unspecified; sorting keeps the report in the same order from run to run.
    std::sort(relatives.begin(), relatives.end());
    files = relatives.size();

    std::vector<std::string> problems;
    for (const std::string& rel : relatives) {
        const fs::path a = fs::path(made) / rel, b = fs::path(committed) / rel;
        if (!fs::is_regular_file(b)) {
            problems.push_back("missing from the assets: " + rel);
        } else if (a.extension() == ".png") {
            const std::string why = comparePng(a.string(), b.string());
            if (!why.empty()) problems.push_back("differs: " + rel + ": " + why);
        } else if (bytesOf(a) != bytesOf(b)) {
            problems.push_back("differs: " + rel);
        }
    }
    return problems;
}

}  // namespace baker

// Files handed to the image decoder that are not the game's kind of picture:
// other formats, headers claiming huge sizes, damaged data. Each is refused
// with a line naming the file, before any pixel memory is reserved.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/textures/Image.h"

using namespace engine;

namespace {

// Writer callback for stb. The encoder may hand over a picture in several pieces, so each piece is
// added to the string behind `context`; assigning would keep just the last one.
void append(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

std::string png(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 200);
    std::string out;
    stbi_write_png_to_func(append, &out, w, h, 4, px.data(), w * 4);
    return out;
}

std::string jpeg(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 3, 120);
    std::string out;
    stbi_write_jpg_to_func(append, &out, w, h, 3, px.data(), 90);
    return out;
}

// Bitwise CRC-32 in the form PNG uses: the register starts as all ones, takes bits lowest first
// and is inverted at the end.
uint32_t crc32(const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        // `0u - (c & 1u)` is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Overwrites `width` bytes in place and never grows the string, so `at + width` must lie inside
// it. 8000 is 0x1F40: with width 4 it is stored as 00 00 1F 40.
void putBigEndian(std::string& s, size_t at, uint32_t v, int width) {
    for (int i = 0; i < width; ++i) s[at + i] = static_cast<char>((v >> (8 * (width - 1 - i))) & 0xFF);
}

// A real PNG whose header (with a correct checksum) claims w x h.
std::string pngClaiming(uint32_t w, uint32_t h) {
    // The signature takes 8 bytes, the chunk length 4 and "IHDR" 4, which puts the width at 16 and
    // the height at 20. The 13 header bytes end at 29, where the checksum sits; it has to be
    // computed last, over the new sizes.
    std::string s = png(2, 2);
    putBigEndian(s, 16, w, 4);
    putBigEndian(s, 20, h, 4);
    putBigEndian(s, 29, crc32(s.substr(12, 17)), 4);  // "IHDR" and its 13 bytes
    return s;
}

// A real JPEG whose frame header claims w x h.
std::string jpegClaiming(uint32_t w, uint32_t h) {
    std::string s = jpeg(8, 8);
    // After the two marker bytes come a two-byte length and one byte of precision, so the height
    // is at +5 and the width, which follows it, at +7. Both fields have 16 bits: claims above
    // 65535 would be cut.
    const size_t sof = s.find("\xFF\xC0");
    putBigEndian(s, sof + 5, h, 2);
    putBigEndian(s, sof + 7, w, 2);
    return s;
}

// 18-byte TGA header for 16358 x 10467 at 32 bits, then a little data: 57 bytes.
std::string hugeTga() {
    std::string s(18, '\0');
    s[2] = 2;  // uncompressed true colour
    // TGA stores sizes low byte first: 16358 is 0x3FE6, written as E6 3F. Decoded at 4 bytes a
    // pixel, this picture would need 684,876,744 bytes.
    s[12] = static_cast<char>(16358 & 0xFF);
    s[13] = static_cast<char>(16358 >> 8);
    s[14] = static_cast<char>(10467 & 0xFF);
    s[15] = static_cast<char>(10467 >> 8);
    s[16] = 32;
    return s + std::string(39, '\x7F');
}

std::string fixture(const char* name) {
    std::ifstream in(std::string(QUIZ_TEST_DATA_DIR) + "/engine/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A PNG whose last chunk before IEND is cut: the image data ends before the picture does.
std::string pngWithShortData(int w, int h) {
    std::string s = png(w, h);
    const size_t idat = s.find("IDAT") - 4;
    std::string cut = s.substr(0, idat);
    const uint32_t length = (static_cast<uint8_t>(s[idat]) << 24) | (static_cast<uint8_t>(s[idat + 1]) << 16) |
                            (static_cast<uint8_t>(s[idat + 2]) << 8) | static_cast<uint8_t>(s[idat + 3]);
    std::string chunk = s.substr(idat + 4, 4 + length / 2);
    std::string len(4, '\0');
    putBigEndian(len, 0, static_cast<uint32_t>(chunk.size() - 4), 4);
    std::string crc(4, '\0');
    putBigEndian(crc, 0, crc32(chunk), 4);
    return cut + len + chunk + crc + s.substr(s.size() - 12);  // then IEND
}

struct ImageCase {
    const char* what;
    std::string data;
    const char* logged;  // "" when the picture is decoded
    int widthKept, heightKept;
};

const ImageCase kCases[] = {
    {"a PNG at the limit", png(4096, 1), "", 4096, 1},
    {"a JPEG", jpeg(16, 8), "", 16, 8},
    {"a PNG one past the limit", png(4097, 1), "4097 x 1 is larger than 4096 x 4096); refused", 0, 0},
    {"a small PNG claiming 8000 x 8000", pngClaiming(8000, 8000), "8000 x 8000 is larger than 4096", 0, 0},
    {"a small PNG claiming 30000 x 30000", pngClaiming(30000, 30000), "30000 x 30000 is larger than 4096", 0, 0},
    // 447 bytes: 32 x 32 pixels, one IDAT chunk whose length field says 1,241,513,995. Memory must
    // follow the picture, not the claim (the fuzz seed of the same file runs with a 512 MiB cap).
    {"a 32x32 PNG whose IDAT claims 1241513995 bytes", fixture("png-idat-claiming-1241513995-bytes.png"),
     "pic: cannot decode", 0, 0},
    {"a PNG whose image data stops halfway", pngWithShortData(64, 64), "pic: cannot decode", 0, 0},
    {"a PNG claiming 2^31 x 1", pngClaiming(0x80000000u, 1), "pic: cannot decode", 0, 0},
    {"a cut PNG", png(64, 64).substr(0, 60), "pic: cannot decode", 0, 0},
    {"a JPEG claiming 65000 x 65000", jpegClaiming(65000, 65000), "65000 x 65000 is larger than 4096 x 4096", 0, 0},
    {"a JPEG claiming 0 x 8", jpegClaiming(0, 8), "pic: cannot decode", 0, 0},
    {"a JPEG signature and noise", std::string("\xFF\xD8\xFF") + std::string(4000, '\xC4'), "pic: cannot decode", 0,
     0},
    {"a 57-byte TGA claiming 16358 x 10467", hugeTga(), "pic: not a PNG or JPEG file; refused", 0, 0},
    {"a PNM header with an overflowing size", "P6\n4294967295 4294967295\n255\n", "not a PNG or JPEG file", 0, 0},
    {"a GIF", "GIF89a\x01\x00\x01\x00\x00\x00\x00;", "not a PNG or JPEG file", 0, 0},
    {"no bytes", "", "pic: no data", 0, 0},
};

class ImageLimitsTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageLimitsTest, OnlyTheGamesFormatsAndSizesAreDecoded) {
    const ImageCase& c = GetParam();
    LogCapture log;
    std::vector<uint8_t> bytes(c.data.begin(), c.data.end());
    Ptr<Image> image = Image::createWithData(bytes, "pic");
    // An empty `logged` selects the decoding branch; otherwise the text needs to appear somewhere
    // in the captured log, so a row may give just a part of the line.
    if (*c.logged) {
        EXPECT_EQ(image, nullptr) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what << ": " << (log.lines().empty() ? "" : log.lines().front());
    } else {
        ASSERT_NE(image, nullptr) << c.what << ": " << (log.lines().empty() ? "" : log.lines().front());
        EXPECT_EQ(image->width(), c.widthKept);
        EXPECT_EQ(image->height(), c.heightKept);
        // Four bytes a pixel whatever the source had: the 16 x 8 JPEG is written with three
        // channels and must still give 16 * 8 * 4 = 512 bytes.
        EXPECT_EQ(image->pixels().size(), static_cast<size_t>(c.widthKept) * c.heightKept * 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, ImageLimitsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ImageCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so "a
                             // PNG claiming 2^31 x 1" becomes "a_PNG_claiming_2_31_x_1".
                             // Descriptions must still differ after this replacement.
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace

#pragma once
// The binary property list format (version 00) as both its reader and its
// writer know it: the header, the trailer's layout and the object markers.
// An object starts with a marker byte: its type in the high nibble, in the
// low nibble a count (an integer object follows when it is kCountFollows),
// a width as a power of two, or which simple value it is.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine::bplist {

inline constexpr std::string_view kMagic = "bplist00";
inline constexpr size_t kHeaderSize = kMagic.size();

// The trailer, the last 32 bytes: 6 unused, then these fields from its start.
inline constexpr size_t kTrailerSize = 32;
inline constexpr size_t kTrailerOffsetWidth = 6;   // 1 byte: how wide an offset is
inline constexpr size_t kTrailerRefWidth = 7;      // 1 byte: how wide an object reference is
inline constexpr size_t kTrailerObjectCount = 8;   // 8 bytes
inline constexpr size_t kTrailerTopObject = 16;    // 8 bytes
inline constexpr size_t kTrailerTableOffset = 24;  // 8 bytes: where the offset table starts

// The high nibble of a marker.
enum Type : uint8_t {
    kSimple = 0x0,  // kFalse or kTrue
    kInteger = 0x1,
    kReal = 0x2,
    kDate = 0x3,  // an 8-byte real
    kData = 0x4,
    kAsciiString = 0x5,
    kUtf16String = 0x6,  // big-endian, counted in code units
    kUid = 0x8,
    kArray = 0xA,
    kSet = 0xC,
    kDictionary = 0xD,  // the keys' references, then the values'
};
inline constexpr uint8_t kFalse = 0x8;
inline constexpr uint8_t kTrue = 0x9;
inline constexpr uint8_t kCountFollows = 0xF;

constexpr uint8_t marker(uint8_t type, uint8_t info) { return static_cast<uint8_t>((type << 4) | info); }

// The bits of `from` read as a `To` (std::bit_cast, which emscripten's libc++ 14 lacks).
template <class To, class From>
To bitsAs(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace engine::bplist

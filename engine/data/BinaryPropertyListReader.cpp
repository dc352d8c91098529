/*
 * Decodes a binary property list by walking its objects recursively from the top one. The trailer
 * is read first, because it gives the place of the offset table and the widths of offsets and
 * references. object() then looks an index up in that table, decodes the marker found there and
 * passes containers to container(), which calls object() again for each child. The first failure
 * leaves its message in why_, and false travels up through the callers to read(). Open flags and
 * the value count build up during the walk, so a Reader serves one read.
 */
#include "engine/data/BinaryPropertyListReader.h"

#include "engine/data/BinaryPropertyListFormat.h"

#include <cstdint>
#include <iterator>
#include <vector>

#include <utf8.h>

namespace engine {

namespace {

using namespace bplist;

// Checks no bounds itself: callers make sure that `at` to `at + width` lies inside the data, and
// `width` is at most 8. The cast to uint8_t keeps bytes of 0x80 and up from being sign-extended.
// Bytes 01 02 with width 2 give 258.
uint64_t readBigEndian(std::string_view data, size_t at, size_t width) {
    uint64_t v = 0;
    for (size_t i = 0; i < width; ++i) v = (v << 8) | static_cast<uint8_t>(data[at + i]);
    return v;
}

std::string hex(unsigned v) {
    static const char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[(v >> 4) & 0xF] + digits[v & 0xF];
}

// One read of one file. Objects live between the header and the offset
// table; nothing is read outside [kHeaderSize, tableAt_).
class Reader {
public:
    Reader(std::string_view data, int maxDepth, size_t maxValues)
        : data_(data), maxDepth_(maxDepth), maxValues_(maxValues) {}

    std::optional<Value> read(std::string& why) {
        if (!openTrailer()) {
            why = "the object table is damaged (" + why_ + ")";
            return std::nullopt;
        }
        // Has to follow openTrailer(), which has by now limited count_ to what the file can hold,
        // so the size of this allocation is bounded by the file.
        open_.assign(static_cast<size_t>(count_), 0);
        Value root;
        if (!object(top_, 0, root)) {
            why = why_;
            return std::nullopt;
        }
        return root;
    }

private:
    bool fail(std::string why) {
        why_ = std::move(why);
        return false;
    }
    bool damaged(const std::string& what) { return fail("the object table is damaged (" + what + ")"); }

    bool openTrailer() {
        // Must come before the subtraction below, which would wrap around for a file shorter than
        // the trailer.
        if (data_.size() < kHeaderSize + kTrailerSize) return fail("shorter than a header and a trailer");
        const size_t t = data_.size() - kTrailerSize;
        offsetSize_ = static_cast<uint8_t>(data_[t + kTrailerOffsetWidth]);
        refSize_ = static_cast<uint8_t>(data_[t + kTrailerRefWidth]);
        count_ = readBigEndian(data_, t + kTrailerObjectCount, 8);
        top_ = readBigEndian(data_, t + kTrailerTopObject, 8);
        tableAt_ = readBigEndian(data_, t + kTrailerTableOffset, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8) return fail("offsets " + std::to_string(offsetSize_) + " bytes wide");
        if (refSize_ < 1 || refSize_ > 8) return fail("references " + std::to_string(refSize_) + " bytes wide");
        if (count_ == 0) return fail("no objects");
        if (top_ >= count_) return fail("the top object is not in the table");
        if (tableAt_ < kHeaderSize || tableAt_ > t) return fail("the offset table starts outside the file");
        // Divides instead of multiplying, as count_ * offsetSize_ could overflow. With the table
        // at 20, the trailer at 30 and 2-byte offsets, at most 5 objects pass.
        if (count_ > (t - tableAt_) / offsetSize_) return fail("more offsets than the table holds");
        return true;
    }

    // The count in a marker's low nibble, or the integer object after it.
    bool length(uint8_t info, size_t& pos, uint64_t& n) {
        // A nibble other than kCountFollows is the count itself. Otherwise `pos` is moved past the
        // integer that follows, so in both cases the caller finds the contents at `pos`.
        if (info != kCountFollows) {
            n = info;
            return true;
        }
        if (pos >= tableAt_) return damaged("a count runs past the objects");
        const uint8_t marker = static_cast<uint8_t>(data_[pos++]);
        // The low nibble is a power of two: 0 to 3 stand for 1, 2, 4 or 8 bytes, the widths that
        // fit into `n`.
        if ((marker >> 4) != kInteger || (marker & 0xF) > 3) return damaged("a count is not an integer");
        const size_t width = size_t{1} << (marker & 0xF);
        if (width > tableAt_ - pos) return damaged("a count runs past the objects");
        n = readBigEndian(data_, pos, width);
        pos += width;
        return true;
    }

    // True when `n` items of `width` bytes fit between `pos` and the table.
    bool fits(size_t pos, uint64_t n, uint64_t width) const { return n <= (tableAt_ - pos) / width; }

    // `index` must be below count_: openTrailer() checks this for the top object and container()
    // for each reference. `out` is only meaningful when true is returned.
    bool object(uint64_t index, int depth, Value& out) {
        if (depth > maxDepth_) return fail("nested deeper than " + std::to_string(maxDepth_) + " levels");
        // Counts each visit, dictionary keys included, not distinct objects. Ten arrays in a
        // chain, each naming the next one twice and the last naming one number twice, are 11
        // objects but 2047 visits.
        if (++made_ > maxValues_)
            return fail("more than " + std::to_string(maxValues_) + " values (containers share too much)");
        const uint64_t at = readBigEndian(data_, static_cast<size_t>(tableAt_ + index * offsetSize_), offsetSize_);
        // Guarantees that the marker can be read and that `pos` is at most tableAt_ after it, so
        // the later `tableAt_ - pos` can't wrap around.
        if (at < kHeaderSize || at >= tableAt_)
            return damaged("object " + std::to_string(index) + " starts outside the objects");
        size_t pos = static_cast<size_t>(at);
        const uint8_t marker = static_cast<uint8_t>(data_[pos++]);
        const uint8_t type = marker >> 4, info = marker & 0xF;
        switch (type) {
            case kSimple:
                if (info == kFalse || info == kTrue) {
                    out = Value(info == kTrue);
                    return true;
                }
                break;
            case kInteger: {  // 1, 2, 4, 8 or 16 bytes; of 16 the low 8 are kept
                if (info > 4) break;
                const size_t width = size_t{1} << info;
                if (width > tableAt_ - pos) return damaged("an integer runs past the objects");
                // A 16-byte integer is read from pos + 8. Narrower integers are not sign-extended:
                // the single byte FF is 255, and only widths of 8 and up can give a negative
                // value.
                const size_t keep = width > 8 ? 8 : width;
                out = Value(static_cast<int64_t>(readBigEndian(data_, pos + width - keep, keep)));
                return true;
            }
            case kReal:
            case kDate: {  // reals of 4 or 8 bytes; dates are 8-byte reals
                if ((type == kReal && info != 2 && info != 3) || (type == kDate && info != 3)) break;
                const size_t width = size_t{1} << info;
                if (width > tableAt_ - pos) return damaged("a real runs past the objects");
                const uint64_t bits = readBigEndian(data_, pos, width);
                // The bits of a 4-byte real have to be taken as a float first and then widened; as
                // the low half of a double they would be another number.
                out = Value(width == 4 ? static_cast<double>(bitsAs<float>(static_cast<uint32_t>(bits)))
                                       : bitsAs<double>(bits));
                return true;
            }
            case kData:
            case kAsciiString: {
                uint64_t n = 0;
                if (!length(info, pos, n)) return false;
                if (!fits(pos, n, 1)) return damaged("a string or data runs past the objects");
                out = Value(std::string(data_.substr(pos, static_cast<size_t>(n))));
                return true;
            }
            case kUtf16String: {
                uint64_t n = 0;
                if (!length(info, pos, n)) return false;
                // `n` counts 16-bit units here, not bytes, hence the width of 2.
                if (!fits(pos, n, 2)) return damaged("a string runs past the objects");
                out = Value(utf16ToUtf8(pos, static_cast<size_t>(n)));
                return true;
            }
            case kUid: {  // 1 to 8 bytes
                if (info > 7) break;
                // The nibble is the width less one, not a power of two as for integers: 2 means 3
                // bytes here but 4 there.
                const size_t width = size_t{info} + 1;
                if (width > tableAt_ - pos) return damaged("a unique id runs past the objects");
                out = Value(static_cast<int64_t>(readBigEndian(data_, pos, width)));
                return true;
            }
            case kArray:
            case kSet:  // read as an array
            case kDictionary:
                return container(index, type, info, pos, depth, out);
            default: break;
        }
        // Reached by each `break` above: a type that isn't handled, or a known type with a low
        // nibble it doesn't allow.
        return fail("unsupported object (marker " + hex(marker) + ")");
    }

    bool container(uint64_t index, uint8_t type, uint8_t info, size_t pos, int depth, Value& out) {
        uint64_t n = 0;
        if (!length(info, pos, n)) return false;
        // A dictionary stores all its key references and then all its value references. With 3
        // entries there are 6 ids, and entry 1 has its key in ids[1] and its value in ids[4].
        const uint64_t refs = type == kDictionary ? 2 : 1;
        // Checked before `ids` is allocated, so a huge count is refused instead of asking for that
        // much memory, and n * refs can't overflow.
        if (!fits(pos, n, refs * refSize_)) return damaged("a container counts past the objects");
        std::vector<uint64_t> ids(static_cast<size_t>(n * refs));
        for (size_t i = 0; i < ids.size(); ++i) {
            ids[i] = readBigEndian(data_, pos + i * refSize_, refSize_);
            if (ids[i] >= count_)
                return damaged("object " + std::to_string(index) + " refers to object " + std::to_string(ids[i]) +
                               " of " + std::to_string(count_));
            // A reference to a container still being read would recurse without end. This
            // container's own flag is raised only after the loop, so an array that names itself is
            // caught one level down, when its references are read again.
            if (open_[static_cast<size_t>(ids[i])]) return fail("a container holds itself");
        }
        open_[static_cast<size_t>(index)] = 1;
        bool ok = true;
        if (type == kDictionary) {
            out = Value::dictionary();
            for (size_t i = 0; ok && i < n; ++i) {
                Value key, value;
                ok = object(ids[i], depth + 1, key);
                if (ok && !key.isString()) ok = fail("a dictionary key is not a string");
                if (ok) ok = object(ids[n + i], depth + 1, value);
                if (ok) out.set(key.asString(), std::move(value));
            }
        } else {
            out = Value::array();
            for (size_t i = 0; ok && i < n; ++i) {
                Value item;
                ok = object(ids[i], depth + 1, item);
                if (ok) out.push(std::move(item));
            }
        }
        // Lowered again so that a later sibling may refer to the same container. The flags mark
        // the path from the top to here, not everything visited.
        open_[static_cast<size_t>(index)] = 0;
        return ok;
    }

    // Lone surrogates become U+FFFD.
    std::string utf16ToUtf8(size_t pos, size_t units) const {
        std::string out;
        out.reserve(units);
        for (size_t i = 0; i < units; ++i) {
            uint32_t c = static_cast<uint32_t>(readBigEndian(data_, pos + 2 * i, 2));
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units) {
                const uint32_t low = static_cast<uint32_t>(readBigEndian(data_, pos + 2 * (i + 1), 2));
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // Each surrogate carries 10 bits. For D83D DE00 that is 0x10000 + 0xF400 +
                    // 0x200 = 0x1F600.
                    c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                    ++i;
                }
            }
            // A surrogate left at this point had no partner. It must be replaced before the
            // append, which is the unchecked one and does not test its input.
            if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
            utf8::unchecked::append(c, std::back_inserter(out));
        }
        return out;
    }

    // A view, not a copy: the caller's bytes have to stay alive and unchanged while the Reader
    // works.
    std::string_view data_;
    int maxDepth_;
    size_t maxValues_;
    uint8_t offsetSize_ = 0, refSize_ = 0;
    uint64_t count_ = 0, top_ = 0, tableAt_ = 0;
    std::vector<uint8_t> open_;  // 1 for each container being read
    size_t made_ = 0;
    std::string why_;
};

}  // namespace

std::optional<Value> BinaryPropertyListReader::read(std::string_view data, int maxDepth, size_t maxValues,
                                                    std::string& why) {
    // substr() shortens its result when the data is shorter than the header, so short or empty
    // input simply fails the comparison.
    if (data.substr(0, kHeaderSize) != kMagic) {
        why = data.substr(0, 6) == "bplist" ? "not version 00 of the binary form" : "not in the binary form";
        return std::nullopt;
    }
    return Reader(data, maxDepth, maxValues).read(why);
}

}  // namespace engine

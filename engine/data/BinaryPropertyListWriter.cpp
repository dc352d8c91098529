/*
 * Flattens a Value tree into bytes in one depth-first pass. The objects are counted beforehand,
 * because the width of a reference must be known before the first container is written. value()
 * notes where each object starts and appends its bytes; containers reserve room for references and
 * fill it in as their children get numbers. finish() then adds the offset table and the trailer
 * and moves the buffer out, so it comes last and is called once.
 */
#include "engine/data/BinaryPropertyListWriter.h"

#include "engine/data/BinaryPropertyListFormat.h"

#include <utf8.h>

#include <bit>
#include <iterator>
#include <string>

namespace engine {

namespace {

using namespace bplist;

void putBigEndian(std::vector<uint8_t>& out, uint64_t v, size_t width) {
    for (size_t i = width; i-- > 0;) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// 1, 2, 4 or 8: the bytes that hold `largest`.
size_t widthFor(uint64_t largest) {
    // 255 gives 1, 256 gives 2 and 65536 gives 4. Testing `w < 8` first also keeps the shift below
    // 64 bits.
    size_t w = 1;
    while (w < 8 && (largest >> (8 * w)) != 0) w *= 2;
    return w;
}

// Objects are numbered depth first: a container, then (a dictionary's keys
// and) its items in order.
size_t countObjects(const Value& v) {
    // Must agree with the numbering in value(), where each key is an object of its own. A
    // dictionary of two strings counts 1 + 2 + 2 = 5.
    size_t n = 1;
    if (v.type() == Value::Type::Dictionary) n += v.size();
    if (v.type() == Value::Type::Array || v.type() == Value::Type::Dictionary)
        for (const Value& item : v.items()) n += countObjects(item);
    return n;
}

class Writer {
public:
    // Numbers run from 0 to objects - 1, so 256 objects still fit 1-byte references. The root
    // counts as one, so the subtraction can't wrap around.
    explicit Writer(size_t objects) : refSize_(widthFor(objects - 1)) {
        out_.assign(kMagic.begin(), kMagic.end());
        offsets_.reserve(objects);
    }

    void value(const Value& v) {
        // An object's number is its index in offsets_, so its start is recorded before any of its
        // bytes or children are written.
        offsets_.push_back(out_.size());
        switch (v.type()) {
            case Value::Type::Null: string(""); return;
            case Value::Type::String: string(v.asString()); return;
            case Value::Type::Bool: out_.push_back(bplist::marker(kSimple, v.asBool() ? kTrue : kFalse)); return;
            case Value::Type::Int: integer(v.asInt()); return;
            case Value::Type::Real:
                out_.push_back(bplist::marker(kReal, 3));  // 2^3 bytes
                putBigEndian(out_, bitsAs<uint64_t>(v.asReal()), 8);
                return;
            case Value::Type::Array: {
                marker(kArray, v.size());
                const size_t refsAt = reserveRefs(v.size());
                for (size_t i = 0; i < v.size(); ++i) {
                    // The size of offsets_ is the number the next object will get. It has to be
                    // read before value() adds that object.
                    setRef(refsAt, i, offsets_.size());
                    value(v.items()[i]);
                }
                return;
            }
            case Value::Type::Dictionary: {
                marker(kDictionary, v.size());
                const size_t refsAt = reserveRefs(2 * v.size());
                for (size_t i = 0; i < v.size(); ++i) {
                    setRef(refsAt, i, offsets_.size());
                    // Keys are plain strings and don't pass through value(), so their start is
                    // recorded here.
                    offsets_.push_back(out_.size());
                    string(v.keys()[i]);
                    // Value references follow all the key references: with 3 entries, the value of
                    // the first goes in slot 3.
                    setRef(refsAt, v.size() + i, offsets_.size());
                    value(v.items()[i]);
                }
                return;
            }
        }
    }

    std::vector<uint8_t> finish() {
        const uint64_t tableAt = out_.size();
        // Every object starts before the table, so a width that holds tableAt holds each offset
        // too.
        const size_t offsetSize = widthFor(tableAt);
        for (uint64_t o : offsets_) putBigEndian(out_, o, offsetSize);
        out_.insert(out_.end(), kTrailerOffsetWidth, 0);  // the unused bytes before the first field
        out_.push_back(static_cast<uint8_t>(offsetSize));
        out_.push_back(static_cast<uint8_t>(refSize_));
        putBigEndian(out_, offsets_.size(), 8);
        // The top object is number 0, as the root is written first.
        putBigEndian(out_, 0, 8);
        putBigEndian(out_, tableAt, 8);
        return std::move(out_);
    }

private:
    void integer(int64_t i) {
        const auto u = static_cast<uint64_t>(i);
        // Negative numbers take all 8 bytes, because the reader takes narrower integers as
        // unsigned: -1 in one byte would read back as 255.
        const size_t width = i < 0 ? 8 : widthFor(u);
        // The marker holds the exponent of the width: 8 bytes give 3.
        out_.push_back(bplist::marker(kInteger, static_cast<uint8_t>(std::countr_zero(width))));
        putBigEndian(out_, u, width);
    }

    void marker(uint8_t type, size_t count) {
        // Counts up to 14 fit in the marker. A count of 15 already takes the longer form, a marker
        // and then an integer object holding 15.
        if (count < 15) {
            out_.push_back(bplist::marker(type, static_cast<uint8_t>(count)));
            return;
        }
        out_.push_back(bplist::marker(type, kCountFollows));
        integer(static_cast<int64_t>(count));
    }

    void string(const std::string& s) {
        bool ascii = true;
        for (char c : s) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii) {
            marker(kAsciiString, s.size());
            out_.insert(out_.end(), s.begin(), s.end());
            return;
        }
        std::string valid;
        // Has to come before the conversion below, which is unchecked and relies on valid UTF-8.
        utf8::replace_invalid(s.begin(), s.end(), std::back_inserter(valid), 0xFFFD);
        std::u16string units;
        utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
        marker(kUtf16String, units.size());
        for (char16_t u : units) putBigEndian(out_, u, 2);
    }

    size_t reserveRefs(size_t n) {
        const size_t at = out_.size();
        // The position is returned rather than a pointer, since out_ may move in memory as the
        // children are appended.
        out_.insert(out_.end(), n * refSize_, 0);
        return at;
    }

    void setRef(size_t refsAt, size_t slot, uint64_t object) {
        for (size_t i = 0; i < refSize_; ++i)
            out_[refsAt + slot * refSize_ + i] = static_cast<uint8_t>(object >> (8 * (refSize_ - 1 - i)));
    }

    size_t refSize_;
    std::vector<uint8_t> out_;
    std::vector<uint64_t> offsets_;
};

}  // namespace

std::vector<uint8_t> BinaryPropertyListWriter::write(const Value& root) {
    Writer writer(countObjects(root));
    writer.value(root);
    return writer.finish();
}

}  // namespace engine

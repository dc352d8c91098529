/*
 * Measures how deep a binary property list nests straight from its bytes and returns a message at
 * the first problem. ObjectTable checks the trailer in open, and references then decodes one
 * object at a time into the indices it holds; open must succeed first, because references relies
 * on the sizes it stored. The walk keeps its own stack, so deep input costs heap memory rather
 * than call stack, and it visits just the objects reachable from the top one.
 */
#include "engine/data/BinaryPlistNesting.h"

#include <cstdint>
#include <vector>

namespace engine {

namespace {

constexpr size_t kTrailerSize = 32;

// Most significant byte first: the bytes 01 02 with width 2 give 258. The caller makes sure that
// the bytes lie inside the data and that width is at most 8.
uint64_t readBigEndian(std::string_view data, size_t at, size_t width) {
    uint64_t v = 0;
    for (size_t i = 0; i < width; ++i) v = (v << 8) | static_cast<uint8_t>(data[at + i]);
    return v;
}

// The object table of a binary property list and its containers' references.
class ObjectTable {
public:
    explicit ObjectTable(std::string_view data) : data_(data) {}

    // Reads the trailer; false when it does not describe a table inside the data.
    bool open() {
        // Eight header bytes and the trailer are the least that can be read, and the test keeps
        // the subtraction below from wrapping.
        if (data_.size() < 8 + kTrailerSize) return false;
        const size_t t = data_.size() - kTrailerSize;
        offsetSize_ = static_cast<uint8_t>(data_[t + 6]);
        refSize_ = static_cast<uint8_t>(data_[t + 7]);
        count_ = readBigEndian(data_, t + 8, 8);
        top_ = readBigEndian(data_, t + 16, 8);
        tableAt_ = readBigEndian(data_, t + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) return false;
        if (count_ == 0 || top_ >= count_ || tableAt_ < 8 || tableAt_ > t) return false;
        // Dividing avoids the overflow that count_ * offsetSize_ could have. With 100 bytes before
        // the trailer and 2-byte offsets, up to 50 objects pass.
        return count_ <= (t - tableAt_) / offsetSize_;
    }
    uint64_t count() const { return count_; }
    uint64_t top() const { return top_; }

    // The references an object holds (none for a scalar); false when damaged.
    bool references(uint64_t object, std::vector<uint64_t>& out) const {
        out.clear();
        const uint64_t at = readBigEndian(data_, static_cast<size_t>(tableAt_ + object * offsetSize_), offsetSize_);
        // Objects lie between the header and the offset table, so this also guarantees that the
        // marker byte can be read.
        if (at < 8 || at >= tableAt_) return false;
        size_t pos = static_cast<size_t>(at);
        const uint8_t marker = static_cast<uint8_t>(data_[pos++]);
        const uint8_t type = marker >> 4;
        if (type != 0xA && type != 0xC && type != 0xD) return true;  // array, set, dictionary
        // The low four bits hold a small count: marker 0xA3 is an array of three.
        uint64_t n = marker & 0xF;
        if (n == 0xF) {  // the count follows as an integer object
            if (pos >= tableAt_) return false;
            const uint8_t intMarker = static_cast<uint8_t>(data_[pos++]);
            if ((intMarker >> 4) != 0x1 || (intMarker & 0xF) > 3) return false;
            // The low bits are a power of two: 0x11 announces a 2-byte integer, and the limit of 3
            // above caps the width at 8 bytes.
            const size_t width = size_t{1} << (intMarker & 0xF);
            if (pos + width > tableAt_) return false;
            n = readBigEndian(data_, pos, width);
            pos += width;
        }
        const uint64_t refs = type == 0xD ? n * 2 : n;  // keys, then values
        // n is tested by itself because doubling it can wrap: a dictionary count of 2^63 would
        // give refs 0 and pass the second test.
        if (n > tableAt_ || refs > (tableAt_ - pos) / refSize_) return false;
        out.reserve(static_cast<size_t>(refs));
        for (uint64_t i = 0; i < refs; ++i) {
            const uint64_t ref = readBigEndian(data_, pos + static_cast<size_t>(i) * refSize_, refSize_);
            // The walk uses references as indices into state and height, so they must stay below
            // the count.
            if (ref >= count_) return false;
            out.push_back(ref);
        }
        return true;
    }

private:
    std::string_view data_;
    uint8_t offsetSize_ = 0, refSize_ = 0;
    uint64_t count_ = 0, top_ = 0, tableAt_ = 0;
};

}  // namespace

std::string binaryPlistNestingProblem(std::string_view data, int maxDepth) {
    if (data.substr(0, 6) != "bplist") return {};
    ObjectTable table(data);
    if (!table.open()) return "the object table is damaged";

    // Depth-first walk with an explicit stack; a finished object keeps the
    // height of what it holds, so shared objects are walked once.
    enum : uint8_t { Unseen, Open, Done };
    // Open marks the objects now on the stack. Meeting one again is a cycle, while meeting a Done
    // object is just sharing.
    std::vector<uint8_t> state(static_cast<size_t>(table.count()), Unseen);
    std::vector<int> height(static_cast<size_t>(table.count()), 0);
    struct Frame {
        uint64_t object;
        std::vector<uint64_t> refs;
        size_t next = 0;
    };
    std::vector<Frame> stack;
    auto push = [&](uint64_t object) -> std::string {
        Frame f{object, {}, 0};
        if (!table.references(object, f.refs)) return "the object table is damaged";
        state[object] = Open;
        stack.push_back(std::move(f));
        // The top object is level 0 at stack size 1, so with maxDepth 2 a fourth frame is one too
        // many.
        if (static_cast<int>(stack.size()) > maxDepth + 1)
            return "nested deeper than " + std::to_string(maxDepth) + " levels";
        return {};
    };
    if (std::string why = push(table.top()); !why.empty()) return why;
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == f.refs.size()) {
            int h = 0;
            // Scalars and empty containers end with height 0. For an array holding an array
            // holding a number, the inner one gets 1 and the outer one 2.
            for (uint64_t r : f.refs) h = std::max(h, height[r] + 1);
            height[f.object] = h;
            state[f.object] = Done;
            stack.pop_back();
            continue;
        }
        // next advances before push, which can reallocate the stack; f must not be used after that
        // call.
        const uint64_t child = f.refs[f.next++];
        if (state[child] == Open) return "a container holds itself";
        if (state[child] == Done) {
            // The stack size equals the child's level. With maxDepth 2 and two frames open, a
            // finished child of height 1 would reach level 3 and is refused.
            if (static_cast<int>(stack.size()) + height[child] > maxDepth)
                return "nested deeper than " + std::to_string(maxDepth) + " levels";
            continue;
        }
        if (std::string why = push(child); !why.empty()) return why;
    }
    return {};
}

}  // namespace engine

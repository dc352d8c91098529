#include "engine/base/Ref.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Counts its destructions, so a count taken or dropped once too often shows.
struct Counted : Ref {
    explicit Counted(int* gone) : gone_(gone) {}
    ~Counted() override { ++*gone_; }
    int* gone_;
};

TEST(PtrTest, AssignmentKeepsEveryCountRight) {
    int gone = 0;
    Ptr<Counted> a = make<Counted>(&gone), b = make<Counted>(&gone);
    Ptr<Counted> copy = a;
    copy = a;  // the object already held
    EXPECT_EQ(a->refCount(), 2);
    Ptr<Counted>& same = copy;
    copy = same;  // itself
    EXPECT_EQ(a->refCount(), 2);
    copy = b;  // another: the first loses a count
    EXPECT_EQ(a->refCount(), 1);
    EXPECT_EQ(b->refCount(), 2);
    copy = std::move(same);  // moved into itself: still held
    EXPECT_EQ(copy.get(), b.get());
    EXPECT_EQ(b->refCount(), 2);
    Ptr<Counted> moved;
    moved = std::move(copy);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(b->refCount(), 2);
    Ptr<Ref> base;
    base = a;  // converted
    EXPECT_EQ(a->refCount(), 2);
    base = nullptr;
    a = b;  // the last count of the first object: it goes
    EXPECT_EQ(gone, 1);
    a.reset();
    moved.reset();
    b = nullptr;
    EXPECT_EQ(gone, 2);
}

}  // namespace

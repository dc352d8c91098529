/*
 * Numbers objects from an atomic counter and deletes them when release reaches zero, so they must
 * come from new.
 */
#include "engine/base/Ref.h"

#include <atomic>
#include <cassert>

namespace engine {

namespace {
std::atomic<uint32_t> nextObjectId{1};
}

Ref::Ref() : objectId_(nextObjectId++) {}

Ref::~Ref() = default;

void Ref::release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) delete this;
}

}  // namespace engine

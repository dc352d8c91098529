/*
 * Holds one string in a function-local static; the getter returns a reference to it, so a suffix
 * set later shows through references already taken.
 */
#include "toolkit/ResolutionSuffix.h"

namespace toolkit {

namespace {
std::string& suffixStorage() {
    static std::string s;
    return s;
}
}  // namespace

const std::string& resolutionSuffix() { return suffixStorage(); }

void setResolutionSuffix(const std::string& suffix) { suffixStorage() = suffix; }

}  // namespace toolkit

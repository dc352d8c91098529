#pragma once
// The text hook: every scene-file attribute value that contains "#" passes
// through it before it is used. The language catalogue installs itself here;
// until then (and after setTextHook({})) values pass unchanged.
#include <functional>
#include <string>

namespace toolkit {

using TextHook = std::function<std::string(const std::string&)>;

// An empty hook restores the identity.
void setTextHook(TextHook hook);

// `value` through the hook when it contains "#", else `value` itself.
std::string applyTextHook(const std::string& value);

}  // namespace toolkit

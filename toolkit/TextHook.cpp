/*
 * Keeps one process-wide hook in a function-local static, built on first use, and skips it for
 * values without "#".
 */
#include "toolkit/TextHook.h"

namespace toolkit {

namespace {
TextHook& hookSlot() {
    static TextHook hook;
    return hook;
}
}  // namespace

void setTextHook(TextHook hook) { hookSlot() = std::move(hook); }

std::string applyTextHook(const std::string& value) {
    const TextHook& hook = hookSlot();
    if (!hook || value.find('#') == std::string::npos) return value;
    return hook(value);
}

}  // namespace toolkit

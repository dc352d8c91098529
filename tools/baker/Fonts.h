#pragma once
// The DejaVu faces the baker draws with.
#include <memory>
#include <string>

#include "TrueTypeFont.h"

namespace baker {

struct Fonts {
    std::unique_ptr<TrueTypeFont> sans, sansBold, mono;

    // Loads the faces from `folder`; false (after printing which) when one is missing.
    bool load(const std::string& folder);
};

}  // namespace baker

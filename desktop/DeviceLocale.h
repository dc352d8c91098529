#pragma once
// The language the desktop's user prefers, as the phone would report it.
#include <string>

namespace desktop {

struct DeviceLocale {
    std::string language = "en";  // two or three lower-case letters
    std::string country = "US";    // two letters, or "" when the locale names none
};

// The first of SDL's preferred locales (from the desktop's locale settings)
// with a usable language; English (US) when there is none.
DeviceLocale preferredLocale();

}  // namespace desktop

#pragma once
// The three credit packs the substitute host sells. A purchase always
// succeeds at once: there is no payment on a desktop.
#include <array>

namespace host {

struct CreditPack {
    int index;
    const char* title;
    const char* price;  // already formatted for the store screen
    int credits;
};

inline constexpr std::array<CreditPack, 3> kCreditPacks = {{
    {0, "50 credits", "$0.99", 50},
    {1, "150 credits", "$1.99", 150},
    {2, "500 credits", "$4.99", 500},
}};

}  // namespace host

/*
 * Picks the first usable language from SDL's ordered list and normalises its case, keeping English
 * (US) if none qualifies.
 */
#include "desktop/DeviceLocale.h"

#include <SDL.h>

#include <cctype>

namespace desktop {

namespace {

// Null fails, which covers locales without a country.
bool lettersOnly(const char* s, size_t minLength, size_t maxLength) {
    if (!s) return false;
    size_t n = 0;
    for (; s[n]; ++n)
        if (!std::isalpha(static_cast<unsigned char>(s[n]))) return false;
    return n >= minLength && n <= maxLength;
}

}  // namespace

DeviceLocale preferredLocale() {
    DeviceLocale found;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return found;
    for (const SDL_Locale* l = locales; l->language; ++l) {
        if (!lettersOnly(l->language, 2, 3)) continue;  // "C", "POSIX" and the like
        found.language = l->language;
        // The default "US" must be cleared here, or plain "de" would become German in the US.
        found.country = lettersOnly(l->country, 2, 2) ? l->country : "";
        break;
    }
    // One call frees the whole list; the strings were copied above.
    SDL_free(locales);
    for (char& c : found.language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : found.country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return found;
}

}  // namespace desktop

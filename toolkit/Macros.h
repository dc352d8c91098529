#pragma once
// Macro expansion for asset paths written in scene files and effect settings.
//
//   $(res)   the resolution suffix: "", "-midres" or "-lowres"
//   $(lang)  the current language code (from the language hook; "en" by default)
//   $(app)   "app assets"
//   $(my)    "my assets"
//
// Every occurrence is replaced, left to right, in one pass: the text a macro
// expands to is not expanded again. An unknown "$(name)" stays as it is.
#include <functional>
#include <string>

namespace toolkit {

std::string expandMacros(const std::string& text);

// Where "$(lang)" reads the language code. An empty hook restores the default "en".
using LanguageCodeHook = std::function<std::string()>;
void setLanguageCodeHook(LanguageCodeHook hook);

}  // namespace toolkit

/*
 * Turns the collected findings into counts, lines and a closing summary, all worked out from the
 * list on each call, so no separate counter can drift from it.
 */
#include "Findings.h"

namespace checker {

int Findings::errors() const {
    int n = 0;
    for (const Finding& f : items_) n += f.error ? 1 : 0;
    return n;
}

int Findings::warnings() const { return static_cast<int>(items_.size()) - errors(); }

std::string Findings::format(const Finding& f) {
    std::string where = f.file;
    if (f.line > 0) where += ":" + std::to_string(f.line);
    return where + ": " + (f.error ? "error" : "warning") + " [" + f.rule + "]: " + f.message;
}

std::string Findings::summary(int filesChecked) const {
    auto plural = [](int n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); };
    return "quiz check: " + plural(errors(), "error") + ", " + plural(warnings(), "warning") + " (" +
           plural(filesChecked, "file") + " checked)";
}

void Findings::print(std::FILE* out, int filesChecked) const {
    for (const Finding& f : items_) std::fprintf(out, "%s\n", format(f).c_str());
    std::fprintf(out, "%s\n", summary(filesChecked).c_str());
}

}  // namespace checker

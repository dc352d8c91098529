#pragma once
// What the content checker found: one line per problem, "file:line: error [C7]:
// what", in the order found, and the summary line at the end.
#include <cstdio>
#include <string>
#include <vector>

namespace checker {

struct Finding {
    std::string file;  // as given to the checker (a path under the asset folder, or the catalogue's path)
    int line = 0;      // 0 when the problem is the file's as a whole
    std::string rule;  // "C7", "S3": see docs/content-checker.md
    std::string message;
    bool error = true;  // false: a warning
};

class Findings {
public:
    void add(Finding f) { items_.push_back(std::move(f)); }
    void error(const std::string& file, int line, const std::string& rule, const std::string& message) {
        add({file, line, rule, message, true});
    }
    void warning(const std::string& file, int line, const std::string& rule, const std::string& message) {
        add({file, line, rule, message, false});
    }

    const std::vector<Finding>& items() const { return items_; }
    int errors() const;
    int warnings() const;

    static std::string format(const Finding& f);
    // Every finding, then "quiz check: N errors, M warnings (K files)".
    void print(std::FILE* out, int filesChecked) const;
    std::string summary(int filesChecked) const;

private:
    std::vector<Finding> items_;
};

}  // namespace checker

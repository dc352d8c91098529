// The host contract is declared once (core/bridge/HostMethods.h); the pages
// and Java sources that spell it out for a phone application must say the
// same: every method, in order, with its JNI signature.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/bridge/HostMethods.h"

namespace {

struct Method {
    std::string name;
    std::string signature;
    bool operator==(const Method&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Method& m) { return os << m.name << m.signature; }

std::string repoFile(const std::string& relative) {
    std::ifstream in(std::string(QUIZ_ASSET_DIR) + "/../" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << relative << " could not be read";
    return text.str();
}

std::vector<Method> declared() {
    std::vector<Method> out;
    for (const bridge::HostMethodInfo& m : bridge::kHostMethods) out.push_back({m.name, m.signature});
    return out;
}

// "String language, int id, boolean b" -> "(Ljava/lang/String;IZ)V"
std::string signatureOfJavaParameters(const std::string& params) {
    std::string out = "(";
    std::stringstream list(params);
    std::string param;
    while (std::getline(list, param, ',')) {
        std::stringstream words(param);
        std::string type;
        words >> type;
        if (type.empty()) continue;
        if (type == "int") out += "I";
        else if (type == "boolean") out += "Z";
        else if (type == "double") out += "D";
        else if (type == "String") out += "Ljava/lang/String;";
        else out += "?" + type + "?";
    }
    return out + ")V";
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t first = line.find_first_not_of(" \t");
        out.push_back(first == std::string::npos ? "" : line.substr(first));
    }
    return out;
}

bool isHostMethod(const std::string& name) {
    for (const bridge::HostMethodInfo& m : bridge::kHostMethods)
        if (name == m.name) return true;
    return false;
}

// The host methods a Java source declares on lines starting with `prefix`
// ("public static void "), in the order they are written.
std::vector<Method> javaMethods(const std::string& source, const std::string& prefix) {
    std::vector<Method> out;
    for (const std::string& line : linesOf(source)) {
        if (line.compare(0, prefix.size(), prefix) != 0) continue;
        const size_t open = line.find('(', prefix.size());
        const size_t close = line.find(')', open);
        if (open == std::string::npos || close == std::string::npos) continue;
        const std::string name = line.substr(prefix.size(), open - prefix.size());
        if (isHostMethod(name)) out.push_back({name, signatureOfJavaParameters(line.substr(open + 1, close - open - 1))});
    }
    return out;
}

TEST(HostContractTest, TheListHoldsTwentySevenDistinctMethods) {
    std::vector<Method> methods = declared();
    EXPECT_EQ(methods.size(), 27u);
    for (size_t i = 0; i < methods.size(); ++i)
        for (size_t j = i + 1; j < methods.size(); ++j) EXPECT_NE(methods[i].name, methods[j].name);
}

TEST(HostContractTest, ThePhoneHostPageTablesEveryMethodWithItsSignature) {
    const std::string page = repoFile("docs/phone-host.md");
    const size_t from = page.find("## The 27 host methods");
    ASSERT_NE(from, std::string::npos);
    const size_t to = page.find("\n## ", from + 1);
    const std::string section = page.substr(from, to - from);
    // | `getIcon(int level)` | `(I)V` | ...
    std::vector<Method> tabled;
    for (const std::string& line : linesOf(section)) {
        if (line.compare(0, 3, "| `") != 0) continue;
        const size_t open = line.find('(');
        const size_t cell = line.find("| `", 3);
        const size_t cellEnd = cell == std::string::npos ? cell : line.find('`', cell + 3);
        if (open == std::string::npos || cellEnd == std::string::npos) continue;
        tabled.push_back({line.substr(3, open - 3), line.substr(cell + 3, cellEnd - cell - 3)});
    }
    EXPECT_EQ(tabled, declared());
}

TEST(HostContractTest, TheJavaSourcesDeclareEveryMethodWithItsSignature) {
    struct Source {
        const char* path;
        const char* prefix;  // how a host method is declared there
    };
    const Source sources[] = {
        {"host/java/com/brintoll/toklalibrary/util/MyCallbacks.java", "public static void "},
        {"host/java/com/brintoll/toklalibrary/util/QuizHost.java", "default void "},
        {"host/java/com/brintoll/toklalibrary/util/CatalogueHost.java", "public void "},
        {"tests/jni/java/com/brintoll/toklalibrary/util/MyCallbacks.java", "public static void "},
    };
    for (const Source& s : sources) {
        SCOPED_TRACE(s.path);
        std::vector<Method> found = javaMethods(repoFile(s.path), s.prefix);
        if (std::string(s.path).find("CatalogueHost") != std::string::npos) {
            // A host implements what it needs, in its own order; each one it has must match.
            EXPECT_GE(found.size(), 20u);
            for (const Method& m : found) {
                bool known = false;
                for (const Method& d : declared()) known = known || d == m;
                EXPECT_TRUE(known) << m;
            }
        } else {
            EXPECT_EQ(found, declared());
        }
    }
}

}  // namespace

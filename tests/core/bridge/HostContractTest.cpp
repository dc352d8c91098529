// The host contract is declared once (core/bridge/HostMethods.h); the pages
// and Java sources that spell it out for a phone application must say the
// same: every method, in order, with its JNI signature.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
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

// The methods of a Java source whose declaration matches `prefix` + name(params),
// restricted to the contract's names, in the order they are written.
std::vector<Method> javaMethods(const std::string& source, const std::string& prefix) {
    std::vector<std::string> names;
    for (const bridge::HostMethodInfo& m : bridge::kHostMethods) names.emplace_back(m.name);
    const std::regex declaration(prefix + R"(\s+void\s+(\w+)\s*\(([^)]*)\))");
    std::vector<Method> out;
    for (std::sregex_iterator it(source.begin(), source.end(), declaration), end; it != end; ++it) {
        const std::string name = (*it)[1];
        if (std::find(names.begin(), names.end(), name) == names.end()) continue;
        out.push_back({name, signatureOfJavaParameters((*it)[2])});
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
    const std::regex row(R"(\n\| `(\w+)\([^`]*\)` \| `([^`]+)` \|)");
    std::vector<Method> tabled;
    for (std::sregex_iterator it(section.begin(), section.end(), row), end; it != end; ++it)
        tabled.push_back({(*it)[1], (*it)[2]});
    EXPECT_EQ(tabled, declared());
}

TEST(HostContractTest, TheJavaSourcesDeclareEveryMethodWithItsSignature) {
    struct Source {
        const char* path;
        const char* prefix;  // how a host method is declared there
    };
    const Source sources[] = {
        {"host/java/com/brintoll/toklalibrary/util/MyCallbacks.java", R"(public\s+static)"},
        {"host/java/com/brintoll/toklalibrary/util/QuizHost.java", R"(default)"},
        {"host/java/com/brintoll/toklalibrary/util/CatalogueHost.java", R"(public)"},
        {"tests/jni/java/com/brintoll/toklalibrary/util/MyCallbacks.java", R"(public\s+static)"},
    };
    for (const Source& s : sources) {
        SCOPED_TRACE(s.path);
        std::vector<Method> found = javaMethods(repoFile(s.path), s.prefix);
        if (std::string(s.path).find("CatalogueHost") != std::string::npos) {
            // A host implements what it needs, in its own order; each one it has must match.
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

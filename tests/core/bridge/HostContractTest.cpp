// The host contract is declared once (core/bridge/HostMethods.h); the pages
// and Java sources that spell it out for a phone application must say the
// same: every method, in order, with its JNI signature.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/bridge/HostMethods.h"
#include "core/bridge/HostNatives.h"

namespace {

// The common form to which the C++ lists, the page tables and the Java declarations are all
// reduced, so that whole lists can be compared in one step, order included.
struct Method {
    std::string name;
    std::string signature;
    bool operator==(const Method&) const = default;
};

// Lets GoogleTest print a readable name and signature on failure instead of raw bytes; it is found
// through the argument's namespace, so it has to stay beside Method.
std::ostream& operator<<(std::ostream& os, const Method& m) { return os << m.name << m.signature; }

// Paths are relative to the parent of the asset directory. An unreadable file is reported here and
// yields an empty string, so the caller carries on and its own checks fail as well.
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
        // Only the first word of each parameter is read, as its type; the parameter's name is
        // ignored. A leading modifier such as "final" would be taken for the type.
        words >> type;
        if (type.empty()) continue;
        // A type outside these four is written between question marks, which matches no JNI
        // signature and shows up in the failure text.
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
        // Leading blanks are cut so that indented table rows are still recognised; a line of
        // blanks becomes an empty string.
        const size_t first = line.find_first_not_of(" \t");
        out.push_back(first == std::string::npos ? "" : line.substr(first));
    }
    return out;
}

std::vector<Method> declaredNatives() {
    std::vector<Method> out;
    for (const bridge::HostNativeInfo& m : bridge::kHostNatives) out.push_back({m.name, m.signature});
    return out;
}

bool listed(const std::vector<Method>& list, const std::string& name) {
    for (const Method& m : list)
        if (m.name == name) return true;
    return false;
}

// The methods of `list` a Java source declares as `prefix` + name(params)
// (the parameters may run over several lines), in the order they are written.
std::vector<Method> javaMethods(const std::string& source, const std::string& prefix, const std::vector<Method>& list) {
    std::vector<Method> out;
    for (size_t at = source.find(prefix); at != std::string::npos; at = source.find(prefix, at + 1)) {
        const size_t nameStart = at + prefix.size();
        const size_t open = source.find('(', nameStart);
        const size_t close = source.find(')', open);
        // Stopping is right here, not skipping: if no bracket follows this position, none follows
        // a later one. When open is npos, the search for the closing bracket also gives npos.
        if (open == std::string::npos || close == std::string::npos) break;
        const std::string name = source.substr(nameStart, open - nameStart);
        std::string params = source.substr(open + 1, close - open - 1);
        for (char& c : params)
            if (c == '\n') c = ' ';
        // The prefix also matches methods outside the contract, so names that are not in the list
        // are passed over.
        if (listed(list, name)) out.push_back({name, signatureOfJavaParameters(params)});
    }
    return out;
}

// The rows of the first table under `heading`: | `name(...)` | `signature` | ...
// A signature cell "same as `other`" repeats the other's.
std::vector<Method> tableRows(const std::string& page, const std::string& heading) {
    const size_t from = page.find(heading);
    EXPECT_NE(from, std::string::npos) << heading;
    // Needed before substr(), which throws when its start lies beyond the end of the string.
    if (from == std::string::npos) return {};
    // For the last section this is npos; the length is then larger than what is left, and substr()
    // stops at the end of the page.
    const size_t to = page.find("\n## ", from + 1);
    std::vector<Method> rows;
    for (const std::string& line : linesOf(page.substr(from, to - from))) {
        // Rows count only if their first cell opens with a backtick, which leaves out the header
        // and the separator line.
        if (line.compare(0, 3, "| `") != 0) continue;
        const size_t open = line.find('(');
        const size_t cell = line.find(" | ", 3);
        if (open == std::string::npos || cell == std::string::npos) continue;
        const std::string name = line.substr(3, open - 3);
        std::string signature = line.substr(cell + 3, line.find(" |", cell + 3) - cell - 3);
        if (signature.compare(0, 9, "same as `") == 0) {
            // Nine characters of lead-in and the closing backtick are dropped, so "same as `more`"
            // leaves "more". Only rows already read are searched, so the row referred to must
            // stand higher up in the table.
            const std::string other = signature.substr(9, signature.size() - 10);
            for (const Method& r : rows)
                if (r.name == other) signature = "`" + r.signature + "`";
        }
        // Strips the backtick at each end: "`()V`" is stored as "()V".
        rows.push_back({name, signature.substr(1, signature.size() - 2)});
    }
    return rows;
}

// Names must be unique because the lookups here go by name alone. Adding a host method means
// changing this count and the page heading searched for below.
TEST(HostContractTest, TheListHoldsTwentyEightDistinctMethods) {
    std::vector<Method> methods = declared();
    EXPECT_EQ(methods.size(), 28u);
    for (size_t i = 0; i < methods.size(); ++i)
        for (size_t j = i + 1; j < methods.size(); ++j) EXPECT_NE(methods[i].name, methods[j].name);
}

TEST(HostContractTest, ThePhoneHostPageTablesEveryMethodAndNativeWithItsSignature) {
    const std::string page = repoFile("docs/phone-host.md");
    EXPECT_EQ(tableRows(page, "## The 28 host methods"), declared());
    EXPECT_EQ(tableRows(page, "## The 12 native methods"), declaredNatives());
}

TEST(HostContractTest, TheJavaSourcesDeclareEveryMethodAndNativeWithItsSignature) {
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
        const std::string source = repoFile(s.path);
        std::vector<Method> found = javaMethods(source, s.prefix, declared());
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
        if (std::string(s.path).find("MyCallbacks") != std::string::npos) {
            // Both MyCallbacks sources must declare the natives too, complete and in order. The
            // extra word "native" keeps this prefix from matching the host methods, and theirs
            // from matching these.
            EXPECT_EQ(javaMethods(source, "public static native void ", declaredNatives()), declaredNatives());
        }
    }
}

}  // namespace

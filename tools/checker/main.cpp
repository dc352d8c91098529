// quiz-check [catalogue.xml] [assets dir]: checks a question catalogue and the
// scene files of an asset folder; one line per problem ("file:line: error
// [C7]: ...", rules in docs/content-checker.md), a summary line at the end,
// exit status 1 on any error.
#include <cstdio>
#include <filesystem>
#include <string>

#include "ContentCheck.h"

int main(int argc, char** argv) {
    checker::ContentCheck check;
    check.assetRoot = QUIZ_DEFAULT_ASSET_DIR;
    std::string catalogue;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-h" || a == "--help") {
            std::printf("usage: quiz-check [catalogue.xml] [assets dir]\n"
                        "  catalogue.xml  default: <assets dir>/catalogue/catalogue.xml\n"
                        "  assets dir     default: the game's assets/\n"
                        "One line per problem, a summary at the end; exit status 1 on any error.\n");
            return 0;
        }
        if (positional == 0) catalogue = a;
        else if (positional == 1) check.assetRoot = a;
        else {
            std::fprintf(stderr, "quiz-check: unexpected argument '%s'\n", a.c_str());
            return 2;
        }
        ++positional;
    }
    // A single folder argument is the asset folder.
    std::error_code ec;
    if (positional == 1 && std::filesystem::is_directory(catalogue, ec)) {
        check.assetRoot = catalogue;
        catalogue.clear();
    }
    check.cataloguePath = catalogue;
    check.run();
    check.findings.print(stdout, check.filesChecked);
    return check.findings.errors() > 0 ? 1 : 0;
}

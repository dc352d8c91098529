// The quiz game in a browser page (docs/web.md).
#include <emscripten.h>

#include "engine/base/Log.h"
#include "web/WebProgram.h"

namespace {

// The page was opened with "?stepped": the tests' runs.
EM_JS(int, quiz_page_is_stepped, (), { return location.search.indexOf('stepped') >= 0 ? 1 : 0; });

}  // namespace

int main() {
    if (!web::WebProgram::start(quiz_page_is_stepped() != 0)) {
        EM_ASM(Module.quizFailed && Module.quizFailed(););
        return 1;
    }
    return 0;
}

/*
 * Hands saving to page functions on Module; flush records the current data signature first.
 */
#include "web/WebSaveFlusher.h"

#include <emscripten.h>

namespace web {

void WebSaveFlusher::afterFrame() { EM_ASM(Module.quizFlushIfChanged();); }

void WebSaveFlusher::flush() { EM_ASM(Module.quizLastSignature = Module.quizDataSignature(); Module.quizFlush();); }

}  // namespace web

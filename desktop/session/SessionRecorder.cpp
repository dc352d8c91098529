/*
 * Keeps one writer for the whole process in a function-local static: start() replaces it, record()
 * writes only while it exists, and stop() flushes and destroys it, which closes the file.
 */
#include "desktop/session/SessionRecorder.h"

namespace desktop {

namespace {

std::optional<SessionWriter>& writer() {
    static std::optional<SessionWriter> w;
    return w;
}

}  // namespace

bool SessionRecorder::start(const std::string& path, const SessionStart& start) {
    writer() = SessionWriter::open(path, start);
    return writer().has_value();
}

void SessionRecorder::stop() {
    if (writer()) writer()->flush();
    writer().reset();
}

bool SessionRecorder::isRecording() { return writer().has_value(); }

void SessionRecorder::record(const SessionEntry& entry) {
    if (writer()) writer()->write(entry);
}

}  // namespace desktop

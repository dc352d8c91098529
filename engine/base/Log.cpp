/*
 * Formats printf-style messages into single lines and hands them to the installed sink, or to
 * stderr when there is none. Both logging functions go through emit, which calls the sink while
 * holding sinkMutex. That mutex is not recursive, so a sink must not log or replace the sink
 * itself. LogCapture swaps in a sink of its own and puts the former one back at the end.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex sinkMutex;
LogSink currentSink;

void emit(const char* tag, const char* format, va_list args) {
    // vsnprintf cuts longer text and still terminates it, so a line carries at most 2047
    // characters.
    char buffer[2048];
    vsnprintf(buffer, sizeof buffer, format, args);
    std::lock_guard<std::mutex> lock(sinkMutex);
    if (currentSink) {
        currentSink(tag ? tag : "", buffer);
    } else if (tag) {
        fprintf(stderr, "[%s] %s\n", tag, buffer);
    } else {
        fprintf(stderr, "%s\n", buffer);
    }
}
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(nullptr, format, args);
    va_end(args);
}

void logTagged(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(tag, format, args);
    va_end(args);
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex);
    currentSink = std::move(sink);
}

// Captures may nest if they end in reverse order, since each restores the sink it found.
LogCapture::LogCapture() {
    std::lock_guard<std::mutex> lock(sinkMutex);
    previous_ = currentSink;
    currentSink = [this](const std::string&, const std::string& line) { lines_.push_back(line); };
}

LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(sinkMutex);
    currentSink = previous_;
}

bool LogCapture::contains(const std::string& fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine

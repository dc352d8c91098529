#pragma once
// The engine log: plain formatted lines. Tests capture lines with LogCapture.
#include <functional>
#include <string>
#include <vector>

namespace engine {

// printf-style; one line per call (no trailing newline needed).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Same, with a tag (the phone build's log tag, e.g. "main").
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Every line goes to stderr unless a sink is installed.
using LogSink = std::function<void(const std::string& tag, const std::string& line)>;
void setLogSink(LogSink sink);

// Collects log lines for the life of the object (restores the previous sink).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace engine

#pragma once
// The session being recorded (--record), if any: the frame loop, the input
// and the question-sound player write into it as things happen.
#include <optional>
#include <string>

#include "desktop/session/SessionFile.h"

namespace desktop {

class SessionRecorder {
public:
    // Starts recording into `path`; false (logged) when the file cannot be written.
    static bool start(const std::string& path, const SessionStart& start);
    static void stop();
    static bool isRecording();
    // Written when recording, ignored otherwise.
    static void record(const SessionEntry& entry);
};

}  // namespace desktop

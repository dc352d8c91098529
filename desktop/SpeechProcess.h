#pragma once
// Says texts aloud with a speech program run as a separate process, by
// default espeak-ng (Debian's package espeak-ng: a program of its own, not
// linked into the game nor shipped with it). The program gets the voice as an
// argument and the text on its standard input, never through a shell, so no
// text can change what runs. say() never waits: the newest text stops the one
// being said. A program that cannot be started is logged once; after that
// every text is dropped.
#include <string>
#include <sys/types.h>
#include <vector>

namespace desktop {

class SpeechProcess {
public:
    static constexpr size_t kMaxTextBytes = 4096;  // a longer text is cut (a pipe takes it without waiting)

    // `program` is looked up on PATH; it is run as `program -v VOICE --stdin`.
    explicit SpeechProcess(std::string program = "espeak-ng");
    ~SpeechProcess();  // stops what is being said
    SpeechProcess(const SpeechProcess&) = delete;
    SpeechProcess& operator=(const SpeechProcess&) = delete;

    // Starts saying `text` in the voice for a language pack's codes ("pt", "BR" -> "pt-br").
    void say(const std::string& text, const std::string& language, const std::string& country);

    // False once the program could not be started.
    bool available() const { return available_; }
    // The voice name for a language and country (letters only; anything else is dropped).
    static std::string voiceFor(const std::string& language, const std::string& country);

private:
    void stopSpeaking();
    void reapStopped(bool wait);

    std::string program_;
    bool available_ = true;
    pid_t speaking_ = -1;
    std::vector<pid_t> stopped_;  // signalled, not yet reaped
};

}  // namespace desktop

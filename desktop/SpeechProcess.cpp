/*
 * Speaks one text at a time by spawning a program and feeding it the text through a pipe. A new
 * text first signals the process still speaking and moves its pid to a list of stopped children,
 * which later calls reap without waiting. The destructor is the one place that waits for them. A
 * failed spawn turns speech off for good, while a failed pipe loses just that announcement.
 */
#include "desktop/SpeechProcess.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

#include "engine/base/Log.h"

extern char** environ;

namespace desktop {

SpeechProcess::SpeechProcess(std::string program) : program_(std::move(program)) {
    // A program that exits before it read the text must not end the game with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
}

SpeechProcess::~SpeechProcess() {
    stopSpeaking();
    reapStopped(true);
}

std::string SpeechProcess::voiceFor(const std::string& language, const std::string& country) {
    // Keeping letters only means the voice argument can never start with a dash and be read as an
    // option.
    auto letters = [](const std::string& s) {
        std::string out;
        for (char c : s)
            if (std::isalpha(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    const std::string l = letters(language), c = letters(country);
    if (l.empty()) return "en";
    // Brazilian Portuguese has a voice of its own; the other packs speak the language's.
    if (l == "pt" && c == "br") return "pt-br";
    return l;
}

void SpeechProcess::say(const std::string& text, const std::string& language, const std::string& country) {
    reapStopped(false);
    if (!available_ || text.empty()) return;
    stopSpeaking();

    int pipeEnds[2];
    // Close-on-exec keeps the child from inheriting the write end; holding it open itself, it
    // would never see the end of its input. The dup2 copy on standard input does not carry the
    // flag.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        engine::log("quiz-desktop: no pipe for %s (%s); this announcement is not spoken", program_.c_str(),
                    std::strerror(errno));
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    // Its complaints (no sound device, ...) would fill the game's terminal.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string voice = voiceFor(language, country);
    std::vector<std::string> words = {program_, "-v", voice, "--stdin"};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // Returns the error number itself, so the message below uses that and not errno.
    const int failed = ::posix_spawnp(&pid, program_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[0]);
    if (failed != 0) {
        ::close(pipeEnds[1]);
        available_ = false;
        engine::log("quiz-desktop: %s cannot be started (%s); announcements are not spoken (install the package "
                    "espeak-ng)",
                    program_.c_str(), std::strerror(failed));
        return;
    }
    speaking_ = pid;

    // The text fits the pipe's buffer, so writing it does not wait; a program
    // that exits early only loses what it did not read.
    const std::string said = text.size() > kMaxTextBytes ? text.substr(0, kMaxTextBytes) : text;
    const std::string input = said + "\n";
    ::fcntl(pipeEnds[1], F_SETFL, O_NONBLOCK);
    size_t written = 0;
    // A write may take only part of the text, so the loop goes on from there. A full pipe or a
    // reader that has gone ends it, and the rest is dropped.
    while (written < input.size()) {
        const ssize_t n = ::write(pipeEnds[1], input.data() + written, input.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    ::close(pipeEnds[1]);
}

void SpeechProcess::stopSpeaking() {
    // A pid of -1 must not get past here: waitpid would take it as any child and kill as every
    // process it may signal.
    if (speaking_ <= 0) return;
    int status = 0;
    // Zero means still running. Otherwise this call has reaped the child, and its pid must not be
    // signalled, since the system may reuse it.
    if (::waitpid(speaking_, &status, WNOHANG) == 0) {
        ::kill(speaking_, SIGTERM);
        stopped_.push_back(speaking_);
    }
    speaking_ = -1;
}

void SpeechProcess::reapStopped(bool wait) {
    std::vector<pid_t> left;
    for (pid_t pid : stopped_) {
        int status = 0;
        // With `wait` this blocks until the child exits and does not return 0, so the list ends up
        // empty.
        if (::waitpid(pid, &status, wait ? 0 : WNOHANG) == 0) left.push_back(pid);
    }
    stopped_ = std::move(left);
}

}  // namespace desktop

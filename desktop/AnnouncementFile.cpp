/*
 * Writes each text as one flushed line; the first failure, in opening or in writing, sets failed_,
 * and write() then returns at once.
 */
#include "desktop/AnnouncementFile.h"

#include "engine/base/Log.h"

namespace desktop {

AnnouncementFile::AnnouncementFile(const std::string& path) : path_(path), out_(path, std::ios::binary | std::ios::trunc) {
    if (!out_) {
        failed_ = true;
        engine::log("quiz-desktop: cannot write the announcements to '%s'; they are not kept", path.c_str());
    }
}

void AnnouncementFile::write(const std::string& text) {
    if (failed_) return;
    // Each break character becomes its own space, so "a\r\nb" gets two spaces.
    std::string line = text;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    out_ << line << '\n';
    out_.flush();  // each line is there even if the program ends abruptly
    if (!out_) {
        failed_ = true;
        engine::log("quiz-desktop: writing the announcements to '%s' failed; the rest are not kept", path_.c_str());
    }
}

}  // namespace desktop

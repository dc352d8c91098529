#pragma once
// Writes every announcement of the game as one line of a text file
// (quiz-desktop --announcements FILE), for tests and for reading afterwards.
// A line break inside a text becomes a space. A file that cannot be written
// is logged once; the game goes on without it.
#include <fstream>
#include <string>

namespace desktop {

class AnnouncementFile {
public:
    explicit AnnouncementFile(const std::string& path);  // starts the file afresh
    void write(const std::string& text);
    bool isOpen() const { return out_.is_open(); }

private:
    std::string path_;
    std::ofstream out_;
    bool failed_ = false;
};

}  // namespace desktop

#pragma once
// The file that keeps the player's changes the database could not save (a
// full disk, a file another program holds), so that they outlive the process
// and are saved at the next start. Its room is taken when it is opened, while
// the disk still has some: a file of two fixed-size slots, written in place
// and never grown, so writing it needs no new space on the disk. Each write
// goes to the slot not holding the last good copy, with a sequence number and
// a checksum; a write cut short by a crash leaves the other slot to read.
//
// A slot: "quiz-unsaved 1 <sequence> <body bytes> <checksum>\n" then the body,
// one change a line (see ChangeRecord).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

class UnsavedJournal {
public:
    static constexpr size_t kSlotBytes = 128 * 1024;
    static constexpr size_t kHeaderBytes = 64;

    // Opens (making and filling up to its full size) the file at `path`; a
    // file that cannot be made or given its room leaves the journal unusable (logged).
    explicit UnsavedJournal(std::string path);
    ~UnsavedJournal();
    UnsavedJournal(const UnsavedJournal&) = delete;
    UnsavedJournal& operator=(const UnsavedJournal&) = delete;

    bool usable() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    // The lines the file held when it was opened (its newest good slot).
    const std::vector<std::string>& recovered() const { return recovered_; }

    // Replaces what the file holds by `lines` (none: nothing waits). False
    // (logged) when the journal is unusable, the lines do not fit or the write fails.
    bool write(const std::vector<std::string>& lines);

private:
    bool reserve();
    void readBack();

    std::string path_;
    int fd_ = -1;
    uint64_t sequence_ = 0;  // of the newest good slot
    std::vector<std::string> recovered_;
};

}  // namespace host

#pragma once
// Changes the host database could not save (a full disk, a file locked by
// another process): kept in order and tried again, oldest first, before every
// later change and once a second, so nothing the player did is lost while
// the trouble lasts. They are written to the unsaved-changes file as well, so
// they outlive the process and are saved at the next start; each is saved
// with its number, so one saved just before a crash is not saved twice. Reads see them too: the balance and the answers shown
// are those the player made, saved or not, so a hint's credits never come
// back from a write that failed.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/HostDatabase.h"
#include "host/UnsavedJournal.h"

namespace host {

class PendingWrites {
public:
    struct Change {
        std::string what;                            // for the log: "the answer to icon 7"
        std::function<bool(HostDatabase&)> save;     // true once saved
        int creditsDelta = 0;                        // what it adds to the balance
        std::optional<int> score;                    // the score it sets
        std::optional<std::pair<int, HostDatabase::Progress>> progress;  // question id and its new progress
        std::vector<int> forget;                     // questions whose progress it forgets
        bool forgetAll = false;                      // a new game: all progress forgotten
        std::string record;                          // the line that brings it back (ChangeRecord)
        uint64_t number = 0;                         // given when it starts to wait; saved with it
    };

    // Keeps every waiting change in `journal` too (not owned; may be null) and
    // takes back, as waiting changes, those the journal still held from an
    // earlier run. Numbers go on from the last one `db` saved.
    void keepIn(UnsavedJournal* journal, const HostDatabase& db);
    // Whether every waiting change is in the journal (true while none waits).
    bool kept() const { return kept_; }

    // Saves `change` after every change still waiting; keeps it (logged) when
    // it cannot be saved now. True when nothing waits afterwards.
    bool save(HostDatabase& db, Change change);
    // Tries the waiting changes again, oldest first; true when none is left.
    bool retry(HostDatabase& db);

    size_t size() const { return waiting_.size(); }
    bool empty() const { return waiting_.empty(); }
    // The player and the progress as the database has them with the waiting changes on top.
    HostDatabase::Player player(const HostDatabase& db) const;
    std::map<int, HostDatabase::Progress> progress(const HostDatabase& db) const;

    // The most changes kept; past it the oldest is dropped (logged).
    static constexpr size_t kMaxWaiting = 10000;

private:
    void writeJournal();

    std::deque<Change> waiting_;
    UnsavedJournal* journal_ = nullptr;
    uint64_t next_ = 1;  // the number the next waiting change gets
    bool kept_ = true;
};

}  // namespace host

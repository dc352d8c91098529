/*
 * Queues the changes the database refused and replays them in their original order. save() first
 * runs retry(), which empties waiting_ from the front until one fails, and stores the new change
 * directly only when nothing is left; otherwise the change gets a number and joins the end. Both
 * then copy the whole queue to the journal through writeJournal(). player() and progress() lay the
 * same queue over what the database returns. keepIn() has to run before the first save(), so that
 * recovered changes stand ahead of new ones.
 */
#include "host/PendingWrites.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/base/Log.h"
#include "host/ChangeRecord.h"

namespace host {

void PendingWrites::keepIn(UnsavedJournal* journal, const HostDatabase& db) {
    journal_ = journal;
    next_ = std::max(next_, db.lastSavedNumber() + 1);
    if (!journal_) return;
    size_t taken = 0;
    for (const std::string& line : journal_->recovered()) {
        char* end = nullptr;
        // In "12 record" strtoull stops at the space and the record starts one past it. Text
        // without a leading number gives 0, which next_ does not hand out because it starts at 1.
        const uint64_t number = std::strtoull(line.c_str(), &end, 10);
        std::optional<Change> change;
        if (number > 0 && *end == ' ') change = ChangeRecord::parse(end + 1);
        else engine::log("host: cannot read the kept change \"%s\"; it is left out", line.c_str());
        if (!change) continue;
        change->number = number;
        next_ = std::max(next_, number + 1);
        waiting_.push_back(std::move(*change));
        ++taken;
    }
    if (taken > 0)
        engine::log("host: %zu changes that could not be saved in an earlier run are taken back from \"%s\"", taken,
                    journal_->path().c_str());
}

void PendingWrites::writeJournal() {
    if (!journal_) {
        kept_ = waiting_.empty();
        return;
    }
    std::vector<std::string> lines;
    for (const Change& c : waiting_) lines.push_back(std::to_string(c.number) + " " + c.record);
    kept_ = journal_->write(lines) || waiting_.empty();
}

bool PendingWrites::retry(HostDatabase& db) {
    const size_t before = waiting_.size();
    while (!waiting_.empty()) {
        const Change& c = waiting_.front();
        if (!db.saveOnce(c.number, c.save)) break;
        waiting_.pop_front();
    }
    if (waiting_.size() != before) writeJournal();
    if (before > 0 && waiting_.empty()) engine::log("host: the %zu changes that waited are saved now", before);
    return waiting_.empty();
}

bool PendingWrites::save(HostDatabase& db, Change change) {
    // The && keeps the order: a new change is not tried while an older one waits, so an old score
    // cannot later replace a newer one.
    if (retry(db) && change.save(db)) return true;
    engine::log("host: %s could not be saved now; it is kept and tried again (%zu changes wait)", change.what.c_str(),
                waiting_.size() + 1);
    if (waiting_.size() >= kMaxWaiting) {
        engine::log("host: more than %zu changes wait; the oldest (%s) is given up", kMaxWaiting,
                    waiting_.front().what.c_str());
        waiting_.pop_front();
    }
    change.number = next_++;
    waiting_.push_back(std::move(change));
    writeJournal();
    return false;
}

HostDatabase::Player PendingWrites::player(const HostDatabase& db) const {
    HostDatabase::Player p = db.player();
    // Summed in 64 bits and clamped once at the end: 10 stored with -30 and +50 waiting gives 30,
    // where clamping at each step would give 50.
    int64_t credits = p.credits;
    for (const Change& c : waiting_) {
        credits += c.creditsDelta;
        if (c.score) p.score = *c.score;
    }
    if (credits < 0) credits = 0;
    if (credits > std::numeric_limits<int>::max()) credits = std::numeric_limits<int>::max();
    p.credits = static_cast<int>(credits);
    return p;
}

std::map<int, HostDatabase::Progress> PendingWrites::progress(const HostDatabase& db) const {
    std::map<int, HostDatabase::Progress> out = db.progress();
    for (const Change& c : waiting_) {
        if (c.forgetAll) out.clear();
        for (int id : c.forget) out.erase(id);
        if (c.progress) out[c.progress->first] = c.progress->second;
    }
    return out;
}

}  // namespace host

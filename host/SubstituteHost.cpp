/*
 * Serves the core's requests for player, questions, sound, store and ads from a local database and
 * a catalogue file, and replies through the static Callbacks functions. Most results come back as
 * changes through save(), which leaves in pending_ what the database refuses and retries it on a
 * timer; balance, score and progress are read through pending_ too, so unsaved changes count. The
 * order of questions_ defines the levels, and creditsSeenByCore_ turns reported balances into
 * differences. alive_ and soundGeneration_ discard callbacks that arrive too late. create() makes
 * sure of a player row before the constructor reads the balance.
 */
#include "host/SubstituteHost.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "core/util/ClampedMath.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "host/ChangeRecord.h"
#include "host/Products.h"

namespace host {

namespace {

// Each key names one timer of this host in the shared scheduler, so that one can be looked up or
// cancelled without touching the others.
const char* const kVideoReadyKey = "hostVideoReady";
const char* const kVideoWatchedKey = "hostVideoWatched";
const char* const kSilentSoundKey = "hostSilentSound";
const char* const kRetryKey = "hostRetryWrites";
constexpr float kRetrySeconds = 1.f;

// Gives 16 hexadecimal digits. Both bounds of the distribution are inclusive, so the index stays
// within the 16 characters of the literal.
std::string newDeviceId() {
    std::random_device rd;
    std::uniform_int_distribution<int> hex(0, 15);
    std::string id;
    for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[hex(rd)];
    return id;
}

// The multiplayer game takes only questions of this answer type.
bool isAnswerable(const bridge::Icon& i) { return i.answerType == "select"; }

// The switch has no default, so a compiler can warn when a new Problem is added; None and Other
// fall through to the general text.
const char* problemText(HostDatabase::Problem p) {
    switch (p) {
        case HostDatabase::Problem::DiskFull: return "the disk is full";
        case HostDatabase::Problem::Locked: return "another program holds the file";
        case HostDatabase::Problem::ReadOnly: return "the file cannot be written";
        case HostDatabase::Problem::None:
        case HostDatabase::Problem::Other: break;
    }
    return "the database refuses the change";
}

}  // namespace

// Returns null when there is no path, the database does not open or the player row cannot be made.
// An existing player keeps the stored mode and language unless the force options are set, and even
// then a write happens only when the values differ. `options` is moved into the object near the
// end, so anything that needs it has to come before that.
std::unique_ptr<SubstituteHost> SubstituteHost::create(Options options) {
    if (options.databasePath.empty()) {
        engine::log("host: no file named for the player's database");
        return nullptr;
    }
    if (options.cataloguePath.empty()) options.cataloguePath = options.assetRoot + "/catalogue/catalogue.xml";
    auto db = HostDatabase::open(options.databasePath, options.busyTimeoutMs);
    if (!db) {
        engine::log("host: cannot start without the player's database");
        return nullptr;
    }
    if (db->wasEmptyFile())
        engine::log("host: \"%s\" was an empty file (0 bytes), with no player or progress in it; a new player "
                    "starts with %d credits",
                    options.databasePath.c_str(), options.startingCredits);
    if (!db->hasPlayer()) {
        // A database with answers or purchases but no player lost its player row.
        const size_t answers = db->progress().size();
        const int purchases = db->purchaseCount();
        if (answers > 0 || purchases > 0)
            engine::log("host: \"%s\" holds %zu answers and %d purchases but no player; a player is made again "
                        "with the starting %d credits and the answers kept",
                        options.databasePath.c_str(), answers, purchases, options.startingCredits);
        HostDatabase::Player p;
        p.credits = options.startingCredits;
        p.gameMode = options.gameMode;
        p.language = options.language;
        p.country = options.country;
        p.deviceId = newDeviceId();
        if (!db->createPlayer(p)) {
            engine::log("host: cannot create the player in \"%s\"", options.databasePath.c_str());
            return nullptr;
        }
    } else {
        const HostDatabase::Player p = db->player();
        if (options.forceGameMode && p.gameMode != options.gameMode) db->setGameMode(options.gameMode);
        if (options.forceLanguage && (p.language != options.language || p.country != options.country))
            db->setLanguage(options.language, options.country);
    }
    std::unique_ptr<SubstituteHost> h(new SubstituteHost(std::move(options), std::move(db)));
    // Changes an earlier run could not save come back first and are saved now if they can be.
    h->pending_.keepIn(h->journal_.get(), *h->db_);
    if (!h->pending_.retry(*h->db_)) h->scheduleRetry();
    // Taken again here because the constructor read the balance before keepIn() brought back the
    // recovered changes. With 50 stored and a recovered -10 still waiting, the constructor saw 50
    // and this line sets 40.
    h->creditsSeenByCore_ = h->pending_.player(*h->db_).credits;
    h->reportSaveStatus();
    h->reloadCatalogueIfChanged();
    if (h->questions_.empty()) engine::log("host: the catalogue holds no questions yet");
    return h;
}

// The parameter `db` is already moved from when the journal's path is built, so the path comes
// from the member. db_ must therefore be declared before journal_ in the class.
SubstituteHost::SubstituteHost(Options options, std::unique_ptr<HostDatabase> db)
    : options_(std::move(options)),
      db_(std::move(db)),
      journal_(std::make_unique<UnsavedJournal>(db_->path() + kJournalSuffix)) {
    questions_ = db_->questions();
    creditsSeenByCore_ = pending_.player(*db_).credits;
}

// Clears the flag first, so that work already queued by later() or by the sound player does
// nothing from here on. The waiting changes get one last try while the database is still open. The
// timers capture a bare `this`, so they have to be removed before the object is gone.
SubstituteHost::~SubstituteHost() {
    *alive_ = false;
    if (!pending_.retry(*db_)) {
        if (pending_.kept())
            engine::log("host: %zu changes could not be saved before the end; they are kept in \"%s\" and saved at "
                        "the next start",
                        pending_.size(), journal_->path().c_str());
        else
            engine::log("host: %zu changes could not be saved before the end and are lost", pending_.size());
    }
    uninstall();
    engine::Director::instance().scheduler().unscheduleAllForTarget(this);
    if (options_.soundPlayer) options_.soundPlayer->stop();
}

// Moves the code in use to the front and keeps the order of the rest: "en,fr,de" with "fr" in use
// gives "fr,en,de". When the code is not in the list, the list comes back unchanged rather than
// with an extra entry.
std::string SubstituteHost::inUseFirst(const std::string& offered, const std::string& inUse) {
    std::vector<std::string> codes;
    std::stringstream list(offered);
    std::string code;
    bool found = false;
    while (std::getline(list, code, ',')) {
        if (code == inUse && !found) {
            found = true;
            continue;
        }
        codes.push_back(code);
    }
    if (!found) return offered;
    std::string out = inUse;
    for (const std::string& c : codes) out += "," + c;
    return out;
}

void SubstituteHost::install() { Callbacks::setHost(this); }

void SubstituteHost::uninstall() {
    // Another host may have been installed since; only this one's own registration is taken back.
    if (Callbacks::host() == this) Callbacks::setHost(nullptr);
}

void SubstituteHost::start() {
    HostDatabase::Player p = pending_.player(*db_);
    Callbacks::callback_setDeviceID(p.deviceId);
    Callbacks::callback_setLanguage(p.language, p.country);
}

// Hands `fn` to the frame loop with a weak hold on alive_, so queued work does not prolong the
// flag's life. `fn` may capture a bare `this`: it runs only if the flag still exists and is still
// true.
void SubstituteHost::later(std::function<void()> fn) {
    std::weak_ptr<bool> alive = alive_;
    engine::Director::instance().scheduler().performInFrameLoop([alive, fn = std::move(fn)] {
        auto a = alive.lock();
        if (a && *a) fn();
    });
}

// ---------------------------------------------------------------- catalogue and levels

bool SubstituteHost::reloadCatalogueIfChanged() {
    std::error_code ec;
    if (!std::filesystem::exists(options_.cataloguePath, ec)) {
        engine::log("host: catalogue \"%s\" not found", options_.cataloguePath.c_str());
        return false;
    }
    // The file is read again only when its time stamp or size moved since it was last read
    // (every getUser asks): a steady catalogue costs one stat.
    const CatalogueStamp stamp{std::filesystem::last_write_time(options_.cataloguePath, ec),
                               std::filesystem::file_size(options_.cataloguePath, ec)};
    if (!ec && catalogueStamp_ && *catalogueStamp_ == stamp) return true;
    // Noted before the file is read, so a catalogue that does not parse is not parsed again at
    // every getUser. If the stamp could not be taken, the old one is dropped and the next call
    // reads the file.
    if (!ec) catalogueStamp_ = stamp;
    else catalogueStamp_.reset();
    std::ifstream in(options_.cataloguePath, std::ios::binary);
    if (!in.is_open()) {
        engine::log("host: cannot read catalogue \"%s\"", options_.cataloguePath.c_str());
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Unchanged bytes: nothing to parse (but the translations and products, which
    // only the file holds, are read once per run).
    const bool unchanged = Catalogue::fingerprintOf(bytes.str()) == db_->catalogueFingerprint();
    if (unchanged && fileRead_) return true;
    Catalogue c = Catalogue::parse(bytes.str(), options_.cataloguePath, options_.assetRoot);
    if (!c.ok()) return false;  // a file fixed later gets a new stamp and is read again
    fileRead_ = true;
    translations_.clear();
    for (const Catalogue::Question& q : c.questions())
        if (!q.translations.empty()) translations_[q.icon.id] = q;
    products_ = c.products();
    if (unchanged) return true;
    if (c.questions().empty()) {
        engine::log("host: catalogue \"%s\" has no usable question; the stored questions stay",
                    options_.cataloguePath.c_str());
        return false;
    }
    if (!db_->replaceCatalogue(c)) return false;
    questions_ = db_->questions();
    // The entries are positions in questions_, which may stand for other icons after the reload.
    lastServed_.clear();
    engine::log("host: catalogue \"%s\" loaded: %zu questions (%d left out)", options_.cataloguePath.c_str(),
                questions_.size(), c.skipped());
    return true;
}

bool SubstituteHost::heartsMode() const { return pending_.player(*db_).gameMode == "2"; }

// The hearts size comes from a stored setting and is held to at least 1, because levelCount()
// divides by it.
int SubstituteHost::levelSize() const {
    return heartsMode() ? std::max(1, db_->setting("iconsPerLevel", 10)) : kClassicLevelSize;
}

// Rounds up, so a last level that is not full still counts: 25 questions at 10 a level give (25 +
// 9) / 10 = 3.
int SubstituteHost::levelCount() const {
    int size = levelSize();
    return (static_cast<int>(questions_.size()) + size - 1) / size;
}

// Levels count from 1 and positions from 0. With 25 questions at 10 a level, level 3 starts at 20
// and ends early at 24. A level out of range gives an empty list, which getIcon() and resetLevel()
// take to mean that there is no such level.
std::vector<size_t> SubstituteHost::levelPositions(int level) const {
    std::vector<size_t> out;
    if (level < 1 || level > levelCount()) return out;
    size_t size = static_cast<size_t>(levelSize());
    size_t first = static_cast<size_t>(level - 1) * size;
    for (size_t p = first; p < first + size && p < questions_.size(); ++p) out.push_back(p);
    return out;
}

// Gives -1 for an id the catalogue does not hold; answer() and skipIcon() then keep only the
// credits.
int SubstituteHost::positionOf(int id) const {
    for (size_t p = 0; p < questions_.size(); ++p)
        if (questions_[p].id == id) return static_cast<int>(p);
    return -1;
}

// Counts by walking questions_ and not the progress, so progress of icons that are no longer in
// the catalogue does not raise the totals. Skipped icons count as right here, unlike in
// getRightAnswersCount().
Callbacks::User SubstituteHost::user() const {
    HostDatabase::Player p = pending_.player(*db_);
    auto progress = pending_.progress(*db_);
    int done = 0, right = 0;
    for (const bridge::Icon& q : questions_) {
        auto it = progress.find(q.id);
        if (it == progress.end() || !it->second.done) continue;
        ++done;
        if (it->second.outcome != HostDatabase::Outcome::Wrong) ++right;
    }
    // Without questions both counts equal the total of 0, so `finished` also asks for a total
    // above 0; an empty catalogue is not a finished game.
    int total = static_cast<int>(questions_.size());
    // Classic: every icon passed. Hearts: every level complete, i.e. every icon answered right or skipped.
    bool finished = total > 0 && (p.gameMode == "2" ? right == total : done == total);
    Callbacks::User u;
    u.credits = p.credits;
    u.hostText2 = "Player";
    u.hostText3 = p.deviceId;
    u.score = p.score;
    u.gameMode = p.gameMode;
    u.hostText6 = p.language;
    u.iconsPerLevel = db_->setting("iconsPerLevel", 10);
    u.levelTime = db_->setting("levelTime", 60);
    u.languages = inUseFirst(options_.languages, p.language + p.country);
    u.hostText10 = p.country;
    u.totalIcons = total;
    u.answeredTotal = done;
    u.gameFinished = finished;
    u.hostText17 = "substitute host";
    return u;
}

// Gives the number of closed icons per level, in level order. Three levels with 10, 4 and 0 done
// become "[10,4,0,]".
std::string SubstituteHost::levelsInfoText() const {
    auto progress = pending_.progress(*db_);
    std::string text = "[";
    for (int level = 1; level <= levelCount(); ++level) {
        int done = 0;
        for (size_t p : levelPositions(level)) {
            auto it = progress.find(questions_[p].id);
            if (it != progress.end() && it->second.done) ++done;
        }
        text += std::to_string(done) + ",";  // a comma after every value, the last one included
    }
    return text + "]";
}

// Turns the absolute balance the core reports into a difference against the one it last knew. If
// it knew 50 and reports 40, the result is -10 and 40 becomes the known balance, so the same
// report again gives 0. Call it once per report and save what it returns, because the difference
// cannot be had a second time. A negative report changes nothing.
int SubstituteHost::creditsChange(int reported) {
    if (reported < 0) {
        engine::log("host: the core reports credits %d, below 0; the balance is kept", reported);
        return 0;
    }
    const int change = ClampedMath::sub(reported, creditsSeenByCore_);
    creditsSeenByCore_ = reported;
    return change;
}

// Completes a stored question for sending: translated texts, the current balance and score, and
// the wrong attempts so far. Because the icon carries the balance to the core, this also moves
// creditsSeenByCore_; call it only for an icon that is really about to be sent, or the next
// difference is wrong.
Callbacks::Icon SubstituteHost::iconFor(size_t position, const std::map<int, HostDatabase::Progress>& progress) {
    Callbacks::Icon icon = questions_[position];
    HostDatabase::Player p = pending_.player(*db_);
    // In the language the game last reported (setLanguage), else the default texts.
    auto translation = translations_.find(icon.id);
    if (translation != translations_.end()) {
        Catalogue::Question q = translation->second;
        q.icon = icon;  // the stored texts, with the file's translations over them
        icon = Catalogue::translated(q, p.language, p.country);
    }
    icon.userCredits = p.credits;
    icon.userScore = p.score;
    auto it = progress.find(icon.id);
    icon.wrongAttempts = it == progress.end() ? 0 : it->second.wrongAttempts;
    creditsSeenByCore_ = p.credits;
    return icon;
}

// ---------------------------------------------------------------- player and progress

void SubstituteHost::getUser() {
    reloadCatalogueIfChanged();
    Callbacks::User u = user();
    // The core is about to learn this balance, so its later reports are measured against it.
    creditsSeenByCore_ = u.credits;
    Callbacks::callback_getUser(u);
}

void SubstituteHost::setLanguage(const std::string& language, const std::string& country) {
    save(ChangeRecord::language(language, country));
    Callbacks::callback_setLanguage(language, country);
}

void SubstituteHost::restart() {
    save(ChangeRecord::newGame());
    // With no last position, each level begins again at its first open icon. The home screen is
    // then asked for through later(), which hands the call to the frame loop.
    lastServed_.clear();
    engine::log("host: new game: progress and score cleared");
    later([] { Callbacks::callback_showHomeScreen(); });
}

// Writes straight to the database and not through the waiting changes, so a refused write returns
// false and leaves the old mode in place. The last positions are dropped because the level size
// depends on the mode, and the same level number may now cover other icons.
bool SubstituteHost::switchGameMode(const std::string& mode) {
    if (mode != "1" && mode != "2") {
        engine::log("host: no game mode \"%s\" (\"1\" classic, \"2\" hearts)", mode.c_str());
        return false;
    }
    if (!db_->setGameMode(mode)) return false;
    lastServed_.clear();
    engine::log("host: the player now plays in game mode %s", mode.c_str());
    later([] { Callbacks::callback_showHomeScreen(); });
    return true;
}

void SubstituteHost::more() { engine::log("host: more games: nothing to show on this platform"); }

void SubstituteHost::getLevelsInfo(int count) {
    // The count is only compared and logged; the reply covers the levels of the host's own
    // catalogue either way.
    if (count != static_cast<int>(questions_.size()))
        engine::log("host: levels info asked for %d icons; the catalogue holds %zu", count, questions_.size());
    Callbacks::callback_getLevelsInfo(levelsInfoText());
}

// Counts only icons answered right; a skipped one is closed but not included. For a level that
// does not exist the reply is 0.
void SubstituteHost::getRightAnswersCount(int level) {
    auto progress = pending_.progress(*db_);
    int right = 0;
    for (size_t p : levelPositions(level)) {
        auto it = progress.find(questions_[p].id);
        if (it != progress.end() && it->second.done && it->second.outcome == HostDatabase::Outcome::Right) ++right;
    }
    Callbacks::callback_getRightAnswersCount(right);
}

// The change names icons by id and not by position. Only this level's last position is dropped, so
// its next getIcon() starts at the first open icon while other levels go on where they were.
void SubstituteHost::resetLevel(int level) {
    std::vector<int> ids;
    for (size_t p : levelPositions(level)) ids.push_back(questions_[p].id);
    if (ids.empty()) {
        engine::log("host: resetLevel: there is no level %d", level);
        return;
    }
    save(ChangeRecord::forgetLevel(level, ids));
    lastServed_.erase(level);
}

// Picks in three steps: the first open icon after the last one sent, else the first open icon of
// the level, else the level's first icon. With 12, 14 and 17 open and 14 sent last, the next calls
// send 17, then 12, then 14 while none of them is closed. For a level that does not exist nothing
// is sent back.
void SubstituteHost::getIcon(int level) {
    std::vector<size_t> positions = levelPositions(level);
    if (positions.empty()) {
        engine::log("host: getIcon: there is no level %d (%d levels)", level, levelCount());
        return;
    }
    auto progress = pending_.progress(*db_);
    auto open = [&](size_t p) {
        auto it = progress.find(questions_[p].id);
        return it == progress.end() || !it->second.done;
    };
    // The next open icon after the one sent last, so a wrong answer moves on and comes back round.
    auto last = lastServed_.find(level);
    std::optional<size_t> chosen;
    for (size_t p : positions)
        if (open(p) && (last == lastServed_.end() || p > static_cast<size_t>(last->second))) {
            chosen = p;
            break;
        }
    if (!chosen)
        for (size_t p : positions)
            if (open(p)) {
                chosen = p;
                break;
            }
    if (!chosen) {
        engine::log("host: level %d is complete; its first icon is played again", level);
        chosen = positions.front();
    }
    lastServed_[level] = static_cast<int>(*chosen);
    Callbacks::callback_getIcon(iconFor(*chosen, progress));
}

// Records one answer and its change of credits as a single change, so both are saved or wait
// together. In classic mode a wrong answer leaves the icon open; in hearts mode it closes it. An
// icon closed as Wrong and later answered "correct" stays Wrong, though the new attempts and
// credits are still passed on.
void SubstituteHost::answer(const std::string& result, int id, int wrongAttempts, int credits, bool autoPlay) {
    // Comes before the early return, since the reported balance has to be taken in even when the
    // answer itself is not counted, as for an unknown icon or auto play.
    int change = creditsChange(credits);
    int position = positionOf(id);
    bool right = result == "correct";
    if (!right && result != "wrong") engine::log("host: answer for icon %d has an unknown result \"%s\"", id, result.c_str());
    if (position < 0 || (autoPlay && !options_.countAutoPlay)) {
        if (position < 0) engine::log("host: answer for unknown icon %d; only the credits are kept", id);
        if (change != 0) saveCredits(change);
        return;
    }
    // Read with the waiting changes on top, so a first result that is not saved yet also counts as
    // the first result.
    auto progress = pending_.progress(*db_);
    auto it = progress.find(id);
    bool wasDone = it != progress.end() && it->second.done;
    HostDatabase::Outcome outcome = right ? HostDatabase::Outcome::Right : HostDatabase::Outcome::Wrong;
    bool done = right || heartsMode();  // in the hearts mode every answer closes the icon
    if (wasDone) {  // an icon played again keeps its first result
        outcome = it->second.outcome;
        done = true;
    }
    save(ChangeRecord::answer(false, id, done, outcome, wrongAttempts, change));
}

// Closes the icon in both game modes. One that is already closed keeps its outcome, so a skip
// cannot replace an earlier Right or Wrong; one still open after wrong answers becomes Skipped.
void SubstituteHost::skipIcon(int id, int wrongAttempts, int credits) {
    int change = creditsChange(credits);
    if (positionOf(id) < 0) {
        engine::log("host: skip of unknown icon %d; only the credits are kept", id);
        if (change != 0) saveCredits(change);
        return;
    }
    auto progress = pending_.progress(*db_);
    auto it = progress.find(id);
    HostDatabase::Outcome outcome = HostDatabase::Outcome::Skipped;
    if (it != progress.end() && it->second.done) outcome = it->second.outcome;
    save(ChangeRecord::answer(true, id, true, outcome, wrongAttempts, change));
}

// A report equal to the known balance gives a difference of 0 and writes nothing.
void SubstituteHost::updateUserCredits(int credits) {
    int change = creditsChange(credits);
    if (change != 0) saveCredits(change);
}

// The score is stored as the value given, not as a difference like the credits, so of several
// waiting scores the last one holds.
void SubstituteHost::updateUserScore(int score) {
    save(ChangeRecord::score(score));
}

void SubstituteHost::saveCredits(int change) { save(ChangeRecord::credits(change)); }

// The common way for changes built by ChangeRecord. False means that the change now waits in
// pending_, not that it is lost, so callers can go on without handling it; the timer started here
// tries it again.
bool SubstituteHost::save(PendingWrites::Change change) {
    const bool saved = pending_.save(*db_, std::move(change));
    if (!saved) scheduleRetry();
    reportSaveStatus();
    return saved;
}

// Removes a timer already set under this key before adding one, so repeated failures leave a
// single timer. It tries once a second and takes itself off when nothing waits any more.
void SubstituteHost::scheduleRetry() {
    auto& scheduler = engine::Director::instance().scheduler();
    scheduler.unschedule(kRetryKey, this);
    scheduler.schedule(
        [this](float) {
            if (pending_.retry(*db_)) engine::Director::instance().scheduler().unschedule(kRetryKey, this);
            reportSaveStatus();
        },
        this, kRetrySeconds, false, kRetryKey);
}

// The database's last problem is asked for only while changes wait, so a status that says saving
// carries no problem.
SubstituteHost::SaveStatus SubstituteHost::saveStatus() const {
    SaveStatus s;
    s.waiting = pending_.size();
    s.saving = pending_.empty();
    s.problem = s.saving ? HostDatabase::Problem::None : db_->lastProblem();
    s.kept = pending_.kept();
    return s;
}

void SubstituteHost::reportSaveStatus() {
    const SaveStatus now = saveStatus();
    // The number waiting is left out of the comparison: a queue that grows from 3 to 4 for the
    // same reason is not reported again.
    if (now.saving == reported_.saving && now.problem == reported_.problem && now.kept == reported_.kept) return;
    if (!now.saving) {
        const std::string fate = now.kept ? "they are kept in \"" + journal_->path() + "\" and saved once it works"
                                          : std::string("they are lost when the game closes");
        engine::log("host: the player's progress is not being saved (%s): %zu changes wait; %s",
                    problemText(now.problem), now.waiting, fate.c_str());
    } else {
        engine::log("host: the player's progress is being saved again");
    }
    // Stored before the callback runs, so a callback that leads back here finds no difference and
    // does not report twice.
    reported_ = now;
    if (options_.onSaveStatus) options_.onSaveStatus(now);
}

// ---------------------------------------------------------------- sound questions

std::string SubstituteHost::soundPath(int id, bool localised) const {
    // For icon 7 with language "fr" and country "FR" the localised file is "frFR/7.ogg" under this
    // directory, and "7.ogg" is used when that is absent. The fallback is not checked here;
    // playLevelAudio() does that.
    std::string dir = options_.assetRoot + "/host assets/sounds/";
    std::string file = std::to_string(id) + ".ogg";
    if (localised) {
        HostDatabase::Player p = pending_.player(*db_);
        std::string local = dir + p.language + p.country + "/" + file;
        if (std::filesystem::exists(local)) return local;
    }
    return dir + file;
}

// Tells the core that the sound ended, but only for the sound started last. If sound 5 is replaced
// by sound 6, a late end of 5 no longer matches soundGeneration_ and is dropped.
void SubstituteHost::soundFinished(unsigned generation) {
    if (generation != soundGeneration_) return;  // stopped or replaced meanwhile
    Callbacks::callback_playLevelAudio();
}

// Leads each case to soundFinished(), so the core hears of an end even without a sound: a missing
// file or one the player refuses ends through later(), and without a player a timer stands in. The
// new number is taken first, which makes any earlier sound's end stale.
void SubstituteHost::playLevelAudio(int id, bool localised) {
    unsigned generation = ++soundGeneration_;
    std::string path = soundPath(id, localised);
    auto& scheduler = engine::Director::instance().scheduler();
    scheduler.unschedule(kSilentSoundKey, this);
    if (!std::filesystem::exists(path)) {
        engine::log("host: no sound for icon %d (\"%s\")", id, path.c_str());
        later([this, generation] { soundFinished(generation); });
        return;
    }
    if (!options_.soundPlayer) {
        // Nothing can play it here: behave as if a short sound played.
        scheduler.schedule([this, generation](float) { soundFinished(generation); }, this,
                           options_.silentSoundLength, 0, options_.silentSoundLength, false, kSilentSoundKey);
        return;
    }
    // The player's callback only passes its captures on; alive_ and soundGeneration_ are looked at
    // inside the frame loop, not on the mixer's thread.
    std::weak_ptr<bool> alive = alive_;
    bool playing = options_.soundPlayer->play(path, [this, alive, generation] {
        // May come from the mixer's thread: hand it to the frame loop.
        engine::Director::instance().scheduler().performInFrameLoop([this, alive, generation] {
            auto a = alive.lock();
            if (a && *a) soundFinished(generation);
        });
    });
    if (!playing) {
        engine::log("host: cannot play \"%s\"", path.c_str());
        later([this, generation] { soundFinished(generation); });
    }
}

void SubstituteHost::stopLevelAudio() {
    // An end that is already queued for the frame loop now carries an old number, so no end is
    // reported after a stop.
    ++soundGeneration_;
    engine::Director::instance().scheduler().unschedule(kSilentSoundKey, this);
    if (options_.soundPlayer) options_.soundPlayer->stop();
}

void SubstituteHost::pauseLevelAudio() {
    if (options_.soundPlayer) options_.soundPlayer->pause();
}

void SubstituteHost::resumeLevelAudio() {
    if (options_.soundPlayer) options_.soundPlayer->resume();
}

// ---------------------------------------------------------------- store

std::vector<Catalogue::Product> SubstituteHost::products() const {
    // The built-in packs are offered only while the catalogue file has given no products; the two
    // lists are not mixed.
    std::vector<Catalogue::Product> out;
    const HostDatabase::Player p = pending_.player(*db_);
    if (products_.empty())
        for (const CreditPack& pack : kCreditPacks) out.push_back({pack.index, pack.credits, pack.title, pack.price, 0, {}});
    for (const Catalogue::Product& product : products_) out.push_back(Catalogue::translated(product, p.language, p.country));
    return out;
}

void SubstituteHost::getAllProducts() {
    for (const Catalogue::Product& p : products()) Callbacks::callback_getAllProducts(p.index, p.title, p.price);
}

// Looks the index up in the same list getAllProducts() sends, so the credits match what was shown.
// creditsSeenByCore_ stays as it is, because the core is not told of the new balance here. If it
// knew 40 and 50 are bought, the balance is 90; a later report of 30 counts as -10 and leaves 80,
// so the purchase survives.
void SubstituteHost::buyProduct(int index) {
    for (const Catalogue::Product& p : products()) {
        if (p.index != index) continue;
        save(ChangeRecord::purchase(index, p.credits, p.title));
        engine::log("host: bought \"%s\" for %s: %d credits added", p.title.c_str(), p.price.c_str(), p.credits);
        return;
    }
    engine::log("host: buyProduct: there is no product %d", index);
}

// ---------------------------------------------------------------- multiplayer

void SubstituteHost::getIconForMultiplayer() {
    // Prefers sound questions with selectable answers and falls back to any question with them.
    // The choice goes round by position: with candidates 2, 5 and 9 and 5 sent last, 9 follows,
    // then 2. lastMultiplayer_ is only compared, not used as an index, so an old value still works
    // after the catalogue has changed.
    std::vector<size_t> candidates;
    for (size_t p = 0; p < questions_.size(); ++p)
        if ((questions_[p].questionType == "audio" || questions_[p].questionType == "audioi18n") &&
            isAnswerable(questions_[p]))
            candidates.push_back(p);
    if (candidates.empty())
        for (size_t p = 0; p < questions_.size(); ++p)
            if (isAnswerable(questions_[p])) candidates.push_back(p);
    if (candidates.empty()) {
        engine::log("host: no four-option question for the multiplayer game");
        return;
    }
    size_t chosen = candidates.front();
    for (size_t p : candidates)
        if (static_cast<int>(p) > lastMultiplayer_) {
            chosen = p;
            break;
        }
    lastMultiplayer_ = static_cast<int>(chosen);
    Callbacks::callback_getIconForMultiplayer(iconFor(chosen, pending_.progress(*db_)));
}

// ---------------------------------------------------------------- ads and notifications

void SubstituteHost::checkForRewardedVideo() {
    // Once ready, a video stays ready until one is played, and each request is answered at once.
    // Before that the first request starts the wait, and further ones during it do not start
    // another.
    if (videoReady_) {
        Callbacks::callback_hasRewardedVideo();
        return;
    }
    auto& scheduler = engine::Director::instance().scheduler();
    if (scheduler.isScheduled(kVideoReadyKey, this)) return;
    scheduler.schedule(
        [this](float) {
            videoReady_ = true;
            engine::log("host: a rewarded video is ready");
            Callbacks::callback_hasRewardedVideo();
        },
        this, options_.videoReadyAfter, 0, options_.videoReadyAfter, false, kVideoReadyKey);
}

// Only a video already playing stops this; readiness is not asked for. Clearing videoReady_ makes
// the next check wait anew. The reward is reported when the timer ends, not when the video starts.
void SubstituteHost::playRewardedVideo() {
    if (videoPlaying_) return;
    // The game offers the button from a flag kept across runs; a video is always found here.
    videoReady_ = false;
    videoPlaying_ = true;
    engine::log("host: rewarded video playing");
    engine::Director::instance().scheduler().schedule(
        [this](float) {
            videoPlaying_ = false;
            engine::log("host: rewarded video watched");
            Callbacks::callback_rewardVideoCompleted();
        },
        this, options_.videoLength, 0, options_.videoLength, false, kVideoWatchedKey);
}

void SubstituteHost::skipRewardedVideo() {
    engine::log("host: rewarded video declined");
    if (videoPlaying_) {
        // Removing the timer is what withholds the reward, since only its callback reports the
        // video as completed. With the flag cleared another video can start.
        engine::Director::instance().scheduler().unschedule(kVideoWatchedKey, this);
        videoPlaying_ = false;
    }
}

void SubstituteHost::showBanner() { engine::log("host: banner shown"); }

void SubstituteHost::hideBanner() { engine::log("host: banner hidden"); }

// This and the two functions below only log the time they are given; no notification is set up.
void SubstituteHost::scheduleNotificationHeartsFull(double time) {
    engine::log("host: notification \"hearts full\" scheduled (%.0f)", time);
}

void SubstituteHost::scheduleNotificationCredits(double time) {
    engine::log("host: notification \"credits\" scheduled (%.0f)", time);
}

void SubstituteHost::scheduleNotificationTimeoutExpired(double time) {
    engine::log("host: notification \"timeout expired\" scheduled (%.0f)", time);
}

// Without an announce option the text is dropped.
void SubstituteHost::announce(const std::string& text) {
    if (options_.announce) options_.announce(text);
}

}  // namespace host

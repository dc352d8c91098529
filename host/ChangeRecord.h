#pragma once
// Every change of the player's data the substitute host makes, built as a
// PendingWrites::Change with the one-line record that brings it back from the
// unsaved-changes file (UnsavedJournal):
//
//   language <hex language> <hex country>      newgame
//   forget <level> <id>...                     score <score>
//   answer|skip <id> <done> <right|wrong|skipped> <wrong attempts> <credits change>
//   credits <change>                           purchase <product> <credits> <hex title>
//
// Texts are written as hexadecimal bytes, so a record is always one line of
// words whatever the player or the catalogue put in them.
#include <optional>
#include <string>
#include <vector>

#include "host/HostDatabase.h"
#include "host/PendingWrites.h"

namespace host {

class ChangeRecord {
public:
    using Change = PendingWrites::Change;

    static Change language(const std::string& language, const std::string& country);
    static Change newGame();
    static Change forgetLevel(int level, const std::vector<int>& ids);
    static Change answer(bool skip, int id, bool done, HostDatabase::Outcome outcome, int wrongAttempts,
                         int creditsDelta);
    static Change score(int score);
    static Change credits(int delta);
    static Change purchase(int product, int credits, const std::string& title);

    // The change a record stands for; none (logged) for a line this build cannot read.
    static std::optional<Change> parse(const std::string& record);
};

}  // namespace host

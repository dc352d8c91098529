#pragma once
// The player record the host hands over. Plain value: member-wise copies, no
// invariants. Strings hold UTF-8 text. The member order is the order the host
// passes the fields in its reply.
#include <cstdint>
#include <string>
#include <utility>

namespace bridge {

struct User {
    int32_t credits = 0;
    std::string hostText2;
    std::string hostText3;
    int32_t score = 0;
    std::string gameMode;  // "2" (exactly one character) selects the hearts mode
    std::string hostText6;
    int32_t iconsPerLevel = 0;
    int32_t levelTime = 0;
    std::string languages;  // e.g. "enUS,ptBR"
    std::string hostText10;
    bool creditsNotification = false;
    bool timeoutExpiredNotification = false;
    bool heartsFullNotification = false;
    int32_t totalIcons = 0;  // below 50 the host's catalogue is not ready
    int32_t answeredTotal = 0;
    bool gameFinished = false;
    std::string hostText17;

    User() = default;
    User(int32_t credits, std::string hostText2, std::string hostText3, int32_t score, std::string gameMode,
         std::string hostText6, int32_t iconsPerLevel, int32_t levelTime, std::string languages,
         std::string hostText10, bool creditsNotification, bool timeoutExpiredNotification,
         bool heartsFullNotification, int32_t totalIcons, int32_t answeredTotal, bool gameFinished,
         std::string hostText17)
        : credits(credits), hostText2(std::move(hostText2)), hostText3(std::move(hostText3)), score(score),
          gameMode(std::move(gameMode)), hostText6(std::move(hostText6)), iconsPerLevel(iconsPerLevel),
          levelTime(levelTime), languages(std::move(languages)), hostText10(std::move(hostText10)),
          creditsNotification(creditsNotification), timeoutExpiredNotification(timeoutExpiredNotification),
          heartsFullNotification(heartsFullNotification), totalIcons(totalIcons), answeredTotal(answeredTotal),
          gameFinished(gameFinished), hostText17(std::move(hostText17)) {}

    // True in the hearts mode: the mode code is exactly "2".
    bool isHeartsMode() const { return gameMode == "2"; }

    friend bool operator==(const User&, const User&) = default;
};

}  // namespace bridge

// The record is known by its plain name throughout the core.
using User = bridge::User;

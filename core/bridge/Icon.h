#pragma once
// One question as the host hands it over. Plain value: member-wise copies.
// The member order is the order the host passes the fields in its reply.
#include <cstdint>
#include <string>
#include <utility>

namespace bridge {

struct Icon {
    int32_t id = 0;
    int32_t userCredits = 0;  // the play scene's working credit balance
    std::string description;
    std::string subjectCode;
    std::string answer;
    int32_t wrongAttempts = 0;
    int32_t userScore = 0;
    std::string hint1;
    std::string hint2;
    std::string hint3;
    std::string questionText;
    std::string questionType;  // "jpg", "image", "croppedImage", "selectFullImage", "text", "audio", "audioi18n"
    std::string answerType;    // "", "write", "select", "selectFiveOptions", "selectFiveImages", "selectFullImage"
    std::string option1;
    std::string option2;
    std::string option3;
    std::string option4;
    std::string option5;
    std::string rightOption;
    std::string group;

    Icon() = default;
    Icon(int32_t id, int32_t userCredits, std::string description, std::string subjectCode, std::string answer,
         int32_t wrongAttempts, int32_t userScore, std::string hint1, std::string hint2, std::string hint3,
         std::string questionText, std::string questionType, std::string answerType, std::string option1,
         std::string option2, std::string option3, std::string option4, std::string option5,
         std::string rightOption, std::string group)
        : id(id), userCredits(userCredits), description(std::move(description)), subjectCode(std::move(subjectCode)),
          answer(std::move(answer)), wrongAttempts(wrongAttempts), userScore(userScore), hint1(std::move(hint1)),
          hint2(std::move(hint2)), hint3(std::move(hint3)), questionText(std::move(questionText)),
          questionType(std::move(questionType)), answerType(std::move(answerType)), option1(std::move(option1)),
          option2(std::move(option2)), option3(std::move(option3)), option4(std::move(option4)),
          option5(std::move(option5)), rightOption(std::move(rightOption)), group(std::move(group)) {}

    friend bool operator==(const Icon&, const Icon&) = default;
};

}  // namespace bridge

// The record is known by its plain name throughout the core.
using Icon = bridge::Icon;

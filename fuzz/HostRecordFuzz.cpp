// Host records read from any bytes: a player and a question, one field a line
// (see the seed corpus), handed to a play scene that is built, shown and
// stepped for two seconds with the robot typing, then a report and a level
// list fed the same numbers.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/gameplay/PlayScene.h"
#include "core/gameplay/ReportLayer.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "engine/base/Log.h"
#include "tests/harness/Harness.h"
#include "tests/harness/ScriptedHost.h"
#include "toolkit/ImageManager.h"
#include "toolkit/ResolutionSuffix.h"

namespace {

// Reads fields off the lines of the input; missing ones are empty or 0.
class Fields {
public:
    explicit Fields(const std::string& text) {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines_.push_back(line);
    }
    std::string text() { return next_ < lines_.size() ? lines_[next_++] : std::string(); }
    int32_t number() {
        const std::string t = text();
        return static_cast<int32_t>(static_cast<uint32_t>(std::strtoull(t.c_str(), nullptr, 10)) ^
                                    (t.rfind('-', 0) == 0 ? 0xFFFFFFFFu : 0u));
    }

private:
    std::vector<std::string> lines_;
    size_t next_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    Fields f(std::string(reinterpret_cast<const char*>(data), size));
    bridge::User user;
    user.gameMode = f.text();
    user.credits = f.number();
    user.score = f.number();
    user.iconsPerLevel = f.number();
    user.levelTime = f.number();
    user.totalIcons = f.number();
    user.answeredTotal = f.number();
    user.languages = f.text();
    bridge::Icon icon;
    icon.id = f.number();
    icon.userCredits = user.credits;
    icon.userScore = user.score;
    icon.wrongAttempts = f.number();
    icon.questionType = f.text();
    icon.answerType = f.text();
    icon.answer = f.text();
    icon.description = f.text();
    icon.questionText = f.text();
    icon.hint1 = f.text();
    icon.hint2 = f.text();
    icon.hint3 = f.text();
    icon.option1 = f.text();
    icon.option2 = f.text();
    icon.option3 = f.text();
    icon.option4 = f.text();
    icon.option5 = f.text();
    icon.rightOption = f.text();
    const std::string levels = f.text();
    const int32_t rightAnswers = f.number();

    harness::Harness::addResetStep("host-record-fuzz", [] {
        Callbacks::resetForTesting();
        MyUser::getInstance()->resetForTesting();
        PlayHeartsCounter::resetForTesting();
    });
    {
        auto h = std::make_unique<harness::Harness>();
        ScriptedHost host;
        host.install();
        toolkit::setResolutionSuffix("-lowres");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/common-images-lowres.plist", "common-images");
        host.setUser(user);
        host.setIcon(icon);
        host.setLevelsInfo(levels);
        host.setRightAnswersCount(rightAnswers);
        MyUser::getInstance()->getUserCallback(user);
        int level = 1, difficulty = 1;
        h->runScene(PlayScene::createScene(level, difficulty, true));
        h->advance(2.0);
        ReportLayer::create(level, difficulty, true);
        host.uninstall();
    }
    return 0;
}

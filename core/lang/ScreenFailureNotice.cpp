#include "core/lang/ScreenFailureNotice.h"

#include <utility>

#include "core/lang/Language.h"
#include "core/util/ShippedFontLabel.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/math/Color.h"
#include "engine/nodes/DrawNode.h"
#include "engine/scene/Director.h"

namespace {

constexpr const char* kEnglish = "This screen cannot be opened: the game's files are damaged.";
constexpr float kFontSize = 16.f;
constexpr float kMargin = 24.f;  // from the visible frame's sides

}  // namespace

std::string ScreenFailureNotice::message() {
    std::string text = Language::getInstance()->string(kText);
    // No pack in use, or one without the entry: the message still says something.
    if (text.empty() || text == kText) text = kEnglish;
    return text;
}

void ScreenFailureNotice::show(engine::Node& screen, const std::string& screenName, const std::string& folder,
                               const std::string& file, std::function<void()> goBack) {
    if (screen.childByName(kNodeName)) return;  // told already
    engine::log("%s: cannot build the screen from %s/%s; the player is told%s", screenName.c_str(), folder.c_str(),
                file.c_str(), goBack ? " and taken back" : "");

    auto& director = engine::Director::instance();
    const engine::Vec2 origin = director.visibleOrigin();
    const engine::Size visible = director.visibleSize();

    // A dark full-window panel with the message in the middle of what is seen.
    auto notice = engine::DrawNode::create();
    notice->setName(kNodeName);
    const engine::Size design = director.winSize();
    const engine::Color4F shade(0.05f, 0.07f, 0.16f, 0.92f);
    notice->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(design.width, design.height), shade);
    const float width = visible.width - 2 * kMargin;
    if (engine::Ptr<engine::Label> label =
            ShippedFontLabel::create(message(), kFontSize, width, engine::TextHAlignment::Center)) {
        label->setName("message");
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        notice->addChild(label);
    }
    screen.addChild(notice, kZOrder);

    // Whatever the screen did build takes no touches while the message shows.
    auto swallow = engine::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    director.eventDispatcher().addEventListenerWithSceneGraphPriority(swallow, notice.get());

    if (!goBack) return;
    engine::Node* shown = &screen;
    notice->runAction(engine::Sequence::createWithTwo(
        engine::DelayTime::create(kSeconds), engine::CallFunc::create([shown, back = std::move(goBack)] {
            // Only while the screen is still the one on show (the back key may have left already).
            if (shown->isRunning()) back();
        })));
}

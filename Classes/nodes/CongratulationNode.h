#pragma once

#include <array>
#include <string>

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace engine {
class Event;
class FiniteTimeAction;
class Label;
class Sprite;
class Touch;
}  // namespace engine

/// The banner that rises from below the screen for a reached level or the daily bonus, holds
/// for 2 s, and drops again. A touch during the hold cuts it short.
///
/// Four banner pictures, one per three levels; the rules pick the text.
class CongratulationNode : public engine::Node {
public:
    /// Served with the board screen, before the gems and the board.
    static constexpr int TOUCH_PRIORITY = 10;
    static constexpr float RISE = 335.0f;
    static constexpr float HOLD = 2.0f;

    static CongratulationNode* create();
    ~CongratulationNode() override;

    bool init() override;

    /// The banner picture of a level type: 2 … 4 the first, 5 … 7 the second, 8 … 10 the
    /// third, 11 the fourth. Types outside 2 … 11 take the nearest picture.
    static int getBannerIndex(int levelType);

    /// Sets the text, its height (73 + picture index) and the picture now; returns the banner's
    /// 0.2 s rise into view (bound to the banner).
    engine::FiniteTimeAction* initAppearAction(int levelType, const std::string& text);
    /// Bound to this node: the 2 s hold during which a touch ends it early.
    engine::FiniteTimeAction* initDelayAction();
    /// The banner's 0.2 s drop out of view (bound to the banner).
    engine::FiniteTimeAction* initDisappearAction() const;

    bool isWaiting() const { return waiting_; }
    engine::Sprite* getBanner() const { return banner_; }
    /// Null when the font could not be opened.
    engine::Label* getTextLabel() const { return textLabel_; }

    /// Claims (and so swallows) a touch only during the hold, and then posts
    /// `REMOVE_RUNNING_ACTION` so the main queue skips the rest of it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    void onEnter() override;
    void onExit() override;

protected:
    CongratulationNode() = default;
    friend class engine::Create;  // runs the protected creation step

private:
    std::array<std::string, 4> bannerFrames_;
    engine::Sprite* banner_ = nullptr;  // children, owned by the tree
    engine::Label* textLabel_ = nullptr;
    bool waiting_ = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};

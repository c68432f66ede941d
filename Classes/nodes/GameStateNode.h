#pragma once

#include <array>
#include <string>

#include "effects/LightSpot.h"
#include "effects/ShaderNode.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/math/Vec2.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class AdviceNode;
class ComplimentNode;
class CongratulationNode;
class CrystalNode;
class FameNode;
class GridNode;
class MiravelNode;
class PowerNode;
class ProgressButtonNode;
class ProgressNode;
class SaveNoticeNode;
class TutorialNode;

/// The board screen: backgrounds, the board, the status widgets, the message nodes, the
/// tutorial overlay and a spare gem node for the win animation. Builds the screen-wide
/// actions (grey-out, pause and resume, the win gem, fireworks), moves the scene light every
/// frame, and lets a touch cut the fireworks short.
///
/// Drawn through the grayscale stage while a panel is open (it is a `ShaderNode`).
class GameStateNode : public ShaderNode {
public:
    /// Served before the gems (12) and the board (15).
    static constexpr int TOUCH_PRIORITY = 10;
    /// The light starts here and circles on from the first frame.
    static constexpr float INITIAL_LIGHT_ANGLE = 3.14f;
    /// Tags of the board's buttons; each is also the button's analytic click type.
    static constexpr int MIRAVEL_TAG = 21;
    static constexpr int CHEAT_BONUS_TAG = 25;
    static constexpr int UPGRADE_BONUS_TAG = 29;
    /// The tutorial's screens cover the buttons (101) and banners (10)…
    static constexpr int TUTORIAL_Z = 150;
    /// …and the save notice draws above everything.
    static constexpr int NOTICE_Z = 200;

    static GameStateNode* create();
    ~GameStateNode() override;

    bool init() override;

    GridNode* getGridNode() const { return gridNode_; }
    FameNode* getFameNode() const { return fameNode_; }
    ProgressNode* getProgressNode() const { return progressNode_; }
    PowerNode* getPowerNode() const { return powerNode_; }
    TutorialNode* getTutorialNode() const { return tutorialNode_; }
    ComplimentNode* getComplimentNode() const { return complimentNode_; }
    AdviceNode* getAdviceNode() const { return adviceNode_; }
    CongratulationNode* getCongratulationNode() const { return congratulationNode_; }
    MiravelNode* getMiravelNode() const { return miravelNode_; }
    /// The thriftbox button.
    ProgressButtonNode* getCheatBonusNode() const { return cheatBonusNode_; }
    /// The master button.
    ProgressButtonNode* getUpgradeBonusNode() const { return upgradeBonusNode_; }
    /// The gem shown during the win animation (not on the board).
    CrystalNode* getWinCrystalNode() const { return winCrystalNode_; }
    /// The line that says the game is not being saved (hidden while saving works).
    SaveNoticeNode* getSaveNoticeNode() const { return saveNoticeNode_; }

    /// On the render sprite: activate, then fade to grey over 0.6 s.
    engine::FiniteTimeAction* initBackgroundAction();
    /// On the render sprite: back to colour over 0.6 s, then deactivate.
    engine::FiniteTimeAction* initForegroundAction();
    /// Posts `GAME_PAUSE`; the action queue that plays it pauses its runner there.
    engine::FiniteTimeAction* initGamePauseAction();
    /// Posts `GAME_RESUME`.
    engine::FiniteTimeAction* initGameResumeAction();

    /// At once: the win gem takes `type`, stands at `position` (board screen coordinates) at
    /// full size.
    engine::FiniteTimeAction* initWinCrystalAppearAction(int type, const engine::Vec2& position);
    engine::FiniteTimeAction* initWinCrystalMoveAndScaleAction(float duration,
                                                               const engine::Vec2& position,
                                                               float scale) const;
    engine::FiniteTimeAction* initWinCrystalShakeAction() const;
    engine::FiniteTimeAction* initWinCrystalDisappearAction();

    /// `count` bursts, each with a random firework sound and a random pause of 0.5–1.5 s
    /// after it; the choices are made now, not when the show plays.
    engine::FiniteTimeAction* initFireworkAction(int count);
    /// One burst now, at a random point of the upper board.
    void startFirework();
    bool isFireworksRunning() const { return fireworksRunning_; }

    /// Claims (and so swallows) only the first touch of a firework show, to cut it short.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    float getLightAngle() const { return lightAngle_; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

protected:
    GameStateNode() = default;
    friend class engine::Create;

private:
    std::array<std::string, 3> fireworkSounds_;
    GridNode* gridNode_ = nullptr;  // children, owned by the tree
    CrystalNode* winCrystalNode_ = nullptr;
    SaveNoticeNode* saveNoticeNode_ = nullptr;
    FameNode* fameNode_ = nullptr;
    ProgressNode* progressNode_ = nullptr;
    PowerNode* powerNode_ = nullptr;
    TutorialNode* tutorialNode_ = nullptr;
    ComplimentNode* complimentNode_ = nullptr;
    AdviceNode* adviceNode_ = nullptr;
    CongratulationNode* congratulationNode_ = nullptr;
    MiravelNode* miravelNode_ = nullptr;
    ProgressButtonNode* cheatBonusNode_ = nullptr;
    ProgressButtonNode* upgradeBonusNode_ = nullptr;
    engine::RefPtr<LightSpot> light_;
    float lightAngle_ = INITIAL_LIGHT_ANGLE;
    bool fireworksRunning_ = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};

/*
 * Assembles the board screen and makes the actions that other code plays on it. init() creates the
 * children in a fixed stacking order and fails if a required one is missing; after that the
 * init…Action() methods only build actions, and their effects happen when those are played. One
 * flag, fireworksRunning_, links the firework show to the touch handler: the show raises it, and
 * either its last step or the first touch lowers it. Apart from this, update() moves the shared
 * light in a circle, and the touch listener is registered only while the node is on stage.
 */
#include "nodes/GameStateNode.h"

#include <cmath>
#include <new>
#include <vector>

#include "action/EventType.h"
#include "effects/MainTexture.h"
#include "effects/ParticleHelper.h"
#include "effects/ShaderBackward.h"
#include "effects/ShaderForward.h"
#include "effects/ShaderStorage.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Create.h"
#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "model/Crystal.h"
#include "nodes/AdviceNode.h"
#include "nodes/ComplimentNode.h"
#include "nodes/CongratulationNode.h"
#include "nodes/CrystalNode.h"
#include "nodes/FameNode.h"
#include "nodes/GridNode.h"
#include "nodes/MiravelNode.h"
#include "nodes/PowerNode.h"
#include "nodes/ProgressButtonNode.h"
#include "nodes/ProgressNode.h"
#include "nodes/SaveNoticeNode.h"
#include "services/AudioEffect.h"
#include "services/PlayAudioAction.h"
#include "tutorial/TutorialNode.h"

using engine::FiniteTimeAction;
using engine::Vec2;
using TexturePacker::MainTexture;

namespace {

// One row per backdrop sprite, placed by the loop in init(). Its z counts among the screen's
// direct children, where the board has 0 and the buttons have 101.
struct Background {
    const char* frame;
    float y;  // above the visible origin, centred horizontally
    int z;
};

// Bottom and middle behind the board, the top band over it, the borders over everything
// but the buttons.
constexpr Background BACKGROUNDS[] = {
    {TexturePacker::MainTexture::backgroundBlue_bottom, 200.0f, -1},
    {TexturePacker::MainTexture::backgroundBlue_middle, 487.5f, -1},
    {TexturePacker::MainTexture::backgroundBlue_top, 687.5f, 1},
    {TexturePacker::MainTexture::backgroundBorder_bottom, 200.0f, 100},
    {TexturePacker::MainTexture::backgroundBorder_top, 600.0f, 100},
    {TexturePacker::MainTexture::backgroundMiravel, 640.0f, 2},
};

}  // namespace

GameStateNode* GameStateNode::create() {
    return engine::Create::object<GameStateNode>();
}

GameStateNode::~GameStateNode() = default;

bool GameStateNode::init() {
    // This has to succeed first, because the render sprite is used further down.
    if (!ShaderNode::initWithFragmentSource(ShaderStorage::GRAYSCALE)) {
        return false;
    }
    // initFireworkAction() draws an index from 0 to 2, so the number of sounds and that range must
    // change together.
    fireworkSounds_ = {AudioEffect::FIREWORK_1, AudioEffect::FIREWORK_2, AudioEffect::FIREWORK_3};

    // The listener is only prepared here; onEnter() registers it. Its callback holds a plain this,
    // which is why onExit() has to take it out again.
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onTouchBegan(t, e);
    };

    if (engine::GLProgramState* state = getRenderSprite()->getGLProgramState()) {
        state->setUniformFloat("u_step", 0.0f);
    }

    // The light comes from getInstance(), so these settings reach whatever else uses the same
    // instance. The position holds only until the first update() with time in it, which moves the
    // light to about (225, -50, 150).
    light_ = LightSpot::getInstance();
    light_->setLightPos({475.0f, 500.0f, 500.0f});
    light_->setLightCutoffRadius(1000.0f);
    light_->setBrightness(2.0f);

    scheduleUpdate();

    engine::Director* director = engine::Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const float width = director->getVisibleSize().width;
    for (const Background& background : BACKGROUNDS) {
        // A backdrop whose frame is missing is skipped; the screen works without it.
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(background.frame)) {
            sprite->setPosition(origin.x + width / 2.0f, origin.y + background.y);
            addChild(sprite, background.z);
        }
    }

    gridNode_ = GridNode::create();
    if (!gridNode_) {
        return false;
    }
    gridNode_->setPosition(origin);
    addChild(gridNode_, 0);

    // The status widgets, buttons and messages, in drawing-table order. The fame strip stands
    // above the board and the level track one screen width to its right, so the view switch
    // only has to slide them; the buttons sit over the borders (z 100).
    fameNode_ = FameNode::create();
    miravelNode_ = MiravelNode::create();
    progressNode_ = ProgressNode::create();
    powerNode_ = PowerNode::create();
    cheatBonusNode_ = ProgressButtonNode::create(
        MainTexture::createButtonCheatSprite(), MainTexture::createButtonCheat_highlightSprite(),
        MainTexture::createButtonCheat_progressSprite(), EventType::CHEAT);
    upgradeBonusNode_ = ProgressButtonNode::create(
        MainTexture::createButtonUpgradeSprite(),
        MainTexture::createButtonUpgrade_highlightSprite(),
        MainTexture::createButtonUpgrade_progressSprite(), EventType::UPGRADE);
    tutorialNode_ = TutorialNode::create();
    complimentNode_ = ComplimentNode::create();
    adviceNode_ = AdviceNode::create();
    congratulationNode_ = CongratulationNode::create();
    // All ten are checked before the first of them is added, so the code below can use each
    // pointer without a test.
    if (!fameNode_ || !miravelNode_ || !progressNode_ || !powerNode_ || !cheatBonusNode_ ||
        !upgradeBonusNode_ || !tutorialNode_ || !complimentNode_ || !adviceNode_ ||
        !congratulationNode_) {
        return false;
    }
    fameNode_->setPosition(origin.x, origin.y + 515.0f);
    addChild(fameNode_, 0);
    miravelNode_->setPosition(origin.x + width / 2.0f - 2.0f, origin.y + 575.0f);
    addChild(miravelNode_, 101, MIRAVEL_TAG);
    // The 500 equals the distance GridNode slides in its appear and disappear actions; changing
    // one calls for changing the other.
    progressNode_->setPosition(origin.x + 500.0f, origin.y);
    addChild(progressNode_, 0);
    powerNode_->setPosition(origin.x + width / 2.0f - 2.0f, origin.y + 30.0f);
    addChild(powerNode_, 101);
    cheatBonusNode_->setPosition(origin.x + 83.0f, origin.y + 30.0f);
    addChild(cheatBonusNode_, 101, CHEAT_BONUS_TAG);
    upgradeBonusNode_->setPosition(origin.x + 367.0f, origin.y + 30.0f);
    addChild(upgradeBonusNode_, 101, UPGRADE_BONUS_TAG);
    // Over the whole board screen but the save notice; its screens place themselves.
    addChild(tutorialNode_, TUTORIAL_Z);
    // The banners carry their own positions.
    addChild(complimentNode_, 10);
    addChild(adviceNode_, 10);
    addChild(congratulationNode_, 10);

    // A single gem node serves every win animation. It gets its type, place and full size each
    // time the action from initWinCrystalAppearAction() plays.
    winCrystalNode_ = CrystalNode::create(Crystal::create(-1));
    if (!winCrystalNode_) {
        return false;
    }
    winCrystalNode_->setPosition(0.0f, 0.0f);
    addChild(winCrystalNode_, 0, winCrystalNode_->getCrystal()->getId());

    // Above everything on the board screen, and no touch listener: the board stays playable.
    saveNoticeNode_ = SaveNoticeNode::create();
    if (!saveNoticeNode_) {
        return false;
    }
    addChild(saveNoticeNode_, NOTICE_Z);
    return true;
}

// The target is the render sprite, whichever node runs the action. Activation comes before the
// fade so that the stage is already on when the grey starts to grow. The callback holds a plain
// this, so the action must not be played once this node is gone.
FiniteTimeAction* GameStateNode::initBackgroundAction() {
    return engine::TargetedAction::create(getRenderSprite(),
                                          engine::Sequence::create({
                                              engine::CallFunc::create([this] { setActive(true); }),
                                              ShaderForward::create(0.6f),
                                          }));
}

// Mirrors initBackgroundAction(): the stage is switched off only after the 0.6 s fade has ended,
// as doing it earlier would make the colour jump back.
FiniteTimeAction* GameStateNode::initForegroundAction() {
    return engine::TargetedAction::create(
        getRenderSprite(), engine::Sequence::create({
                               ShaderBackward::create(0.6f),
                               engine::CallFunc::create([this] { setActive(false); }),
                           }));
}

// Building this action posts nothing. The event goes out when the action's turn comes, so its
// place in a sequence decides what happens before the pause.
FiniteTimeAction* GameStateNode::initGamePauseAction() {
    return engine::TargetedAction::create(
        this, engine::CallFunc::create([] {
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
                EventType::GAME_PAUSE);
        }));
}

FiniteTimeAction* GameStateNode::initGameResumeAction() {
    return engine::TargetedAction::create(
        this, engine::CallFunc::create([] {
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
                EventType::GAME_RESUME);
        }));
}

// Type and position are captured by value, since the caller's position may be gone by the time
// this plays. The type goes into the gem's model first and is then applied to the node. Scale 1
// undoes the 0 left by the disappear action or the scale left by an earlier move.
FiniteTimeAction* GameStateNode::initWinCrystalAppearAction(int type, const Vec2& position) {
    CrystalNode* gem = winCrystalNode_;
    return engine::TargetedAction::create(this, engine::CallFunc::create([gem, type, position] {
                                              gem->getCrystal()->setType(type);
                                              gem->applyCrystalType();
                                              gem->setPosition(position);
                                              gem->setScale(1.0f);
                                          }));
}

// Both parts run side by side and end together after duration. They start from the place and size
// the gem has when the action begins, so the appear action belongs before this one.
FiniteTimeAction* GameStateNode::initWinCrystalMoveAndScaleAction(float duration,
                                                                  const Vec2& position,
                                                                  float scale) const {
    return engine::TargetedAction::create(winCrystalNode_,
                                          engine::Spawn::create({
                                              engine::MoveTo::create(duration, position),
                                              engine::ScaleTo::create(duration, scale),
                                          }));
}

FiniteTimeAction* GameStateNode::initWinCrystalShakeAction() const {
    return engine::TargetedAction::create(winCrystalNode_, winCrystalNode_->initShakeAction());
}

// Scale 0 hides the gem but leaves it in the tree, ready for the next appear action.
FiniteTimeAction* GameStateNode::initWinCrystalDisappearAction() {
    CrystalNode* gem = winCrystalNode_;
    return engine::TargetedAction::create(this,
                                          engine::CallFunc::create([gem] { gem->setScale(0.0f); }));
}

// Each burst adds three parts: sound, particles, pause. A count of 3 gives 9 parts between the two
// flag steps, with 1.5 to 4.5 s of pauses in total; a count of 0 or less gives just the flag
// steps.
FiniteTimeAction* GameStateNode::initFireworkAction(int count) {
    std::vector<FiniteTimeAction*> parts;
    // The flag rises when the show plays, not when it is built, so touches pass through normally
    // until then.
    parts.push_back(engine::CallFunc::create([this] { fireworksRunning_ = true; }));
    // Drawn now, while the request builds its animation, so the show is fixed before it plays.
    for (int i = 0; i < count; ++i) {
        const std::string& sound =
            fireworkSounds_[static_cast<std::size_t>(engine::Random::uniformInt(0, 2))];
        parts.push_back(PlayAudioAction::create(sound));
        parts.push_back(engine::CallFunc::create([this] { startFirework(); }));
        // A whole number of tenths is drawn: 7 becomes a pause of 0.7 s.
        parts.push_back(engine::DelayTime::create(
            static_cast<float>(engine::Random::uniformInt(5, 15)) / 10.0f));
    }
    // Only a show that plays to its end gets here; one cut short has its flag lowered by
    // onTouchBegan().
    parts.push_back(engine::CallFunc::create([this] { fireworksRunning_ = false; }));
    return engine::TargetedAction::create(this, engine::Sequence::create(parts));
}

void GameStateNode::startFirework() {
    engine::ParticleSystemQuad* firework = ParticleHelper::createFireworkParticle();
    if (!firework) {
        // The burst is dropped when its particles cannot be made; its sound and pause in the show
        // still play.
        return;
    }
    const int x = engine::Random::uniformInt(100, 350);
    const int y = engine::Random::uniformInt(300, 500);
    firework->setPosition(static_cast<float>(x), static_cast<float>(y));
    // At z 10 the burst is over the board but under the borders at 100 and the buttons at 101.
    addChild(firework, 10);
}

// Returning false outside a show leaves the touch to the listeners that come later.
bool GameStateNode::onTouchBegan(engine::Touch*, engine::Event*) {
    if (!fireworksRunning_) {
        return false;
    }
    // The first touch of a show only cuts it short: claimed, so neither gem nor board sees it.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        EventType::REMOVE_RUNNING_ACTION);
    // Lowered at once, so the next touch reaches the gems and the board again.
    fireworksRunning_ = false;
    return true;
}

void GameStateNode::update(float dt) {
    if (dt == 0.0f) {
        return;  // no time passed: the light stays where it is
    }
    // The period is 6.28, not 2π: the angle wraps a little early, as it always has.
    lightAngle_ = static_cast<float>(
        std::fmod(static_cast<double>(lightAngle_) + static_cast<double>(dt) * 0.25, 6.28));
    const double angle = lightAngle_;
    // Sine drives x and cosine drives y: angle 0 puts the light at (225, 550), and a quarter round
    // later it is near (525, 250).
    light_->setLightPos({static_cast<float>(225.0 + std::sin(angle) * 300.0),
                         static_cast<float>(250.0 + std::cos(angle) * 300.0), 150.0f});
}

// Registration is paired with the removal in onExit(), so the node can leave the stage and come
// back without being registered twice.
void GameStateNode::onEnter() {
    ShaderNode::onEnter();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        touchListener_.get(), TOUCH_PRIORITY);
}

void GameStateNode::onExit() {
    // The RefPtr member keeps the listener alive after its removal, so the next onEnter() can
    // register the same one.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
        touchListener_.get());
    ShaderNode::onExit();
}

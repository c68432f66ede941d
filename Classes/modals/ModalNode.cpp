/*
 * A framed panel with scrolling content that waits, hidden, one screen width right of the centre.
 * Callers fill it through addModalNode and size it with setContentHeight; the static functions
 * build the actions that slide, refresh, show and hide it. The slides are relative moves of one
 * screen width, so they bring a panel to the right place only when played in matching pairs.
 * Visibility also decides whether the panel takes touches.
 */
#include "modals/ModalNode.h"

#include <cmath>

#include "action/EventType.h"
#include "effects/MainTexture.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseBackInOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

namespace {

constexpr char BACKGROUND_FILE[] = "modalbackground.pvr.ccz";
constexpr float MOVE_DURATION = 0.6f;
/// Slides end on their target up to float rounding; a panel this close is where it rests.
constexpr float POSITION_TOLERANCE = 0.5f;

float visibleWidth() {
    return engine::Director::getInstance()->getVisibleSize().width;
}

}  // namespace

ModalNode* ModalNode::create() {
    return engine::Create::object<ModalNode>();
}

ModalNode::~ModalNode() = default;

bool ModalNode::init() {
    if (!engine::Node::init()) {
        return false;
    }
    auto* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    // One screen width right of the centre: with an origin of 0 and a width of 320 the panel
    // starts at 480, and the first slide of -320 brings it to 160.
    setPosition(origin.x + 1.5f * size.width, origin.y + 0.5f * size.height);
    setVisible(false);

    // The borders are added at order 5, above the scroll view at 0, so that content scrolling past
    // the edges passes under the frame.
    if (auto* top = TexturePacker::MainTexture::createModalBorder_topSprite()) {
        top->setPosition(0, 144);
        addChild(top, 5);
    }
    if (auto* bottom = TexturePacker::MainTexture::createModalBorder_bottomSprite()) {
        bottom->setPosition(0, -145);
        addChild(bottom, 5);
    }

    scrollView_ = engine::ScrollView::create();
    scrollView_->setAnchorPoint({0.5f, 0.5f});
    scrollView_->setPosition(0, -41);
    scrollView_->setContentSize({VIEW_WIDTH, VIEW_HEIGHT});
    scrollView_->setTouchEnabled(true);
    scrollView_->setSwallowTouches(false);
    scrollView_->setScrollBarEnabled(false);
    addChild(scrollView_, 0);

    background_ = engine::Sprite::create(BACKGROUND_FILE);
    if (background_) {
        background_->setAnchorPoint({0.5f, 0.5f});
        if (auto* texture = background_->getTexture()) {
            engine::Texture2D::TexParams params;
            params.minFilter = GL_LINEAR;
            params.magFilter = GL_LINEAR;
            // Repeating lets setContentHeight set a texture rectangle larger than the image, which
            // then tiles over the whole content instead of stretching.
            params.wrapS = GL_REPEAT;
            params.wrapT = GL_REPEAT;
            texture->setTexParameters(params);
        }
        addModalNode(background_);
    }

    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    // A hidden panel must refuse the touch: the listener swallows what it accepts and stays
    // registered while the panel is in the scene.
    touchListener_->onTouchBegan = [this](engine::Touch*, engine::Event*) { return isVisible(); };
    // Comes last because it works on both the scroll view and the background; it gives them their
    // first size and position.
    setContentHeight(0);
    return true;
}

// Null is ignored, so a factory's result can be passed on unchecked.
void ModalNode::addModalNode(engine::Node* node) const {
    if (node) {
        scrollView_->addChild(node);
    }
}

// Searches the scrolled content only. The close button is a child of the panel itself and is found
// with getChildByTag instead.
engine::Node* ModalNode::getModalNode(int tag) const {
    return scrollView_->getInnerContainer()->getChildByTag(tag);
}

void ModalNode::setContentHeight(int height) const {
    const engine::Size view = scrollView_->getContentSize();
    const engine::Size current = scrollView_->getInnerContainerSize();
    scrollView_->setInnerContainerSize({current.width, static_cast<float>(height)});
    const engine::Size content = scrollView_->getInnerContainerSize();  // never below the view
    scrollView_->setScrollBarEnabled(content.height > view.height);
    // Lines up the content's top with the view's top, so each call also scrolls back to the start:
    // a view of 400 and a content of 655 give y = -255. Half the view's width puts children with x
    // = 0 on the middle line.
    scrollView_->setInnerContainerPosition({view.width * 0.5f, view.height - content.height});
    if (background_) {
        background_->setPosition(0, content.height * 0.5f);
        background_->setTextureRect({{0, 0}, {content.width, content.height}});
    }
}

// May be more than was asked for: after setContentHeight(0) it is the view's height.
int ModalNode::getContentHeight() const {
    return static_cast<int>(scrollView_->getInnerContainerSize().height);
}

bool ModalNode::isAtCentre() const {
    auto* director = engine::Director::getInstance();
    const float centre = director->getVisibleOrigin().x + 0.5f * director->getVisibleSize().width;
    return std::fabs(getPositionX() - centre) < POSITION_TOLERANCE;
}

// The targeted action moves this panel whichever node runs it, so one sequence can drive several
// panels.
engine::FiniteTimeAction* ModalNode::createMoveAction(ModalNode* modal, float dx) {
    auto* move = engine::EaseBackInOut::create(engine::MoveBy::create(MOVE_DURATION, {dx, 0}));
    return engine::TargetedAction::create(modal, move);
}

// Appearing and being pushed aside are the same shift to the left; only the start differs, from
// the right edge to the centre or from the centre out to the left.
engine::FiniteTimeAction* ModalNode::initAppearAction(ModalNode* modal) {
    return createMoveAction(modal, -visibleWidth());
}

engine::FiniteTimeAction* ModalNode::initPushStackAction(ModalNode* modal) {
    return createMoveAction(modal, -visibleWidth());
}

// The two opposite shifts: disappearing undoes initAppearAction, and coming back undoes
// initPushStackAction.
engine::FiniteTimeAction* ModalNode::initDisappearAction(ModalNode* modal) {
    return createMoveAction(modal, visibleWidth());
}

engine::FiniteTimeAction* ModalNode::initPopStackAction(ModalNode* modal) {
    return createMoveAction(modal, visibleWidth());
}

// The update event goes out when the action runs, not when it is built, and before the panel is
// shown, so that its listeners can change the content while it is still hidden.
engine::FiniteTimeAction* ModalNode::initActivationAction(ModalNode* modal) {
    auto* activate = engine::CallFunc::create([modal] {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            EventType::MODAL_UPDATE, modal);
        modal->setVisible(true);
    });
    return engine::TargetedAction::create(modal, activate);
}

// Hiding also ends the panel's hold on touches, as the listener asks isVisible.
engine::FiniteTimeAction* ModalNode::initDeactivationAction(ModalNode* modal) {
    return engine::TargetedAction::create(
        modal, engine::CallFunc::create([modal] { modal->setVisible(false); }));
}

void ModalNode::onEnter() {
    engine::Node::onEnter();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        touchListener_.get(), TOUCH_PRIORITY);
}

// The listener's callback holds a bare pointer to this panel, so it has to be unregistered
// whenever the panel leaves the scene; onEnter adds the same listener again.
void ModalNode::onExit() {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
        touchListener_.get());
    engine::Node::onExit();
}

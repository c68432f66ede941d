/*
 * Keeps one notice text and a label near the top of the visible area. The screen is measured once
 * in `init`, and each new text is fitted to that width.
 */
#include "nodes/SaveNoticeNode.h"

#include <algorithm>

#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "nodes/LabelHelper.h"

SaveNoticeNode* SaveNoticeNode::create() {
    return engine::Create::object<SaveNoticeNode>();
}

bool SaveNoticeNode::init() {
    if (!engine::Node::init()) {
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    visibleWidth_ = visible.width;

    textLabel_ = LabelHelper::createNoticeLabel("");
    if (textLabel_) {
        textLabel_->setPosition(origin.x + visible.width / 2.0f,
                                origin.y + visible.height - TOP_MARGIN);
        textLabel_->setScale(TEXT_SCALE);
        addChild(textLabel_);
    }
    // Matches the empty `notice_` the node starts with.
    setVisible(false);
    return true;
}

void SaveNoticeNode::setNotice(const std::string& text) {
    notice_ = text;
    setVisible(!text.empty());
    if (!textLabel_) {
        return;
    }
    textLabel_->setString(text);
    const float room = visibleWidth_ - 2.0f * SIDE_MARGIN;
    const float width = textLabel_->getContentSize().width * TEXT_SCALE;
    // Worked out from TEXT_SCALE each time, so a long text does not leave the next one small. With
    // 320 units visible, room is 304; a label 800 wide takes 400 at 0.5, so its scale becomes 0.5
    // * 304 / 400 = 0.38.
    textLabel_->setScale(width > room && width > 0.0f ? TEXT_SCALE * room / width : TEXT_SCALE);
}

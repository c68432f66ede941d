#include "services/PlayAudioAction.h"

#include <new>

#include "action/EventData.h"
#include "action/EventType.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

PlayAudioAction* PlayAudioAction::create(const std::string& name) {
    auto* action = new (std::nothrow) PlayAudioAction();
    if (!action) {
        return nullptr;
    }
    action->name_ = name;
    action->autorelease();
    return action;
}

PlayAudioAction* PlayAudioAction::clone() const {
    return create(name_);
}

PlayAudioAction* PlayAudioAction::reverse() const {
    return create(name_);
}

void PlayAudioAction::execute() {
    // Every node shares the director's dispatcher, so the node the action runs on only
    // decides when, not where, the request goes.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        EventType::PLAY_AUDIO, EventData<std::string>::create(name_));
}

#include "services/PlayAudioAction.h"

#include <new>

#include "action/EventData.h"
#include "action/EventType.h"
#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

PlayAudioAction* PlayAudioAction::create(const std::string& name) {
    return engine::Create::object<PlayAudioAction>(&PlayAudioAction::initWithName, name);
}

bool PlayAudioAction::initWithName(const std::string& name) {
    name_ = name;
    return true;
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

#include "services/CompleteGameServiceSign.h"

#include "action/EventType.h"
#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "modals/ModalId.h"
#include "modals/ModalStack.h"

CompleteGameServiceSign* CompleteGameServiceSign::create(RootNode* root) {
    return engine::Create::object<CompleteGameServiceSign>(root);
}

bool CompleteGameServiceSign::handle(AnimationBuilder*, DataHolder*) {
    // Delivered at once: the refresh runs inside this request, before the step goes on.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        EventType::MODAL_UPDATE, getModalStack()->getModalNode(ModalId::GAME_SERVICE));
    return true;
}

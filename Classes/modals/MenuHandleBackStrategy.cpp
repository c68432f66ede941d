#include "modals/MenuHandleBackStrategy.h"

#include "engine/base/Create.h"
#include "engine/scene/Director.h"
#include "modals/ModalId.h"

MenuHandleBackStrategy* MenuHandleBackStrategy::create(RootNode* root) {
    return engine::Create::object<MenuHandleBackStrategy>(root);
}

bool MenuHandleBackStrategy::condition(ModalNode* current, DataHolder*) {
    return current && current->getTag() == ModalId::MENU;
}

bool MenuHandleBackStrategy::handle(AnimationBuilder*, ModalNode*, DataHolder*) {
    // The request goes on to its end (the director saves it) before the frame ends and the
    // engine tears the game down.
    engine::Director::getInstance()->end();
    return false;
}

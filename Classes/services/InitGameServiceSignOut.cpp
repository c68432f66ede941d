/*
 * Hands the sign-out to the platform and lets the step go on without reading whether it worked.
 */
#include "services/InitGameServiceSignOut.h"

#include "engine/base/Create.h"
#include "shell/PlatformDirector.h"

InitGameServiceSignOut* InitGameServiceSignOut::create(RootNode* root) {
    return engine::Create::object<InitGameServiceSignOut>(root);
}

bool InitGameServiceSignOut::handle(AnimationBuilder*, DataHolder*) {
    PlatformDirector::getInstance()->initGameServiceSignOut();
    return true;
}

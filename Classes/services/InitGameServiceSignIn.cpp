/*
 * Passes the request to the platform and returns true whatever comes of it; no outcome is read
 * here.
 */
#include "services/InitGameServiceSignIn.h"

#include "engine/base/Create.h"
#include "shell/PlatformDirector.h"

InitGameServiceSignIn* InitGameServiceSignIn::create(RootNode* root) {
    return engine::Create::object<InitGameServiceSignIn>(root);
}

bool InitGameServiceSignIn::handle(AnimationBuilder*, DataHolder*) {
    PlatformDirector::getInstance()->initGameServiceSignIn();
    return true;
}

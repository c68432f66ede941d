/*
 * Turns a failed invite into one report with the game state and the error code, then lets the step
 * go on.
 */
#include "services/FailFacebookInviteStrategy.h"

#include "engine/base/Create.h"
#include "services/AnalyticCategory.h"
#include "services/AnalyticEvent.h"
#include "services/AnalyticHelper.h"

FailFacebookInviteStrategy* FailFacebookInviteStrategy::create(RootNode* root) {
    return engine::Create::object<FailFacebookInviteStrategy>(root);
}

bool FailFacebookInviteStrategy::handle(AnimationBuilder*, int* errorCode, DataHolder*) {
    // A null code is reported as 0, so the report still goes out.
    AnalyticHelper::logGameStateErrorEvent(getGameState(), AnalyticCategory::SOCIAL,
                                           AnalyticEvent::FAIL_FACEBOOK_INVITE,
                                           errorCode ? *errorCode : 0);
    return true;
}

/*
 * Asks the platform first and reports the invite only when that call returns true, so the reports
 * count started invites and not refused ones.
 */
#include "services/InitFacebookInviteStrategy.h"

#include "engine/base/Create.h"
#include "services/AnalyticCategory.h"
#include "services/AnalyticEvent.h"
#include "services/AnalyticHelper.h"
#include "shell/PlatformDirector.h"

InitFacebookInviteStrategy* InitFacebookInviteStrategy::create(RootNode* root) {
    return engine::Create::object<InitFacebookInviteStrategy>(root);
}

bool InitFacebookInviteStrategy::handle(AnimationBuilder*, DataHolder*) {
    // Returning here skips the report as well as the rest of the step.
    if (!PlatformDirector::getInstance()->initFacebookInvite()) {
        return false;
    }
    AnalyticHelper::logGameStateEvent(getGameState(), AnalyticCategory::SOCIAL,
                                      AnalyticEvent::INIT_FACEBOOK_INVITE);
    return true;
}

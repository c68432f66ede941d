/*
 * Sends one report with the current game state for each request and reads neither the builder nor
 * the holder.
 */
#include "services/CompleteFacebookInviteStrategy.h"

#include "engine/base/Create.h"
#include "services/AnalyticCategory.h"
#include "services/AnalyticEvent.h"
#include "services/AnalyticHelper.h"

CompleteFacebookInviteStrategy* CompleteFacebookInviteStrategy::create(RootNode* root) {
    return engine::Create::object<CompleteFacebookInviteStrategy>(root);
}

bool CompleteFacebookInviteStrategy::handle(AnimationBuilder*, DataHolder*) {
    AnalyticHelper::logGameStateEvent(getGameState(), AnalyticCategory::SOCIAL,
                                      AnalyticEvent::COMPLETE_FACEBOOK_INVITE);
    // False ends the step, unlike a failed invite, whose handler returns true.
    return false;
}

/*
 * Forwards the request to the platform and lets the step go on, whether or not a screen appears.
 */
#include "services/OpenAchievementsStrategy.h"

#include "engine/base/Create.h"
#include "shell/PlatformDirector.h"

OpenAchievementsStrategy* OpenAchievementsStrategy::create(RootNode* root) {
    return engine::Create::object<OpenAchievementsStrategy>(root);
}

bool OpenAchievementsStrategy::handle(AnimationBuilder*, DataHolder*) {
    PlatformDirector::getInstance()->openAchievements();
    return true;
}

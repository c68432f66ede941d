/*
 * Takes a snapshot of the running game by walking from the scene to its root node, and from there
 * to the model and the board's nodes. `make` lays out the keys with null values first, then
 * overwrites those whose source exists, so it can be called at any stage of start-up. The helpers
 * in the unnamed namespace each turn one part into JSON and keep nothing between calls. A null
 * `completed_levels` therefore means there was no game state to read, while an empty list means
 * that no level is completed.
 */
#include "shell/StateDump.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "action/ActionDirector.h"
#include "engine/scene/Director.h"
#include "modals/ModalNode.h"
#include "modals/ModalStack.h"
#include "model/DeadEnd.h"
#include "model/Fame.h"
#include "model/GameService.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "model/Level.h"
#include "model/Power.h"
#include "model/Progress.h"
#include "model/Statistic.h"
#include "nodes/FameNode.h"
#include "nodes/GameStateNode.h"
#include "nodes/SaveNoticeNode.h"
#include "shell/MainScene.h"
#include "shell/PlatformDirector.h"
#include "shell/RootNode.h"
#include "tutorial/TutorialNode.h"

namespace {

using json = nlohmann::ordered_json;

// `max` and `current` come from the model, `centred` from the strip's node, so the two sides can
// be compared in one dump. `board` may be null.
json dumpFame(const Fame& fame, const GameStateNode* board) {
    json centred = nullptr;  // no strip on screen yet: nothing is centred
    if (board != nullptr && board->getFameNode() != nullptr) {
        centred = board->getFameNode()->getCurrentType();
    }
    return {{"max", fame.getMaxValue()}, {"current", fame.getCurrentValue()}, {"centred", centred}};
}

json dumpGrid(const Grid& grid) {
    // The map is keyed by x × 10 + y, so its order is already x first, then y.
    json cells = json::array();
    // An entry without a crystal is left out, not written as null, so a reader has to take a
    // missing x and y as an empty cell. Key 34, for instance, becomes x 3, y 4.
    for (const auto& [key, crystal] : grid.getCrystals()) {
        if (!crystal) {
            continue;
        }
        const engine::Vec2 cell = Grid::convertToPosition(key);
        cells.push_back({{"x", static_cast<int>(cell.x)},
                         {"y", static_cast<int>(cell.y)},
                         {"type", crystal->getType()}});
    }
    return cells;
}

// JSON object keys must be strings, so the numeric keys are converted: an entry 7 → 12 is written
// as "7": 12. Starting from `json::object()` makes an empty map come out as {} and not as null.
json dumpStatistic(const Statistic& statistic) {
    json values = json::object();
    for (const auto& [key, value] : statistic.getGameDataMap()) {
        values[std::to_string(key)] = value;
    }
    return values;
}

// A missing stack gives the same empty list as a stack with no open panel. The ids keep the order
// of `getOpenModals`.
json dumpModals(const ModalStack* stack) {
    json ids = json::array();
    if (stack == nullptr) {
        return ids;
    }
    for (const ModalNode* modal : stack->getOpenModals()) {
        if (modal != nullptr) {
            ids.push_back(modal->getTag());  // a panel is registered under its id as tag
        }
    }
    return ids;
}

}  // namespace

nlohmann::ordered_json StateDump::make(const MainScene* scene, const engine::Director& director) {
    // The object keeps its keys in insertion order, and assigning to an existing key leaves it in
    // place, so this list fixes the order of the output. A key set only further down would land at
    // the end, and would be absent when its branch is skipped.
    json dump = {
        {"tutorial_state", nullptr},
        {"tutorial_screen", nullptr},
        {"tutorial_visible", nullptr},
        {"board_state", nullptr},
        {"audio_enabled", nullptr},
        {"power", nullptr},
        {"daily_bonus_day", nullptr},
        {"current_level", nullptr},
        {"completed_levels", nullptr},
        {"fame", nullptr},
        {"grid", nullptr},
        {"statistic", nullptr},
        {"achievements", nullptr},
        {"signed_in", nullptr},
        {"dead_end", nullptr},
        {"thriftbox", nullptr},
        {"master", nullptr},
        {"modals", nullptr},
        {"main_busy", nullptr},
        {"modal_busy", nullptr},
        {"notice", nullptr},
    };
    const RootNode* root = scene != nullptr ? scene->getRootNode() : nullptr;
    const GameState* state = root != nullptr ? root->getGameState() : nullptr;
    // A non-null `state` implies a non-null `root`, which is why `root` is used unchecked in this
    // block. The state's own parts are dereferenced without a check too, so they must exist by the
    // time a dump is made.
    if (state != nullptr) {
        dump["tutorial_state"] = state->getTutorialState();
        // From the live overlay: the screen that appeared last (current also once faded out),
        // and whether the overlay is shown.
        const GameStateNode* screen = root->getGameStateNode();
        if (const TutorialNode* tutorial = screen ? screen->getTutorialNode() : nullptr) {
            // With an overlay that has shown no screen yet, `tutorial_screen` stays null while
            // `tutorial_visible` is already true or false.
            if (tutorial->getCurrentScreen() != nullptr) {
                dump["tutorial_screen"] = tutorial->getCurrentScreenTag();
            }
            dump["tutorial_visible"] = tutorial->isVisible();
        }
        dump["board_state"] = state->getBoardState();
        dump["audio_enabled"] = state->isAudioEnabled();
        dump["power"] = state->getPower()->getAmount();
        dump["daily_bonus_day"] = state->getPower()->getDailyBonus();
        const Progress& progress = *state->getProgress();
        dump["current_level"] = progress.getCurrentLevelType();
        json completed = json::array();
        for (const auto& [type, level] : progress.getLevels()) {  // ordered by type
            if (level && level->isCompleted()) {
                completed.push_back(type);
            }
        }
        dump["completed_levels"] = completed;
        dump["fame"] = dumpFame(*state->getFame(), root->getGameStateNode());
        dump["grid"] = dumpGrid(*state->getGrid());
        dump["statistic"] = dumpStatistic(*state->getStatistic());
        json achievements = json::array();
        for (const auto& [number, achieved] : state->getGameService()->getAchievements()) {
            if (achieved) {
                achievements.push_back(number);
            }
        }
        dump["achievements"] = achievements;
        // The game keeps no sign-in state of its own: this is the platform's answer.
        dump["signed_in"] = PlatformDirector::getInstance()->isGameServiceSignedIn();
        dump["dead_end"] = state->getDeadEnd()->isActive();
        dump["thriftbox"] = state->getCheatBonusGroup()->getProgress();
        dump["master"] = state->getUpgradeBonusGroup()->getProgress();
        dump["modals"] = dumpModals(root->getModalStack());
    }
    const GameStateNode* board = root != nullptr ? root->getGameStateNode() : nullptr;
    if (const SaveNoticeNode* notice = board != nullptr ? board->getSaveNoticeNode() : nullptr) {
        if (!notice->getNotice().empty()) {
            dump["notice"] = notice->getNotice();  // the text the board shows
        }
    }
    // The queues hang off the scene, not the root node, so these two are filled even when there is
    // no game state. Busy is the negation of `canRunActions` for that queue.
    if (const ActionDirector* actions = scene != nullptr ? scene->getActionDirector() : nullptr) {
        dump["main_busy"] = !actions->canRunActions(actions->getMainQueue());
        dump["modal_busy"] = !actions->canRunActions(actions->getModalQueue());
    }
    // These keys are not in the list above, so they are appended here, after `notice`, whatever
    // else was found.
    dump["frame"] = director.getTotalFrames();
    dump["time"] = director.getTotalTime();
    return dump;
}

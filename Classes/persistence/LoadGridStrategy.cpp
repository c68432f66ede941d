#include "persistence/LoadGridStrategy.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Create.h"
#include "engine/base/Random.h"
#include "model/Crystal.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "model/GridHelper.h"
#include "nodes/CrystalNode.h"
#include "nodes/GameStateNode.h"
#include "nodes/GridNode.h"
#include "persistence/StateRecordGuard.h"
#include "services/AudioEffect.h"
#include "services/PlayAudioAction.h"

LoadGridStrategy* LoadGridStrategy::create(RootNode* root) {
    return engine::Create::object<LoadGridStrategy>(root);
}

bool LoadGridStrategy::handle(AnimationBuilder* builder, GameStateMessage* message,
                              DataHolder* /*holder*/) {
    GameStateNode* screen = getGameStateNode();
    GridNode* gridNode = screen ? screen->getGridNode() : nullptr;
    Grid* grid = getGameState()->getGrid();
    if (!message || !gridNode || !grid) {
        return true;
    }

    std::vector<CrystalNode*> nodes;
    for (const CrystalMessage& entry : message->grid().crystals()) {
        if (!StateRecordGuard::isBoardCell(entry.x(), entry.y()) ||
            !StateRecordGuard::isCrystalType(entry.type())) {
            continue;
        }
        const engine::Vec2 cell{static_cast<float>(entry.x()), static_cast<float>(entry.y())};
        // A second gem on a cell would replace the first in the model and strand its node on
        // the board: the first one in the file keeps the cell.
        if (grid->getCrystalAt(cell)) {
            continue;
        }
        Crystal* crystal = Crystal::create(-1);
        if (!crystal) {
            continue;
        }
        crystal->setType(entry.type());
        if (CrystalNode* node = GridHelper::addCrystal(grid, gridNode, crystal, cell)) {
            nodes.push_back(node);
        }
    }
    if (!builder || nodes.empty()) {
        return true;
    }

    // Fisher–Yates on the engine's generator, so a seeded game deals its pairs the same way.
    for (std::size_t i = nodes.size() - 1; i > 0; --i) {
        const auto j = static_cast<std::size_t>(engine::Random::uniformInt(0, static_cast<int>(i)));
        std::swap(nodes[i], nodes[j]);
    }

    static const std::array<std::string, 4> appearSounds{
        AudioEffect::CRYSTAL_APPEAR_1, AudioEffect::CRYSTAL_APPEAR_2, AudioEffect::CRYSTAL_APPEAR_3,
        AudioEffect::CRYSTAL_APPEAR_4};
    std::vector<engine::FiniteTimeAction*> group;
    auto addGroup = [&]() {
        const int sound = engine::Random::uniformInt(0, 3);
        group.push_back(engine::TargetedAction::create(
            screen, PlayAudioAction::create(appearSounds[static_cast<std::size_t>(sound)])));
        // Keyed on the board node: the builder plays a node's actions one after another, so
        // the pairs come up in turn.
        builder->addAction(AnimationStep::BOARD_APPEAR, gridNode, engine::Spawn::create(group));
        group.clear();
    };
    for (CrystalNode* node : nodes) {
        group.push_back(CrystalNode::initAppearAction(node));
        if (group.size() == 2) {
            addGroup();
        }
    }
    if (!group.empty()) {
        addGroup();
    }
    return true;
}

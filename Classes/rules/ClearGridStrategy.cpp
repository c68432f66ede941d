#include "rules/ClearGridStrategy.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "model/Crystal.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "model/ModelRandom.h"
#include "nodes/CrystalNode.h"
#include "nodes/GameStateNode.h"
#include "nodes/GridNode.h"
#include "nodes/ProgressNode.h"

ClearGridStrategy* ClearGridStrategy::create(RootNode* root) {
    return engine::Create::object<ClearGridStrategy>(root);
}

bool ClearGridStrategy::handle(AnimationBuilder* builder, DataHolder*) {
    Grid* grid = getGameState()->getGrid();
    GridNode* board = getGameStateNode()->getGridNode();

    // Held here: removing a gem from the grid drops the grid's reference to it.
    std::vector<engine::RefPtr<Crystal>> gems;
    for (const auto& [key, crystal] : grid->getCrystals()) {
        gems.push_back(crystal);
    }
    // Fisher–Yates over the model's random source, so a seeded game clears the same way on
    // every run.
    for (std::size_t i = gems.size(); i > 1; --i) {
        const auto j =
            static_cast<std::size_t>(ModelRandom::uniformInt(0, static_cast<int>(i) - 1));
        std::swap(gems[i - 1], gems[j]);
    }

    std::vector<engine::FiniteTimeAction*> vanishings;
    for (const auto& gem : gems) {
        CrystalNode* node = board->getCrystalNode(gem->getId());
        grid->removeCrystal(gem.get(), grid->getPosition(gem.get()));
        if (node) {
            vanishings.push_back(engine::Sequence::create(
                {CrystalNode::initDisappearAction(node), CrystalNode::initRemoveAction(node)}));
        }
    }

    // Keyed on one node, the pairs play one after another.
    ProgressNode* key = getGameStateNode()->getProgressNode();
    for (std::size_t i = 0; builder && i < vanishings.size(); i += 2) {
        std::vector<engine::FiniteTimeAction*> pair{vanishings[i]};
        if (i + 1 < vanishings.size()) {
            pair.push_back(vanishings[i + 1]);
        }
        builder->addAction(AnimationStep::FAME_CLEAR, key, engine::Spawn::create(pair));
    }
    return true;
}

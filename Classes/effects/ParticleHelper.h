#pragma once

#include "engine/base/Value.h"

namespace engine {
class ParticleSystemQuad;
}

/// The game's four particle bursts, each built afresh from its literal dictionary and set to
/// remove itself from its parent when emission and all particles have finished.
namespace ParticleHelper {

/// Two gems merged (the caller recolours it to the new gem's colour).
engine::ParticleSystemQuad* createExplodeParticle();
/// One burst of the level-completion show.
engine::ParticleSystemQuad* createFireworkParticle();
/// The ancient-power amount rose (or stayed).
engine::ParticleSystemQuad* createMagicInParticle();
/// The ancient-power amount fell.
engine::ParticleSystemQuad* createMagicOutParticle();

/// The dictionaries themselves, for whoever wants to look at or tune a burst.
engine::ValueMap getExplodeDictionary();
engine::ValueMap getFireworkDictionary();
engine::ValueMap getMagicInDictionary();
engine::ValueMap getMagicOutDictionary();

}  // namespace ParticleHelper

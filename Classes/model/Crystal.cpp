#include "model/Crystal.h"

#include <new>

#include "engine/base/Create.h"
#include "model/ModelRandom.h"

namespace {

// Ids are never reused within a process and never saved: loaded gems take fresh ones.
int nextCrystalId = 0;

}  // namespace

Crystal* Crystal::create(int type) {
    return engine::Create::object<Crystal>(&Crystal::initWithType, type);
}

int Crystal::getRandomStartType() {
    return ModelRandom::uniformInt(0, 100) > 90 ? 1 : 0;
}

bool Crystal::initWithType(int type) {
    id_ = nextCrystalId++;
    type_ = type == -1 ? getRandomStartType() : type;
    return true;
}

#include "model/Crystal.h"

#include <new>

#include "model/ModelRandom.h"

namespace {

// Ids are never reused within a process and never saved: loaded gems take fresh ones.
int nextCrystalId = 0;

}  // namespace

Crystal* Crystal::create(int type) {
    auto* crystal = new (std::nothrow) Crystal();
    if (crystal && crystal->initWithType(type)) {
        crystal->autorelease();
        return crystal;
    }
    delete crystal;
    return nullptr;
}

int Crystal::getRandomStartType() {
    return ModelRandom::uniformInt(0, 100) > 90 ? 1 : 0;
}

bool Crystal::initWithType(int type) {
    id_ = nextCrystalId++;
    type_ = type == -1 ? getRandomStartType() : type;
    return true;
}

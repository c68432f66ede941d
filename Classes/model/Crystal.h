#pragma once

#include "engine/base/Ref.h"

/// One gem: a process-unique id (its node's tag) and a type (0 to 11 in play).
class Crystal : public engine::Ref {
public:
    /// A new gem with the next id; a type of -1 asks for `getRandomStartType()`.
    static Crystal* create(int type);

    /// The type of a new random gem: 1 with probability 10 in 101, otherwise 0.
    static int getRandomStartType();

    bool initWithType(int type);

    int getId() const { return id_; }
    int getType() const { return type_; }
    void setType(int type) { type_ = type; }

protected:
    Crystal() = default;
    friend class engine::Create;

private:
    int id_ = -1;
    int type_ = -1;
};

#pragma once

#include "engine/base/Ref.h"

/// One level of the track: its target gem type (2 to 11, which also names the level) and
/// whether it has been won at least once.
class Level : public engine::Ref {
public:
    static Level* create(int type);

    bool init(int type);

    /// Whether a best gem of type t wins this level.
    bool condition(int type) const { return type == type_; }

    int getType() const { return type_; }
    void setType(int type) { type_ = type; }
    bool isCompleted() const { return completed_; }
    void setCompleted(bool completed) { completed_ = completed; }

protected:
    Level() = default;
    friend class engine::Create;

private:
    int type_ = -1;
    bool completed_ = false;
};

#pragma once

#include <string>

#include "engine/actions/ActionInstant.h"

/// Asks for a sound by name from inside an animation: when played it posts `PLAY_AUDIO`
/// with an `EventData<std::string>`, and the action director picks the audio context.
class PlayAudioAction : public engine::ActionInstant {
public:
    static PlayAudioAction* create(const std::string& name);

    const std::string& getName() const { return name_; }

    PlayAudioAction* clone() const override;
    /// The same request: a sound has no backwards.
    PlayAudioAction* reverse() const override;

protected:
    PlayAudioAction() = default;
    friend class engine::Create;
    bool initWithName(const std::string& name);
    void execute() override;

private:
    std::string name_;
};

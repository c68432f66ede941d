#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

/// A group of sounds that pause and resume together: the game's sounds stand still while a
/// panel is open, the interface's never do.
///
/// It remembers the engine ids of the sounds it started until each one finishes, so a pause
/// never reaches a finished sound.
class AudioContext : public engine::Node {
public:
    /// Preloads "sound/" + name + ".ogg" for every name.
    static AudioContext* create(const std::vector<std::string>& names);
    ~AudioContext() override;

    /// Plays "sound/" + name + ".ogg" once at full volume and records its id until it ends.
    /// A sound that cannot play gives an invalid id, which is not recorded: it never finishes.
    void play(const std::string& name);
    /// Pauses (resumes) every recorded sound, and the node's own actions and schedules. Sounds
    /// stopped from outside (which report no end) are forgotten first.
    void pause() override;
    void resume() override;
    /// Leaving the scene drops every cached sound.
    void onExit() override;

    /// The ids started and not finished yet, in start order.
    const std::vector<int>& getAudioIds() const { return audioIds_; }

    static std::string getFilePath(const std::string& name);

protected:
    AudioContext() = default;
    friend class engine::Create;
    bool initWithNames(const std::vector<std::string>& names);

private:
    void onFinished(int id);
    void dropStopped();

    std::vector<int> audioIds_;
};

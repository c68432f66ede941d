#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/nodes/Sprite.h"

/// A gem sprite shaded per pixel by the scene's point light through the gem normal map.
///
/// Every lit sprite draws with one shared program (`getSharedProgram`), compiled once for the
/// whole game: a new gem costs no shader compile. Each sprite's uniform values live in its
/// own program state. The light's colours, brightness and radii are copied at creation; its
/// position, the sprite's opacity and its frame geometry are read again for every draw, so a
/// moving light and a gem that changes type are followed at once.
class IlluminatedSprite : public engine::Sprite {
public:
    /// The name of the normal map, laid out exactly like the gem sheet.
    static constexpr const char* NORMAL_MAP_FILE = "crystal_n.pvr.ccz";

    /// The cached sprite frame of that name, lit; null when the cache has no such frame.
    static IlluminatedSprite* create(const std::string& frameName);
    ~IlluminatedSprite() override;

    bool initWithSpriteFrameName(const std::string& name) override;

    /// The lit stage's program, shared by every lit sprite; null (with the driver's complaint
    /// in the log) when a GL context is current and the stage does not build.
    static engine::GLProgram* getSharedProgram();

    /// Position of the trimmed picture inside the untrimmed frame as the fragment stage needs
    /// it: (left, top) margins for an upright frame, (bottom, left) for a rotated one. All in
    /// the frame's own units (design units).
    static engine::Vec2 computeSpriteOffset(const engine::Size& untrimmed,
                                            const engine::Size& trimmed, const engine::Vec2& offset,
                                            bool rotated);

protected:
    IlluminatedSprite() = default;
    friend class engine::Create;

private:
    void installUniforms(engine::GLProgramState* state);
    void rebuildProgram();

    engine::RefPtr<engine::EventListenerCustom> recreatedListener_;
};

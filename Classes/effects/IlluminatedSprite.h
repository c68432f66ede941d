#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/nodes/Sprite.h"

/// A gem sprite shaded per pixel by the scene's point light through the gem normal map.
///
/// Each lit sprite owns its own program (one per gem, never shared), so that rebuilding one
/// after the graphics context was lost touches no other sprite. The light's colours,
/// brightness and radii are copied at creation; its position, the sprite's opacity and its
/// frame geometry are read again for every draw, so a moving light and a gem that changes
/// type are followed at once.
class IlluminatedSprite : public engine::Sprite {
public:
    /// The name of the normal map, laid out exactly like the gem sheet.
    static constexpr const char* NORMAL_MAP_FILE = "crystal_n.pvr.ccz";

    /// The cached sprite frame of that name, lit; null when the cache has no such frame.
    static IlluminatedSprite* create(const std::string& frameName);
    ~IlluminatedSprite() override;

    bool initWithSpriteFrameName(const std::string& name) override;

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

#pragma once

#include "action/SimpleActionStrategy.h"

namespace engine {
class Sprite;
}

/// Start-up: builds every tutorial screen (tags 0 to 12 and 14) once and adds them to the
/// tutorial node in tag order, each invisible until it is made to appear.
///
/// A screen is an overlay of strips over the whole visible area but its holes, the highlight
/// frames drawn round what the holes uncover, a page label at the top right, a few tilted
/// lines of text, and the "TAP" prompt, or the "SWIPE" heading on the screens that ask for a
/// swipe; both have the red underline.
class InitTutorialNodeStrategy : public SimpleActionStrategy {
public:
    /// The standalone overlay texture, repeated over every strip.
    static constexpr const char* BACKGROUND_FILE = "tutorialbackground.pvr.ccz";
    /// The tilt of every text line, counter-clockwise.
    static constexpr float LINE_ROTATION = -5.0f;

    static InitTutorialNodeStrategy* create(RootNode* root);

    /// One overlay strip covering (x, y)–(x + width, y + height) of the board screen. Its
    /// texture rectangle is that same place, counted down the screen as the texture's rows
    /// run, so the repeated texture goes on across the strips' edges without a seam. Null when
    /// the texture cannot be read.
    static engine::Sprite* createBackgroundSprite(float x, float y, float width, float height);

    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};

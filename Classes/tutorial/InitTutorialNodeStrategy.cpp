#include "tutorial/InitTutorialNodeStrategy.h"

#include <cmath>
#include <vector>

#include "effects/MainTexture.h"
#include "engine/base/Create.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "nodes/GameStateNode.h"
#include "nodes/LabelHelper.h"
#include "tutorial/TutorialNode.h"
#include "tutorial/TutorialScreen.h"

using TexturePacker::MainTexture;

namespace {

/// A place or a length of the layout: design units from the visible origin, plus fractions
/// of the visible width and height, which only the running view knows.
struct Extent {
    float units = 0.0f;
    float ofWidth = 0.0f;
    float ofHeight = 0.0f;

    float in(const engine::Size& visible) const {
        return units + ofWidth * visible.width + ofHeight * visible.height;
    }
};

/// So many design units; the left or bottom edge is `at(0)`.
constexpr Extent at(float units) {
    return {units};
}
/// The visible width less `less` units (the whole width with 0).
constexpr Extent widthLess(float less) {
    return {-less, 1.0f};
}
/// The horizontal centre moved by `offset`; as a length, half the width and the offset.
constexpr Extent centre(float offset) {
    return {offset, 0.5f};
}
constexpr Extent HEIGHT{0.0f, 0.0f, 1.0f};

struct Strip {
    Extent x;
    Extent y;
    Extent width;
    Extent height;
};

struct Highlight {
    const char* frame;
    Extent x;
    Extent y;
};

struct Line {
    const char* text;
    bool exuded;
    float y;
};

enum class Prompt { TAP, TAP_RAISED, SWIPE };

/// One screen as the player sees it. The first strip starts the screen (the whole area, or
/// the strip above the hole); the rest lie below and beside the holes.
struct ScreenLayout {
    int tag;
    const char* page;
    std::vector<Strip> strips;
    std::vector<Highlight> highlights;
    std::vector<Line> lines;
    Prompt prompt;
};

constexpr bool N = false;  // normal style
constexpr bool E = true;   // exuded style

const Strip WHOLE_AREA{at(0), at(0), widthLess(0), HEIGHT};

/// The strips round a hole of the full width: above its top edge and below its bottom one.
std::vector<Strip> aroundRow(float bottom, float top) {
    return {{at(0), at(top), widthLess(0), HEIGHT}, {at(0), at(0), widthLess(0), at(bottom)}};
}

/// The strips round a hole from `left` to `right`: above, below, and either side of it.
std::vector<Strip> aroundBox(float left, float right, float bottom, float top) {
    std::vector<Strip> strips = aroundRow(bottom, top);
    strips.push_back({at(0), at(bottom), at(left), at(top - bottom)});
    strips.push_back({at(right), at(bottom), widthLess(right), at(top - bottom)});
    return strips;
}

// The blanks inside the texts are the game's own: they push the words away from a hole at
// the same height.
const std::vector<ScreenLayout>& screenLayouts() {
    static const std::vector<ScreenLayout> layouts = {
        {TutorialScreen::GREETING,
         "1/12",
         {WHOLE_AREA},
         {},
         {{"HI!", N, 520},
          {"IT'S", N, 450},
          {"NOT A MATCH-3", E, 380},
          {"GAME!", N, 310},
          {"SERIOUSLY.", N, 240},
          {"IT'S BETTER!", N, 170}},
         Prompt::TAP},
        {TutorialScreen::HORIZONTAL_SWIPE,
         "2/12",
         aroundRow(240, 350),
         {{MainTexture::tutorialHorizontal_swipe_selection, centre(0), at(295)}},
         {{"LEFT OR RIGHT", N, 450},
          {"OVER THE BOARD", N, 380},
          {"TO MOVE", N, 200},
          {"ALL GEMS IN ONE", E, 130},
          {"DIRECTION.", N, 60}},
         Prompt::SWIPE},
        {TutorialScreen::JOINED_LEFT,
         "3/12",
         aroundBox(30, 140, 240, 350),
         {{MainTexture::tutorialCell_selection, at(85), at(295)}},
         {{"YES!", N, 520},
          {"2 SAME GEMS", N, 450},
          {"JOINED TO", N, 380},
          {"      NEW", E, 310},
          {"        BETTER ONE!", E, 240},
          {"YOU'VE DONE IT!", N, 170}},
         Prompt::TAP},
        {TutorialScreen::JOINED_RIGHT,
         "3/12",
         aroundBox(310, 420, 240, 350),
         {{MainTexture::tutorialCell_selection, at(365), at(295)}},
         {{"YES!", N, 520},
          {"2 SAME GEMS", N, 450},
          {"JOINED TO", N, 380},
          {"NEW      ", E, 310},
          {"BETTER ONE!        ", E, 240},
          {"YOU'VE DONE IT!", N, 170}},
         Prompt::TAP},
        {TutorialScreen::NEW_GEM_LEFT,
         "4/12",
         aroundBox(30, 140, 145, 255),
         {{MainTexture::tutorialCell_selection, at(85), at(200)}},
         {{"THERE IS", N, 520},
          {"NEW ONE GEM!", E, 450},
          {"IT WILL APPEARS", N, 380},
          {"AT RANDOM CELL", N, 310},
          {"        AFTER", N, 240},
          {"         EVERY MOVE!", E, 170}},
         Prompt::TAP},
        {TutorialScreen::NEW_GEM_RIGHT,
         "4/12",
         aroundBox(310, 420, 145, 255),
         {{MainTexture::tutorialCell_selection, at(365), at(200)}},
         {{"THERE IS", N, 520},
          {"NEW ONE GEM!", E, 450},
          {"IT WILL APPEARS", N, 380},
          {"AT RANDOM CELL", N, 310},
          {"AFTER        ", N, 240},
          {"EVERY MOVE!         ", E, 170}},
         Prompt::TAP},
        {TutorialScreen::FAME,
         "5/12",
         aroundRow(445, 595),
         {{MainTexture::tutorialProgress_selection, centre(0), at(520)}},
         {{"YOUR", N, 430},
          {"CURRENT", E, 360},
          {"GEMS PROGRESS", E, 290},
          {"IS HERE!", N, 220},
          {"GO AHEAD!", N, 150}},
         Prompt::TAP},
        {TutorialScreen::VERTICAL_SWIPE_LEFT,
         "6/12",
         aroundBox(30, 140, 75, 415),
         {{MainTexture::tutorialVertical_swipe_selection, at(85), at(245)}},
         {{"UP OR DOWN", N, 450},
          {"TO JOIN", N, 380},
          {"        THESE GEMS", N, 310},
          {"        TO THE", N, 240},
          {"        FINAL ONE!", E, 170},
          {"         SO EASY!", N, 100}},
         Prompt::SWIPE},
        {TutorialScreen::VERTICAL_SWIPE_RIGHT,
         "6/12",
         aroundBox(310, 420, 75, 415),
         {{MainTexture::tutorialVertical_swipe_selection, at(365), at(245)}},
         {{"UP OR DOWN", N, 450},
          {"TO JOIN", N, 380},
          {"THESE GEMS        ", N, 310},
          {"TO THE        ", N, 240},
          {"FINAL ONE!        ", E, 170},
          {"SO EASY!         ", N, 100}},
         Prompt::SWIPE},
        {TutorialScreen::COLLECTION,
         "7/12",
         {WHOLE_AREA},
         {},
         {{"AWESOME!", N, 520},
          {"YOU'VE GOT", N, 450},
          {"FIRST GEM IN", N, 380},
          {"YOUR COLLECTION!", E, 310},
          {"TRY TO", N, 240},
          {"GET THEM ALL!", E, 170}},
         Prompt::TAP},
        {TutorialScreen::MIRAVEL_BUTTON,
         "8/12",
         {{at(0), at(623), widthLess(0), HEIGHT},
          {at(0), at(0), widthLess(0), at(533)},
          {at(0), at(533), centre(-45), at(90)},
          {centre(45), at(533), centre(-45), at(90)}},
         {{MainTexture::tutorialButton_selection, centre(0), at(578)}},
         {{"OPEN YOUR", N, 440},
          {"GEM COLLCETION", E, 370},
          {"AT ANY TIME!", N, 300},
          {"NICE AND SWEET!", N, 230}},
         Prompt::TAP},
        {TutorialScreen::POWER,
         "9/12",
         {{at(0), at(73), widthLess(0), HEIGHT},
          {at(0), at(0), centre(-115), at(73)},
          {centre(115), at(0), centre(-115), at(73)}},
         {{MainTexture::tutorialPower_selection, centre(0), at(33)}},
         {{"YOU'VE EARNED", N, 500},
          {"AN", N, 430},
          {"ANCIENT POWER!", E, 360},
          {"USE IT TO", N, 290},
          {"APPLY BONUSES!", N, 220}},
         Prompt::TAP_RAISED},
        {TutorialScreen::BONUS_GROUPS,
         "10/12",
         {{at(0), at(78), widthLess(0), HEIGHT},
          {at(130), at(0), at(195), at(78)},
          {at(0), at(0), at(40), at(78)},
          {at(415), at(0), at(90), at(78)}},
         {{MainTexture::tutorialButton_selection, at(85), at(33)},
          {MainTexture::tutorialButton_selection, at(370), at(33)}},
         {{"BONUSES!", E, 550},
          {"HELPS TO", N, 480},
          {"TO COMPLETE", E, 410},
          {"YOUR GEM", N, 340},
          {"COLLECTION", N, 270},
          {"IN EASY WAY!", E, 200}},
         Prompt::TAP_RAISED},
        {TutorialScreen::FINAL,
         "12/12",
         {WHOLE_AREA},
         {},
         {{"FINALLY!", N, 520},
          {"YOU CAN", N, 450},
          {"PRESS", N, 380},
          {"BACK BUTTON", E, 310},
          {"TO OPEN MENU.", N, 240},
          {"ENJOY MIRAVEL!", N, 170}},
         Prompt::TAP},
    };
    return layouts;
}

/// Where the prompt and its underline stand, and how wide the underline is drawn.
struct PromptPlace {
    const char* text;
    float y;
    float underlineY;
    float underlineScaleX;
};

PromptPlace placeOf(Prompt prompt) {
    switch (prompt) {
        case Prompt::SWIPE:
            return {"SWIPE", 530.0f, 495.0f, 1.3f};
        case Prompt::TAP_RAISED:  // the holes of these screens lie at the bottom
            return {"TAP", 130.0f, 95.0f, 0.8f};
        case Prompt::TAP:
            break;
    }
    return {"TAP", 90.0f, 55.0f, 0.8f};
}

/// Shrinks a tilted line that would run past the screen's sides until it fits between the
/// margins; a line that fits keeps its size. The font is drawn for the widest phones: on a
/// narrow view the longest lines ("NOT A MATCH-3") would lose their first and last letters.
void fitToWidth(engine::Label* label, float visibleWidth) {
    constexpr float MARGIN = 12.0f;
    constexpr float PI = 3.14159265f;
    const float tilt = std::fabs(InitTutorialNodeStrategy::LINE_ROTATION) * PI / 180.0f;
    const engine::Size size = label->getContentSize();
    const float span = size.width * std::cos(tilt) + size.height * std::sin(tilt);
    const float room = visibleWidth - 2.0f * MARGIN;
    if (span > room && span > 0.0f) {
        label->setScale(room / span);
    }
}

void addIfMade(engine::Node* screen, engine::Node* child) {
    if (child) {
        screen->addChild(child);
    }
}

/// Builds one screen in the order its children draw: the strip that starts it, the
/// highlights, the other strips, the page label, the lines, the prompt.
engine::Node* buildScreen(const ScreenLayout& layout, const engine::Vec2& origin,
                          const engine::Size& visible) {
    engine::Node* screen = engine::Node::create();
    screen->setTag(layout.tag);
    screen->setCascadeOpacityEnabled(true);
    screen->setOpacity(0);

    const auto addStrip = [&](const Strip& strip) {
        addIfMade(screen, InitTutorialNodeStrategy::createBackgroundSprite(
                              origin.x + strip.x.in(visible), origin.y + strip.y.in(visible),
                              strip.width.in(visible), strip.height.in(visible)));
    };
    addStrip(layout.strips.front());
    for (const Highlight& highlight : layout.highlights) {
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(highlight.frame)) {
            sprite->setPosition(origin.x + highlight.x.in(visible),
                                origin.y + highlight.y.in(visible));
            screen->addChild(sprite);
        }
    }
    for (std::size_t i = 1; i < layout.strips.size(); ++i) {
        addStrip(layout.strips[i]);
    }

    const float cx = origin.x + visible.width * 0.5f;
    if (engine::Label* page = LabelHelper::createNormalTutorialLabel(layout.page)) {
        page->setScale(0.5f);
        page->setAnchorPoint({1.0f, 0.5f});
        page->setPosition(origin.x + visible.width - 20.0f, origin.y + visible.height - 30.0f);
        screen->addChild(page);
    }
    for (const Line& line : layout.lines) {
        engine::Label* label = line.exuded ? LabelHelper::createExudedTutorialLabel(line.text)
                                           : LabelHelper::createNormalTutorialLabel(line.text);
        if (label) {
            label->setRotation(InitTutorialNodeStrategy::LINE_ROTATION);
            fitToWidth(label, visible.width);
            label->setPosition(cx, origin.y + line.y);
            screen->addChild(label);
        }
    }
    const PromptPlace prompt = placeOf(layout.prompt);
    if (engine::Label* label = LabelHelper::createExudedTutorialLabel(prompt.text)) {
        label->setPosition(cx, origin.y + prompt.y);
        screen->addChild(label);
    }
    if (engine::Sprite* underline = MainTexture::createTutorialRed_double_lineSprite()) {
        underline->setScaleX(prompt.underlineScaleX);
        underline->setPosition(cx, origin.y + prompt.underlineY);
        screen->addChild(underline);
    }
    return screen;
}

}  // namespace

InitTutorialNodeStrategy* InitTutorialNodeStrategy::create(RootNode* root) {
    return engine::Create::object<InitTutorialNodeStrategy>(root);
}

engine::Sprite* InitTutorialNodeStrategy::createBackgroundSprite(float x, float y, float width,
                                                                 float height) {
    engine::Sprite* sprite = engine::Sprite::create(BACKGROUND_FILE);
    if (!sprite) {
        return nullptr;
    }
    sprite->setAnchorPoint({0.5f, 0.5f});
    if (engine::Texture2D* texture = sprite->getTexture()) {
        engine::Texture2D::TexParams params;
        params.minFilter = GL_LINEAR;
        params.magFilter = GL_LINEAR;
        params.wrapS = GL_REPEAT;
        params.wrapT = GL_REPEAT;
        texture->setTexParameters(params);
    }
    sprite->setPosition(x + width * 0.5f, y + height * 0.5f);
    // The texture's rows run down from its top while the screen's y runs up: counted from
    // the strip's top edge, a screen point (px, py) shows the texture at (px, −py) on every
    // strip alike, which is what keeps the strips' meeting edges seamless.
    sprite->setTextureRect({{x, -(y + height)}, {width, height}});
    return sprite;
}

bool InitTutorialNodeStrategy::handle(AnimationBuilder*, DataHolder*) {
    TutorialNode* node = getGameStateNode() ? getGameStateNode()->getTutorialNode() : nullptr;
    if (!node) {
        return true;
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    for (const ScreenLayout& layout : screenLayouts()) {
        // Built once per board screen: a second run must not lay a second set over the first.
        if (!node->getScreen(layout.tag)) {
            node->addChild(buildScreen(layout, origin, visible), 0, layout.tag);
        }
    }
    return true;
}

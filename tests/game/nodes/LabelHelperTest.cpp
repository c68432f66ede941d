/*
 * Checks the label factories against a table of styles: one parameterised test calls a style's
 * factory and compares font, colour and layout with its row. A separate test covers the case where
 * the font file can't be found.
 */
#include <gtest/gtest.h>

#include <functional>

#include "WidgetTestFixture.h"
#include "engine/nodes/Label.h"
#include "nodes/LabelHelper.h"
#include "support/CaseName.h"
#include "support/EngineTestScope.h"

using widget_test::WidgetTest;

namespace {

struct Style {
    const char* name;
    // Held as a callable so that one test body can run whichever factory the row names.
    std::function<engine::Label*(const std::string&)> create;
    const char* font;
    engine::Color3B color;
};

class LabelHelperTest : public WidgetTest, public ::testing::WithParamInterface<Style> {};

TEST_P(LabelHelperTest, EachStyleHasItsFontAndColourLeftAlignedUnwrappedAndMiddleAnchored) {
    const Style& style = GetParam();
    engine::Label* label = style.create("LEVEL 3");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "LEVEL 3");
    EXPECT_EQ(label->getFontFile(), style.font);
    EXPECT_EQ(label->getColor(), style.color);
    EXPECT_EQ(label->getAlignment(), engine::TextHAlignment::LEFT);
    // A line width of zero means that the text is not wrapped.
    EXPECT_FLOAT_EQ(label->getMaxLineWidth(), 0.0f);
    EXPECT_EQ(label->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_GT(label->getContentSize().width, 0.0f) << "the font has the glyphs";
}

// Rows with the same font differ in colour alone. The exuded tutorial style has its own red, {243,
// 25, 24}, and not the brown {84, 42, 11} of the other two exuded styles.
INSTANTIATE_TEST_SUITE_P(
    Styles, LabelHelperTest,
    ::testing::Values(
        Style{"Normal", LabelHelper::createNormalLabel, "zantroke_28.fnt", {231, 191, 93}},
        Style{"Exuded", LabelHelper::createExudedLabel, "zantroke_28.fnt", {84, 42, 11}},
        Style{"NormalButton", LabelHelper::createNormalButtonLabel, "zantroke_14.fnt", {0, 0, 0}},
        Style{
            "ExudedButton", LabelHelper::createExudedButtonLabel, "zantroke_14.fnt", {84, 42, 11}},
        Style{"NormalTutorial",
              LabelHelper::createNormalTutorialLabel,
              "blambot_casual_60.fnt",
              {231, 191, 93}},
        Style{"ExudedTutorial",
              LabelHelper::createExudedTutorialLabel,
              "blambot_casual_60.fnt",
              {243, 25, 24}}),
    CaseName());

TEST(LabelHelperMissingFont, AMissingFontGivesNoLabel) {
    const EngineTestScope scope;
    // With the search path pointing at a folder that doesn't exist, the font lookup fails and the
    // factory returns null, so a caller has to be ready for a null label.
    engine::FileUtils::getInstance()->setSearchPaths({"/nonexistent-miravel-fonts"});
    EXPECT_EQ(LabelHelper::createNormalLabel("X"), nullptr);
}

}  // namespace

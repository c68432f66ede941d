#include "engine/base/Value.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct ConversionCase {
    Value value;
    int asInt;
    double asDouble;
    bool asBool;
    std::string asString;
};

TEST(ValueTest, ConvertsBetweenKinds) {
    const ConversionCase cases[] = {
        {Value(), 0, 0.0, false, ""},
        {Value(true), 1, 1.0, true, "true"},
        {Value(-7), -7, -7.0, true, "-7"},
        {Value(2.75f), 2, 2.75, true, "2.75"},
        {Value(0.125), 0, 0.125, true, "0.125"},
        {Value("42.5"), 42, 42.5, true, "42.5"},
        {Value("not a number"), 0, 0.0, false, "not a number"},
        {Value("true"), 0, 0.0, true, "true"},
        {Value("1e400"), 0, 0.0, false, "1e400"},
        {Value(1e30), std::numeric_limits<int>::max(), 1e30, true, "1e+30"},
        {Value(ValueMap{}), 0, 0.0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asString);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(ValueTest, NestedContainersCopyDeeply) {
    ValueMap inner{{"x", Value(1)}};
    ValueMap outer{{"inner", Value(inner)}, {"list", Value(ValueVector{Value(1), Value("a")})}};
    Value original(outer);
    Value copy = original;
    copy.asValueMap()["inner"].asValueMap()["x"] = Value(2);
    EXPECT_EQ(original.asValueMap().at("inner").asValueMap().at("x").asInt(), 1);
    EXPECT_EQ(copy.asValueMap().at("inner").asValueMap().at("x").asInt(), 2);
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 2u);
    EXPECT_NE(original, copy);
    Value moved = std::move(copy);
    EXPECT_EQ(moved.asValueMap().at("inner").asValueMap().at("x").asInt(), 2);
}

TEST(ValueTest, ContainerOfTheWrongTypeReadsAsEmpty) {
    const Value number(3);
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number.asValueVector().empty());
}

}  // namespace
}  // namespace engine

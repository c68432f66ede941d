/*
 * Checks the two ways to read a Value. The convertTo calls turn a value of one kind into another
 * and fall back to zero, false or an empty string, while the as accessors answer only for the kind
 * actually held. Further tests cover deep copying of nested containers and equality, which takes
 * the kind into account.
 */
#include "engine/base/Value.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

using ::testing::Eq;
using ::testing::Optional;
using ::testing::Pointee;

// One value with the result expected from each of the four conversions.
struct ConversionCase {
    Value value;
    int asInt;
    double asDouble;
    bool asBool;
    std::string asString;
};

TEST(ValueTest, ConvertsBetweenKindsWhenAskedTo) {
    // Fractions are cut off, so 2.75 gives 2. A double beyond the int range is clamped: 1e30 gives
    // the largest int. Text that is no number, or too large for a double like "1e400", gives 0 and
    // false. The text "true" is true as a boolean yet 0 as a number. The fractions used are exact
    // in binary, so float and double compare without rounding.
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
        EXPECT_EQ(c.value.convertToInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.convertToDouble(), c.asDouble);
        EXPECT_EQ(c.value.convertToBool(), c.asBool);
        EXPECT_EQ(c.value.convertToString(), c.asString);
    }
}

/// What each accessor answers for one value: only the accessor of its own kind has something.
struct KindCase {
    const char* what;
    Value value;
    // The kind expected from getType, which also decides which single accessor below may answer.
    Value::Type type;
};

TEST(ValueTest, AccessorsOfAnotherKindAnswerNothing) {
    const KindCase cases[] = {
        {"nothing", Value(), Value::Type::NONE},
        {"a boolean", Value(true), Value::Type::BOOLEAN},
        {"an int", Value(1), Value::Type::INTEGER},
        {"a float", Value(1.0f), Value::Type::FLOAT},
        {"a double", Value(1.0), Value::Type::DOUBLE},
        {"a string of digits", Value("1"), Value::Type::STRING},
        {"a vector", Value(ValueVector{Value(1)}), Value::Type::VECTOR},
        {"a map", Value(ValueMap{{"one", Value(1)}}), Value::Type::MAP},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Value& v = c.value;
        EXPECT_EQ(v.getType(), c.type);
        EXPECT_EQ(v.isNull(), c.type == Value::Type::NONE);
        // Comparing the two booleans tests both directions at once: the matching accessor must
        // answer and the others must not. The int 1, for example, is no boolean, no float and no
        // double, although it could be converted to each.
        EXPECT_EQ(v.asBool().has_value(), c.type == Value::Type::BOOLEAN);
        EXPECT_EQ(v.asInt().has_value(), c.type == Value::Type::INTEGER);
        EXPECT_EQ(v.asFloat().has_value(), c.type == Value::Type::FLOAT);
        EXPECT_EQ(v.asDouble().has_value(), c.type == Value::Type::DOUBLE);
        EXPECT_EQ(v.asString() != nullptr, c.type == Value::Type::STRING);
        EXPECT_EQ(v.asValueVector() != nullptr, c.type == Value::Type::VECTOR);
        EXPECT_EQ(v.asValueMap() != nullptr, c.type == Value::Type::MAP);
    }
    // The accessor of the value's own kind gives exactly what it holds.
    EXPECT_THAT(Value(true).asBool(), Optional(true));
    EXPECT_THAT(Value(-7).asInt(), Optional(-7));
    EXPECT_THAT(Value(2.75f).asFloat(), Optional(2.75f));
    EXPECT_THAT(Value(0.125).asDouble(), Optional(0.125));
    // Strings and containers are answered as pointers, null for another kind, whereas numbers and
    // booleans come as optionals.
    EXPECT_THAT(Value("42.5").asString(), Pointee(Eq("42.5")));
}

TEST(ValueTest, AskingForAContainerNeverMakesOne) {
    // Not const, so that the accessors able to hand out a changeable container are the ones
    // tested.
    Value number(3);
    EXPECT_EQ(number.asValueMap(), nullptr);
    EXPECT_EQ(number.asValueVector(), nullptr);
    EXPECT_THAT(number.asInt(), Optional(3)) << "the value is left as it was";
}

TEST(ValueTest, NestedContainersCopyDeeply) {
    ValueMap inner{{"x", Value(1)}};
    ValueMap outer{{"inner", Value(inner)}, {"list", Value(ValueVector{Value(1), Value("a")})}};
    Value original(outer);
    // The map inside the copy is changed next. If the two shared it, the original would read 2 as
    // well.
    Value copy = original;
    (*copy.asValueMap()->at("inner").asValueMap())["x"] = Value(2);
    EXPECT_THAT(original.asValueMap()->at("inner").asValueMap()->at("x").asInt(), Optional(1));
    EXPECT_THAT(copy.asValueMap()->at("inner").asValueMap()->at("x").asInt(), Optional(2));
    EXPECT_EQ(original.asValueMap()->at("list").asValueVector()->size(), 2u);
    // The values differ only in the inner "x", 1 against 2, so the comparison has to go down into
    // nested maps.
    EXPECT_NE(original, copy);
    Value moved = std::move(copy);
    // The change made in the copy travels with the move.
    EXPECT_THAT(moved.asValueMap()->at("inner").asValueMap()->at("x").asInt(), Optional(2));
}

TEST(ValueTest, ValuesOfDifferentKindsAreNotEqual) {
    // The same number held as an int and as a float is unequal, since no conversion takes place in
    // a comparison.
    EXPECT_NE(Value(1), Value(1.0f));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_EQ(Value(1.5f), Value(1.5f));
    EXPECT_EQ(Value(ValueVector{Value(1)}), Value(ValueVector{Value(1)}));
    EXPECT_EQ(Value(), Value::Null);
}

}  // namespace
}  // namespace engine

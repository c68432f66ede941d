#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueVector = std::vector<Value>;

/// A dynamically typed value: what plists, particle dictionaries and state dumps carry.
///
/// Conversions never fail: numbers convert between kinds, strings parse as numbers (0 when
/// they do not), numbers and booleans print as strings, and asking a map or a vector of
/// anything else gives an empty one.
class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, FLOAT, DOUBLE, STRING, VECTOR, MAP };

    Value();
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(const char* v);
    explicit Value(std::string v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::NONE; }
    bool isNumber() const {
        return type_ == Type::INTEGER || type_ == Type::FLOAT || type_ == Type::DOUBLE;
    }

    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    /// Numbers are true when non-zero; strings when "true", "yes" or a non-zero number.
    bool asBool() const;
    std::string asString() const;
    /// The map held, or an empty map for any other type.
    const ValueMap& asValueMap() const;
    ValueMap& asValueMap();
    const ValueVector& asValueVector() const;
    ValueVector& asValueVector();

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    static const Value Null;

private:
    void reset();
    void copyFrom(const Value& other);

    Type type_ = Type::NONE;
    bool bool_ = false;
    int int_ = 0;
    float float_ = 0.0f;
    double double_ = 0.0;
    std::string string_;
    // Held by pointer so that Value can contain maps and vectors of itself.
    ValueVector* vector_ = nullptr;
    ValueMap* map_ = nullptr;
};

}  // namespace engine

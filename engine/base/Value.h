#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueVector = std::vector<Value>;

/// A dynamically typed value: what particle dictionaries and state dumps carry.
///
/// It holds exactly one kind, and its accessors never turn one kind into another: `asInt()`
/// of an integer is that integer, of anything else (a float, a string of digits, nothing) it
/// is `std::nullopt`; `asString()` and the container accessors give a pointer to what is held,
/// or null for another kind. Readers of loosely typed data, where a number may come as any
/// numeric kind or as text, say so with a `convertTo…` function, which never fails: numbers
/// convert between kinds, strings parse as numbers (0 when they do not), numbers and booleans
/// print as strings, and everything else reads as 0, false or "".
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

    Type getType() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return getType() == Type::NONE; }

    /// The value held when it is of this kind; nothing otherwise.
    std::optional<bool> asBool() const;
    std::optional<int> asInt() const;
    std::optional<float> asFloat() const;
    std::optional<double> asDouble() const;
    /// What is held when it is of this kind, to read or change in place; null otherwise.
    const std::string* asString() const;
    const ValueMap* asValueMap() const;
    ValueMap* asValueMap();
    const ValueVector* asValueVector() const;
    ValueVector* asValueVector();

    /// Any number, truncated and clamped to the int range (NaN is 0); a boolean is 1 or 0;
    /// a string is parsed as a number.
    int convertToInt() const;
    float convertToFloat() const;
    /// Any number; a boolean is 1 or 0; a string is parsed from its start (0 when it does not
    /// begin with a number, or the number is not finite).
    double convertToDouble() const;
    /// Numbers are true when non-zero; strings when "true", "yes" or a non-zero number.
    bool convertToBool() const;
    /// Numbers and booleans printed ("true", "false"); a string as it is.
    std::string convertToString() const;

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    static const Value Null;

private:
    /// Maps and vectors are held by pointer, so that a Value can contain maps and vectors of
    /// itself; copying a Value copies them whole. (Its members are only instantiated where
    /// Value's own are, in Value.cpp, once Value is complete.)
    template <typename T>
    class Boxed {
    public:
        explicit Boxed(T value) : held_(std::make_unique<T>(std::move(value))) {}
        Boxed(const Boxed& other) : held_(std::make_unique<T>(other.get())) {}
        Boxed(Boxed&& other) noexcept = default;
        Boxed& operator=(const Boxed& other) {
            if (this != &other) {
                held_ = std::make_unique<T>(other.get());
            }
            return *this;
        }
        Boxed& operator=(Boxed&& other) noexcept = default;
        ~Boxed() = default;

        T& get() { return *held_; }
        const T& get() const { return *held_; }
        /// Equal when the contents are.
        bool operator==(const Boxed& other) const { return get() == other.get(); }

    private:
        std::unique_ptr<T> held_;
    };

    // In the order of `Type`, so that the index of the alternative held is its type.
    using Data = std::variant<std::monostate, bool, int, float, double, std::string,
                              Boxed<ValueVector>, Boxed<ValueMap>>;

    Data data_;
};

}  // namespace engine

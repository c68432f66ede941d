/*
 * Keeps one value in a variant whose index doubles as its type, and reads it in two ways. The
 * exact accessors look for one alternative and answer with nothing when another is held. The
 * converting functions switch on the type instead, sending text through parseNumber and narrowing
 * wider numbers to int through clampToInt. Maps and vectors sit in heap boxes that a move leaves
 * without contents, which is why both move operations reset their source.
 */
#include "engine/base/Value.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace engine {

const Value Value::Null;

namespace {

// Reads the longest numeric prefix, after any leading white space: "12px" gives 12 and "px" gives
// 0. Text such as "1e999" overflows to infinity and "nan" parses as NaN; the finiteness test turns
// both into 0.
double parseNumber(const std::string& s) {
    if (s.empty()) {
        return 0.0;
    }
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || !std::isfinite(v)) {
        return 0.0;
    }
    return v;
}

// The range is tested before the cast because converting an out-of-range double to int is
// undefined behaviour. NaN fails both comparisons, so it needs its own test first. The cast drops
// the fraction towards zero: -2.7 becomes -2.
int clampToInt(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}

std::string formatDouble(double v) {
    std::ostringstream out;
    // This is 17 - 2 = 15 significant digits, so 0.1 prints as "0.1" and not with the rounding
    // noise of its last binary digits. Doubles that differ only beyond the 15th digit print alike,
    // and a float 0.1 shows its own error as 0.100000001490116.
    out.precision(std::numeric_limits<double>::max_digits10 - 2);
    out << v;
    return out.str();
}

/// The alternative of kind T when that is what the variant holds, else null.
template <typename T, typename Variant>
auto held(Variant& data) {
    return std::get_if<T>(&data);
}

template <typename T, typename Variant>
std::optional<T> heldValue(const Variant& data) {
    if (const T* v = std::get_if<T>(&data)) {
        return *v;
    }
    return std::nullopt;
}

}  // namespace

// Leaves the variant at its first alternative, std::monostate, whose index 0 is Type::NONE.
Value::Value() = default;
Value::Value(bool v) : data_(v) {}
Value::Value(int v) : data_(v) {}
Value::Value(float v) : data_(v) {}
Value::Value(double v) : data_(v) {}
// A null pointer still makes a STRING, an empty one, so isNull() is false for it.
Value::Value(const char* v) : data_(std::string(v ? v : "")) {}
Value::Value(std::string v) : data_(std::move(v)) {}
Value::Value(ValueVector v) : data_(Boxed<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : data_(Boxed<ValueMap>(std::move(v))) {}

Value::Value(const Value& other) = default;

// A moved-from value is empty (NONE), never a kind without its contents.
Value::Value(Value&& other) noexcept : data_(std::move(other.data_)) {
    other.data_ = std::monostate{};
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // Copied first: `other` may live inside this value's own map or vector.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        data_ = std::move(other.data_);
        other.data_ = std::monostate{};
    }
    return *this;
}

Value::~Value() = default;

std::optional<bool> Value::asBool() const {
    return heldValue<bool>(data_);
}

std::optional<int> Value::asInt() const {
    return heldValue<int>(data_);
}

std::optional<float> Value::asFloat() const {
    return heldValue<float>(data_);
}

std::optional<double> Value::asDouble() const {
    return heldValue<double>(data_);
}

const std::string* Value::asString() const {
    return held<std::string>(data_);
}

const ValueMap* Value::asValueMap() const {
    const auto* box = held<Boxed<ValueMap>>(data_);
    return box ? &box->get() : nullptr;
}

// The pointer leads to the map inside the box, not into this Value: moving the Value elsewhere
// carries the same map along, while assigning another value over this one frees it.
ValueMap* Value::asValueMap() {
    auto* box = held<Boxed<ValueMap>>(data_);
    return box ? &box->get() : nullptr;
}

const ValueVector* Value::asValueVector() const {
    const auto* box = held<Boxed<ValueVector>>(data_);
    return box ? &box->get() : nullptr;
}

ValueVector* Value::asValueVector() {
    auto* box = held<Boxed<ValueVector>>(data_);
    return box ? &box->get() : nullptr;
}

int Value::convertToInt() const {
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(data_) ? 1 : 0;
        case Type::INTEGER:
            return std::get<int>(data_);
        case Type::FLOAT:
            return clampToInt(std::get<float>(data_));
        case Type::DOUBLE:
            return clampToInt(std::get<double>(data_));
        case Type::STRING:
            return clampToInt(parseNumber(std::get<std::string>(data_)));
        default:
            return 0;
    }
}

// An int passes through double exactly and is rounded once, at the cast to float: 16777217 comes
// out as 16777216.
float Value::convertToFloat() const {
    return static_cast<float>(convertToDouble());
}

double Value::convertToDouble() const {
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(data_) ? 1.0 : 0.0;
        case Type::INTEGER:
            return std::get<int>(data_);
        case Type::FLOAT:
            return std::get<float>(data_);
        case Type::DOUBLE:
            return std::get<double>(data_);
        case Type::STRING:
            return parseNumber(std::get<std::string>(data_));
        default:
            return 0.0;
    }
}

bool Value::convertToBool() const {
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(data_);
        case Type::INTEGER:
            return std::get<int>(data_) != 0;
        case Type::FLOAT:
            return std::get<float>(data_) != 0.0f;
        case Type::DOUBLE:
            return std::get<double>(data_) != 0.0;
        case Type::STRING: {
            const std::string& s = std::get<std::string>(data_);
            // The words match in lower case only, so "True" is false. Other text goes by its
            // leading number: "0.5" is true, while "0" and "no" are false.
            return s == "true" || s == "yes" || parseNumber(s) != 0.0;
        }
        default:
            return false;
    }
}

std::string Value::convertToString() const {
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(data_) ? "true" : "false";
        case Type::INTEGER:
            return std::to_string(std::get<int>(data_));
        case Type::FLOAT:
            return formatDouble(std::get<float>(data_));
        case Type::DOUBLE:
            return formatDouble(std::get<double>(data_));
        case Type::STRING:
            return std::get<std::string>(data_);
        default:
            return "";
    }
}

// Maps and vectors compare by their elements, under this same rule. A value holding NaN is unequal
// even to itself.
bool Value::operator==(const Value& other) const {
    // Of one kind and equal as that kind: an int 1 is not the float 1.
    return data_ == other.data_;
}

}  // namespace engine

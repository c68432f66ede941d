#include "engine/base/Value.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace engine {

const Value Value::Null;

namespace {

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
    out.precision(std::numeric_limits<double>::max_digits10 - 2);
    out << v;
    return out.str();
}

}  // namespace

Value::Value() = default;
Value::Value(bool v) : type_(Type::BOOLEAN), bool_(v) {}
Value::Value(int v) : type_(Type::INTEGER), int_(v) {}
Value::Value(float v) : type_(Type::FLOAT), float_(v) {}
Value::Value(double v) : type_(Type::DOUBLE), double_(v) {}
Value::Value(const char* v) : type_(Type::STRING), string_(v ? v : "") {}
Value::Value(std::string v) : type_(Type::STRING), string_(std::move(v)) {}
Value::Value(ValueVector v) : type_(Type::VECTOR), vector_(new ValueVector(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::MAP), map_(new ValueMap(std::move(v))) {}

Value::Value(const Value& other) {
    copyFrom(other);
}

Value::Value(Value&& other) noexcept
    : type_(other.type_),
      bool_(other.bool_),
      int_(other.int_),
      float_(other.float_),
      double_(other.double_),
      string_(std::move(other.string_)),
      vector_(other.vector_),
      map_(other.map_) {
    other.vector_ = nullptr;
    other.map_ = nullptr;
    other.type_ = Type::NONE;
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        reset();
        type_ = other.type_;
        bool_ = other.bool_;
        int_ = other.int_;
        float_ = other.float_;
        double_ = other.double_;
        string_ = std::move(other.string_);
        vector_ = other.vector_;
        map_ = other.map_;
        other.vector_ = nullptr;
        other.map_ = nullptr;
        other.type_ = Type::NONE;
    }
    return *this;
}

Value::~Value() {
    reset();
}

void Value::reset() {
    delete vector_;
    delete map_;
    vector_ = nullptr;
    map_ = nullptr;
    string_.clear();
    type_ = Type::NONE;
}

void Value::copyFrom(const Value& other) {
    type_ = other.type_;
    bool_ = other.bool_;
    int_ = other.int_;
    float_ = other.float_;
    double_ = other.double_;
    string_ = other.string_;
    vector_ = other.vector_ ? new ValueVector(*other.vector_) : nullptr;
    map_ = other.map_ ? new ValueMap(*other.map_) : nullptr;
}

int Value::asInt() const {
    switch (type_) {
        case Type::BOOLEAN:
            return bool_ ? 1 : 0;
        case Type::INTEGER:
            return int_;
        case Type::FLOAT:
            return clampToInt(float_);
        case Type::DOUBLE:
            return clampToInt(double_);
        case Type::STRING:
            return clampToInt(parseNumber(string_));
        default:
            return 0;
    }
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (type_) {
        case Type::BOOLEAN:
            return bool_ ? 1.0 : 0.0;
        case Type::INTEGER:
            return int_;
        case Type::FLOAT:
            return float_;
        case Type::DOUBLE:
            return double_;
        case Type::STRING:
            return parseNumber(string_);
        default:
            return 0.0;
    }
}

bool Value::asBool() const {
    switch (type_) {
        case Type::BOOLEAN:
            return bool_;
        case Type::INTEGER:
            return int_ != 0;
        case Type::FLOAT:
            return float_ != 0.0f;
        case Type::DOUBLE:
            return double_ != 0.0;
        case Type::STRING:
            return string_ == "true" || string_ == "yes" || parseNumber(string_) != 0.0;
        default:
            return false;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::BOOLEAN:
            return bool_ ? "true" : "false";
        case Type::INTEGER:
            return std::to_string(int_);
        case Type::FLOAT:
            return formatDouble(float_);
        case Type::DOUBLE:
            return formatDouble(double_);
        case Type::STRING:
            return string_;
        default:
            return "";
    }
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    return map_ ? *map_ : empty;
}

ValueMap& Value::asValueMap() {
    // A mutable request turns a non-map into an empty map, so callers can fill it in place.
    if (!map_) {
        reset();
        type_ = Type::MAP;
        map_ = new ValueMap();
    }
    return *map_;
}

const ValueVector& Value::asValueVector() const {
    static const ValueVector empty;
    return vector_ ? *vector_ : empty;
}

ValueVector& Value::asValueVector() {
    if (!vector_) {
        reset();
        type_ = Type::VECTOR;
        vector_ = new ValueVector();
    }
    return *vector_;
}

bool Value::operator==(const Value& other) const {
    if (type_ != other.type_) {
        return false;
    }
    switch (type_) {
        case Type::NONE:
            return true;
        case Type::BOOLEAN:
            return bool_ == other.bool_;
        case Type::INTEGER:
            return int_ == other.int_;
        case Type::FLOAT:
            return float_ == other.float_;
        case Type::DOUBLE:
            return double_ == other.double_;
        case Type::STRING:
            return string_ == other.string_;
        case Type::VECTOR:
            return *vector_ == *other.vector_;
        case Type::MAP:
            return *map_ == *other.map_;
    }
    return false;
}

}  // namespace engine

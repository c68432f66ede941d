#pragma once

#include <string>
#include <string_view>

namespace tools {

/// Builds an Apple XML property list (the sprite-sheet description the engine reads) as
/// text, element by element, with stable indentation so equal input gives equal bytes.
class PlistWriter {
public:
    PlistWriter();

    void beginDict();
    void endDict();
    void key(std::string_view name);
    void string(std::string_view value);
    void integer(long long value);
    void boolean(bool value);

    /// The finished document (call after the outermost dict is closed).
    std::string finish();

    /// Escapes the XML special characters of `text`.
    static std::string escape(std::string_view text);

private:
    void indent();

    std::string out_;
    int depth_ = 0;
};

}  // namespace tools

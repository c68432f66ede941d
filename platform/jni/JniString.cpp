/*
 * Converts between UTF-8 and UTF-16 one code point at a time and moves the UTF-16 across the JNI.
 * toJava decodes bytes into units and hands those to the JVM; toUtf8 copies a Java string's units
 * out and encodes them. Bad input never stops a conversion: it becomes U+FFFD and the loop goes
 * on.
 */
#include "platform/jni/JniString.h"

#include <cstdint>
#include <limits>

namespace jni {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

/// The code point starting at `at`, and how many bytes it took; a byte that starts no valid
/// sequence (stray continuation, overlong form, surrogate, beyond U+10FFFF, cut short) is
/// U+FFFD on its own.
char32_t decode(const std::string& text, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
    const std::uint8_t lead = byte(0);
    // Stays 1 on every failure, so the caller moves on by one byte and tries again there: the
    // overlong C0 80 gives two U+FFFD.
    length = 1;
    if (lead < 0x80) {
        return lead;
    }
    std::size_t count = 0;
    char32_t point = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        // smallest is the lowest point that needs this many bytes; anything below it is an
        // overlong form.
        count = 2, point = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        count = 3, point = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        count = 4, point = lead & 0x07, smallest = 0x10000;
    } else {
        return REPLACEMENT;
    }
    if (at + count > text.size()) {
        return REPLACEMENT;
    }
    for (std::size_t i = 1; i < count; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return REPLACEMENT;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        point = (point << 6) | (byte(i) & 0x3F);
    }
    if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return REPLACEMENT;
    }
    length = count;
    return point;
}

// Does not check its input; utf16ToUtf8 has replaced lone surrogates by then. U+00E9 becomes C3
// A9.
void encode(char32_t point, std::string& out) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

}  // namespace

std::u16string JniString::utf8ToUtf16(const std::string& utf8) {
    std::u16string out;
    // Enough for any input: no byte yields more than one unit, and four bytes yield two.
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t length = 1;
        const char32_t point = decode(utf8, at, length);
        at += length;
        if (point < 0x10000) {
            out += static_cast<char16_t>(point);
        } else {
            // U+1F600 less 0x10000 is 0xF600: the top ten bits give D83D, the low ten DE00.
            out += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string JniString::utf16ToUtf8(const std::u16string& utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t at = 0; at < utf16.size(); ++at) {
        const char16_t unit = utf16[at];
        char32_t point = unit;
        // The bounds test must come before utf16[at + 1] is read. A high half at the end, or
        // without a low half after it, falls to the next branch.
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < utf16.size() && utf16[at + 1] >= 0xDC00 &&
            utf16[at + 1] <= 0xDFFF) {
            point = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                    (static_cast<char32_t>(utf16[at + 1]) - 0xDC00);
            ++at;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            point = REPLACEMENT;  // half a pair
        }
        encode(point, out);
    }
    return out;
}

JniLocalRef<jstring> JniString::toJava(JNIEnv* env, const std::string& utf8) {
    const std::u16string units = utf8ToUtf16(utf8);
    // Counted in UTF-16 units, not bytes. The JVM is not asked here, so this null comes without a
    // new exception.
    if (units.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) {
        return {};  // more than a Java string holds
    }
    static_assert(sizeof(char16_t) == sizeof(jchar), "a Java char is one UTF-16 unit");
    // The length is passed explicitly, so a NUL inside the text does not end the string.
    return {env, env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                static_cast<jsize>(units.size()))};
}

std::string JniString::toUtf8(JNIEnv* env, jstring text) {
    if (text == nullptr) {
        return "";
    }
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    // Copies into our own buffer, so there is nothing to release afterwards.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

}  // namespace jni

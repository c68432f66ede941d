/*
 * Checks JniString's conversions between the game's UTF-8 and Java's UTF-16. Two tables run the
 * conversions alone, one for each direction, and a last test sends a text through a real JVM and
 * back. Malformed input is expected to turn into U+FFFD, not to fail.
 */
#include "platform/jni/JniString.h"

#include <gtest/gtest.h>

#include <string>

#include "TestJvm.h"
#include "support/CaseName.h"

namespace {

using jni::JniString;

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// Broken input costs one U+FFFD for each byte, not one for each sequence: the cut-short e2 82
// gives two, the encoded surrogate ed a0 80 three. Literals are split before "b" because it is a
// hex digit and would join the \x escape.
const Utf8Case UTF8_CASES[] = {
    {"ascii", "CLICK_INFO", u"CLICK_INFO"},
    {"two bytes", "\xc3\xa9", u"\u00e9"},
    {"three bytes", "\xe2\x82\xac", u"\u20ac"},
    {"four bytes become a surrogate pair", "\xf0\x9f\x98\x80", u"\xd83d\xde00"},
    {"a NUL byte", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    {"a stray continuation byte",
     "a\x80"
     "b",
     u"a\xfffd"
     "b"},
    {"a lead byte cut short", "a\xe2\x82", u"a\xfffd\xfffd"},
    {"an overlong form", "\xc0\xaf", u"\xfffd\xfffd"},
    {"an encoded surrogate", "\xed\xa0\x80", u"\xfffd\xfffd\xfffd"},
    {"beyond U+10FFFF", "\xf4\x90\x80\x80", u"\xfffd\xfffd\xfffd\xfffd"},
    {"a byte no UTF-8 has", "\xff", u"\xfffd"},
};

class Utf8ToUtf16 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToUtf16, GivesTheUnitsJavaHolds) {
    EXPECT_EQ(JniString::utf8ToUtf16(GetParam().utf8), GetParam().utf16);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8ToUtf16, ::testing::ValuesIn(UTF8_CASES), CaseName());

struct Utf16Case {
    const char* name;
    std::u16string utf16;
    std::string utf8;
};

// The pair d83d de00 is 0x10000 + (0x3d << 10) + 0x200 = 0x1f600, four bytes in UTF-8. A surrogate
// without its partner becomes ef bf bd, which is U+FFFD, so it does not survive a round trip.
const Utf16Case UTF16_CASES[] = {
    {"a pair", u"\xd83d\xde00", "\xf0\x9f\x98\x80"},
    {"a lone high surrogate",
     u"a\xd83d"
     "b",
     "a\xef\xbf\xbd"
     "b"},
    {"a lone low surrogate", u"\xde00", "\xef\xbf\xbd"},
    {"a high surrogate at the end", u"a\xd83d", "a\xef\xbf\xbd"},
    {"a NUL", std::u16string(u"\0", 1), std::string("\0", 1)},
};

class Utf16ToUtf8 : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16ToUtf8, GivesTheGamesText) {
    EXPECT_EQ(JniString::utf16ToUtf8(GetParam().utf16), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf16ToUtf8, ::testing::ValuesIn(UTF16_CASES), CaseName());

TEST(JniStringJvmTest, AJavaStringHoldsTheUnitsAndComesBackTheSame) {
    JNIEnv* env = TestJvm::env();
    ASSERT_NE(env, nullptr) << TestJvm::takeOutput();
    // The length is given because the text holds a NUL: 2 + 4 + 1 + 1 = 8 bytes.
    const std::string text("\xc3\xa9\xf0\x9f\x98\x80\0z", 8);
    const jni::JniLocalRef<jstring> java = JniString::toJava(env, text);
    ASSERT_TRUE(java);
    EXPECT_EQ(env->GetStringLength(java.get()), 5);  // é, a pair, NUL, z
    EXPECT_EQ(JniString::toUtf8(env, java.get()), text);
    EXPECT_EQ(JniString::toUtf8(env, nullptr), "");
    EXPECT_EQ(TestJvm::takeOutput(), "");
}

}  // namespace

/*
 * Pins the wire bytes of a few save messages by comparing their serialized form, as hex text, with
 * fixed strings.
 */
#include <gtest/gtest.h>

#include <string>

#include "MessageProto/message.pb.h"

namespace {

std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so 0x96 shifts to index 9 and not a negative one.
    for (unsigned char c : bytes) {
        if (!out.empty()) {
            out += ' ';
        }
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The save format is read back by earlier builds of the game: these bytes must not change.
TEST(MessageWireTest, FullMasterProgressIsAFixed32Field) {
    BonusGroupMessage group;
    // 0D is field 1, wire type 5; 300.0f is 0x43960000, low byte first.
    group.set_progress(300.0f);
    EXPECT_EQ(hex(group.SerializeAsString()), "0D 00 00 96 43");
}

TEST(MessageWireTest, EmptyGridIsWrittenWhenPresent) {
    GameStateMessage state;
    // The mutable access alone marks the grid present: tag 1A, length 0.
    state.mutable_grid();
    EXPECT_EQ(hex(state.SerializeAsString()), "1A 00");
}

TEST(MessageWireTest, TypeZeroGemAtOriginIsAnEmptyEntry) {
    GameStateMessage state;
    // With no field set the gem is just 0A 00, which makes the grid's length 02.
    state.mutable_grid()->add_crystals();
    EXPECT_EQ(hex(state.SerializeAsString()), "1A 02 0A 00");

    GameStateMessage back;
    ASSERT_TRUE(back.ParseFromString(state.SerializeAsString()));
    ASSERT_EQ(back.grid().crystals_size(), 1);
    EXPECT_EQ(back.grid().crystals(0).type(), 0);
    EXPECT_EQ(back.grid().crystals(0).x(), 0);
    EXPECT_EQ(back.grid().crystals(0).y(), 0);
}

TEST(MessageWireTest, NegativeInt32TakesTenBytes) {
    FameMessage fame;
    // Sign-extended to 64 bits, so -1 fills ten 7-bit groups after tag 10.
    fame.set_current_value(-1);
    EXPECT_EQ(hex(fame.SerializeAsString()), "10 FF FF FF FF FF FF FF FF FF 01");
}

}  // namespace

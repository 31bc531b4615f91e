/*
 * Checks the writer and the reader of the value stream against bytes written out by hand. Small
 * helpers build the expected bytes: bytes_of and le make raw pieces, and stream_of wraps one value
 * in the PROTO, frame and STOP that the writer must add. Writer tests build a ValueTree, encode it
 * and compare. Reader tests decode streams and look at the ids, order and values that come out,
 * and encoding again shows whether sharing survived. Malformed streams must raise
 * ValueStreamError.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "documents/value_stream/value_stream.h"

namespace {

// Takes ints so that bytes above 0x7F can be written plainly; a braced list of signed char would
// reject them as narrowing. Each value must fit a byte, as char(v) keeps only the low eight bits.
std::string bytes_of(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out.push_back(char(v));
    return out;
}

// Writes the low n bytes of the value, lowest first: le(65536, 4) gives 00 00 01 00.
std::string le(std::uint64_t value, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
    return out;
}

// The whole stream of one value: PROTO 4, the value and STOP in one frame,
// or unframed when they take fewer than 4 bytes.
std::string stream_of(const std::string& value) {
    // STOP counts towards the size. The integer 0 makes 4B 00 2E, three bytes, and stays unframed;
    // 256 makes 4D 00 01 2E, four bytes, and gets a header whose length is 4.
    const std::string body = value + bytes_of({0x2E});
    if (body.size() < 4)
        return bytes_of({0x80, 0x04}) + body;
    return bytes_of({0x80, 0x04, 0x95}) + le(body.size(), 8) + body;
}

std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned, since a negative char shifted right would index before the start of
    // digits.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
        out += ' ';
    }
    return out;
}

// The length after 0x95 is 0x40, so 64 bytes follow the two of PROTO and the nine of the frame
// header: 2 + 9 + 64 = 75. A change to the example must also change that length and the size the
// writer test asserts.
const std::string worked_example = bytes_of({
    0x80, 0x04, 0x95, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7D, 0x94, 0x28, 0x8C,
    0x05, 0x74, 0x69, 0x74, 0x72, 0x65, 0x94, 0x8C, 0x04, 0x48, 0x69, 0x72, 0x61, 0x94, 0x8C,
    0x08, 0x6C, 0x6F, 0x68, 0x61, 0x74, 0x65, 0x6E, 0x79, 0x94, 0x68, 0x02, 0x8C, 0x07, 0x6D,
    0x65, 0x73, 0x75, 0x72, 0x65, 0x73, 0x94, 0x4B, 0x02, 0x8C, 0x04, 0x76, 0x6F, 0x69, 0x78,
    0x94, 0x5D, 0x94, 0x28, 0x8C, 0x01, 0x64, 0x94, 0x8C, 0x01, 0x3A, 0x94, 0x65, 0x75, 0x2E,
});

// One id is set under two keys, which makes the writer put a memo reference, 68 02, for the
// second. Hira is added before titre, yet the bytes hold titre first: memo numbers follow the
// order of writing, here 0 for the dictionary, 1 for titre and 2 for Hira, not the order of the
// ids.
ValueTree worked_example_tree() {
    ValueTree tree;
    tree.root = tree.add_dictionary();
    const ValueId title = tree.add_string("Hira");
    tree.set_item(tree.root, tree.add_string("titre"), title);
    tree.set_item(tree.root, tree.add_string("lohateny"), title);
    tree.set_item(tree.root, tree.add_string("mesures"), tree.add_integer(2));
    const ValueId voix = tree.add_list();
    tree.append(voix, tree.add_string("d"));
    tree.append(voix, tree.add_string(":"));
    tree.set_item(tree.root, tree.add_string("voix"), voix);
    return tree;
}

TEST(ValueStreamWriter, WorkedExampleIsReproducedByteForByte) {
    const std::string written = encode_value_stream(worked_example_tree());
    ASSERT_EQ(written.size(), 75u);
    EXPECT_EQ(hex(written), hex(worked_example));
}

TEST(ValueStreamReader, WorkedExampleGivesTheSharedTitleBack) {
    const ValueTree tree = decode_value_stream(worked_example);
    ASSERT_EQ(tree.kind(tree.root), ValueKind::dictionary);
    const auto& entries = tree.entries(tree.root);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(tree.string(entries[0].first), "titre");
    EXPECT_EQ(tree.string(entries[1].first), "lohateny");
    EXPECT_EQ(entries[0].second, entries[1].second) << "a memo reference is the same object";
    EXPECT_EQ(tree.integer(*tree.find(tree.root, "mesures")), 2);
    const auto& voix = tree.items(*tree.find(tree.root, "voix"));
    ASSERT_EQ(voix.size(), 2u);
    EXPECT_EQ(tree.string(voix[1]), ":");
}

// One value written alone, and the bytes it takes between PROTO and STOP.
struct ValueCase {
    const char* name;
    std::function<ValueId(ValueTree&)> build;
    std::string expected;
};

ValueId integer(ValueTree& t, std::int64_t v) {
    return t.add_integer(v);
}

ValueId list_of_ones(ValueTree& t, int count) {
    const ValueId list = t.add_list();
    for (int i = 0; i < count; ++i)
        t.append(list, t.add_integer(1));
    return list;
}

// Gives the empty list, then groups of up to 1000 items between a mark (28) and 65. For 1001 the
// second group holds one item and still has its mark; for 2000 there are two groups and no empty
// third. A list of one item in all is written without a mark, so it has a row of its own and this
// must not be called with 1.
std::string batches_of_ones(int count) {
    std::string out = bytes_of({0x5D, 0x94});
    for (int start = 0; count > 1 && start < count; start += 1000) {
        out += bytes_of({0x28});
        for (int i = start; i < std::min(count, start + 1000); ++i)
            out += bytes_of({0x4B, 0x01});
        out += bytes_of({0x65});
    }
    return out;
}

class ValueBytes : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueBytes, WritesTheFormatsChoiceAndReadsBack) {
    ValueTree tree;
    tree.root = GetParam().build(tree);
    const std::string written = encode_value_stream(tree);
    EXPECT_EQ(hex(written), hex(stream_of(GetParam().expected)));
    // Compares the trees through their bytes, which also covers shared values and the list that
    // holds itself, where a plain walk through the items would not end.
    EXPECT_EQ(hex(encode_value_stream(decode_value_stream(written))), hex(written));
}

// The two sides of the one-byte length: 255 fits after 8C, while 256 needs 58 and a four-byte
// length, 00 01 00 00.
const std::string s255(255, 'x');
const std::string s256(256, 'y');

// The integer rows sit on the edges between forms. 0 to 255 take 4B and one byte, up to 65535 take
// 4D and two, and the rest of the signed 32-bit range takes 4A and four; -1 goes straight to 4A
// because the short forms are unsigned. Beyond that comes 8A with a byte count and a two's
// complement number, lowest byte first. 2147483648 needs five bytes, since with 80 on top it would
// read as negative and a 00 must follow.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueBytes,
    ::testing::Values(
        ValueCase{"empty_string", [](ValueTree& t) { return t.add_string(""); },
                  bytes_of({0x8C, 0x00, 0x94})},
        ValueCase{"d", [](ValueTree& t) { return t.add_string("d"); },
                  bytes_of({0x8C, 0x01, 0x64, 0x94})},
        ValueCase{"e_acute_counts_bytes", [](ValueTree& t) { return t.add_string("é"); },
                  bytes_of({0x8C, 0x02, 0xC3, 0xA9, 0x94})},
        ValueCase{"string_255", [](ValueTree& t) { return t.add_string(s255); },
                  bytes_of({0x8C, 0xFF}) + s255 + bytes_of({0x94})},
        ValueCase{"string_256", [](ValueTree& t) { return t.add_string(s256); },
                  bytes_of({0x58, 0x00, 0x01, 0x00, 0x00}) + s256 + bytes_of({0x94})},
        ValueCase{"int_0", [](ValueTree& t) { return integer(t, 0); }, bytes_of({0x4B, 0x00})},
        ValueCase{"int_255", [](ValueTree& t) { return integer(t, 255); },
                  bytes_of({0x4B, 0xFF})},
        ValueCase{"int_256", [](ValueTree& t) { return integer(t, 256); },
                  bytes_of({0x4D, 0x00, 0x01})},
        ValueCase{"int_65535", [](ValueTree& t) { return integer(t, 65535); },
                  bytes_of({0x4D, 0xFF, 0xFF})},
        ValueCase{"int_65536", [](ValueTree& t) { return integer(t, 65536); },
                  bytes_of({0x4A, 0x00, 0x00, 0x01, 0x00})},
        ValueCase{"int_minus_1", [](ValueTree& t) { return integer(t, -1); },
                  bytes_of({0x4A, 0xFF, 0xFF, 0xFF, 0xFF})},
        ValueCase{"int_max32", [](ValueTree& t) { return integer(t, 2147483647); },
                  bytes_of({0x4A, 0xFF, 0xFF, 0xFF, 0x7F})},
        ValueCase{"int_min32", [](ValueTree& t) { return integer(t, -2147483648LL); },
                  bytes_of({0x4A, 0x00, 0x00, 0x00, 0x80})},
        ValueCase{"int_max32_plus_1", [](ValueTree& t) { return integer(t, 2147483648LL); },
                  bytes_of({0x8A, 0x05, 0x00, 0x00, 0x00, 0x80, 0x00})},
        ValueCase{"int_min32_minus_1", [](ValueTree& t) { return integer(t, -2147483649LL); },
                  bytes_of({0x8A, 0x05, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF})},
        ValueCase{"int_min64", [](ValueTree& t) { return integer(t, INT64_MIN); },
                  bytes_of({0x8A, 0x08, 0, 0, 0, 0, 0, 0, 0, 0x80})},
        ValueCase{"int_2_pow_64",
                  [](ValueTree& t) { return t.add_integer_bytes(bytes_of({0, 0, 0, 0, 0, 0, 0, 0, 1})); },
                  bytes_of({0x8A, 0x09, 0, 0, 0, 0, 0, 0, 0, 0, 0x01})},
        ValueCase{"list_0", [](ValueTree& t) { return list_of_ones(t, 0); }, batches_of_ones(0)},
        ValueCase{"list_1_string",
                  [](ValueTree& t) {
                      const ValueId l = t.add_list();
                      t.append(l, t.add_string("d"));
                      return l;
                  },
                  bytes_of({0x5D, 0x94, 0x8C, 0x01, 0x64, 0x94, 0x61})},
        ValueCase{"list_2", [](ValueTree& t) { return list_of_ones(t, 2); }, batches_of_ones(2)},
        ValueCase{"list_1000", [](ValueTree& t) { return list_of_ones(t, 1000); },
                  batches_of_ones(1000)},
        ValueCase{"list_1001", [](ValueTree& t) { return list_of_ones(t, 1001); },
                  batches_of_ones(1001)},
        ValueCase{"list_2000", [](ValueTree& t) { return list_of_ones(t, 2000); },
                  batches_of_ones(2000)},
        ValueCase{"dict_1",
                  [](ValueTree& t) {
                      // A single pair closes with 73 and has no mark, as a single list item closes
                      // with 61.
                      const ValueId d = t.add_dictionary();
                      t.set_item(d, t.add_string("a"), t.add_integer(1));
                      return d;
                  },
                  bytes_of({0x7D, 0x94, 0x8C, 0x01, 0x61, 0x94, 0x4B, 0x01, 0x73})},
        ValueCase{"long_binget_from_256",
                  [](ValueTree& t) {
                      // memo 0 is the list, its strings take 1 to 300
                      const ValueId l = t.add_list();
                      ValueId last = 0;
                      for (int i = 0; i < 300; ++i)
                          t.append(l, last = t.add_string(""));
                      // Equal empty strings added apart are separate values with their own memo
                      // numbers; only a repeated id becomes a reference. The last string has
                      // number 300, or 0x12C, too large for a one-byte reference, so it takes 6A
                      // and 2C 01 00 00.
                      t.append(l, last);
                      return l;
                  },
                  [] {
                      std::string s = bytes_of({0x5D, 0x94, 0x28});
                      for (int i = 0; i < 300; ++i)
                          s += bytes_of({0x8C, 0x00, 0x94});
                      return s + bytes_of({0x6A, 0x2C, 0x01, 0x00, 0x00, 0x65});
                  }()},
        ValueCase{"list_inside_itself",
                  [](ValueTree& t) {
                      // The list must have its memo number before its items are written. That is
                      // why 94 follows 5D at once, and the inner list can be 68 00 instead of an
                      // endless descent.
                      const ValueId l = t.add_list();
                      t.append(l, l);
                      return l;
                  },
                  bytes_of({0x5D, 0x94, 0x68, 0x00, 0x61})}),
    [](const auto& info) { return std::string(info.param.name); });

// Splits a stream into its frames and unframed runs, checking each FRAME.
struct Piece {
    bool framed;
    std::string bytes;
};
// Meant for streams from the writer. Unframed bytes are taken to run up to the next 0x95, so
// unframed text holding that byte would be cut in the wrong place.
std::vector<Piece> pieces_of(const std::string& stream) {
    std::vector<Piece> pieces;
    std::size_t at = 2;
    while (at < stream.size()) {
        if (std::uint8_t(stream[at]) == 0x95) {
            std::uint64_t length = 0;
            for (int i = 0; i < 8; ++i)
                length |= std::uint64_t(std::uint8_t(stream[at + 1 + i])) << (8 * i);
            pieces.push_back({true, stream.substr(at + 9, length)});
            // One opcode byte and eight of length stand before the frame's contents.
            at += 9 + length;
        } else {
            // Only a huge string or a tail under 4 bytes stands outside a frame.
            const std::size_t next = stream.find(char(0x95), at);
            pieces.push_back(
                {false, stream.substr(at, next == std::string::npos ? next : next - at)});
            at = next == std::string::npos ? stream.size() : next;
        }
    }
    return pieces;
}

TEST(ValueStreamFraming, LongStreamsAreCutBeforeValuesAfter64KiB) {
    ValueTree tree;
    tree.root = tree.add_list();
    // The items come to 378,890 bytes, more than five times 64 KiB, so several frames are needed.
    for (int i = 0; i < 30000; ++i)
        tree.append(tree.root, tree.add_string("item " + std::to_string(i)));
    const std::string written = encode_value_stream(tree);
    const std::vector<Piece> pieces = pieces_of(written);
    ASSERT_GE(pieces.size(), 3u);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        ASSERT_TRUE(pieces[i].framed) << i;
        if (i + 1 < pieces.size()) {
            // closed at the first value after reaching 64 KiB
            EXPECT_GE(pieces[i].bytes.size(), 65536u);
            // The longest item takes 13 bytes: 8C, a length, the ten characters of "item 29999"
            // and 94. A frame one byte short of 64 KiB can still take one such item, but not a
            // second.
            EXPECT_LT(pieces[i].bytes.size(), 65536u + 13);
        }
        if (i > 0) {
            EXPECT_EQ(std::uint8_t(pieces[i].bytes[0]), 0x8C)
                << "frame " << i << " starts with a value";
        }
    }
    const ValueTree back = decode_value_stream(written);
    ASSERT_EQ(back.items(back.root).size(), 30000u);
    EXPECT_EQ(back.string(back.items(back.root)[29999]), "item 29999");
}

TEST(ValueStreamFraming, AHugeStringStandsOutsideFrames) {
    const std::string big(70000, 'z');
    ValueTree tree;
    tree.root = tree.add_list();
    tree.append(tree.root, tree.add_string("a"));
    tree.append(tree.root, tree.add_string(big));
    tree.append(tree.root, tree.add_string("b"));
    // The first frame holds the list, its mark and "a", seven bytes. The large string then stands
    // alone, and its MEMOIZE opens the next frame, which has seven bytes again: 94, four for "b",
    // 65 and 2E.
    const std::string expected = bytes_of({0x80, 0x04, 0x95}) + le(7, 8) +
                                 bytes_of({0x5D, 0x94, 0x28, 0x8C, 0x01, 0x61, 0x94}) +
                                 bytes_of({0x58}) + le(70000, 4) + big + bytes_of({0x95}) +
                                 le(7, 8) + bytes_of({0x94, 0x8C, 0x01, 0x62, 0x94, 0x65, 0x2E});
    const std::string written = encode_value_stream(tree);
    // Compared as a bool so that a failure prints 30 bytes, enough for the headers before the
    // string, and not all 70,000.
    EXPECT_TRUE(written == expected) << hex(written.substr(0, 30));
    // The id comes from one decoding and is used in another. This holds because equal bytes give
    // equal ids and the root, made first, is 0.
    EXPECT_EQ(decode_value_stream(written).string(decode_value_stream(written).items(0)[1]), big);
}

TEST(ValueStreamFraming, FramesUnderFourBytesLoseTheirHeader) {
    const std::string big(65536, 'q');
    ValueTree tree;
    tree.root = tree.add_string(big);
    // nothing before the string, and only MEMOIZE STOP after it
    const std::string expected =
        bytes_of({0x80, 0x04, 0x58}) + le(65536, 4) + big + bytes_of({0x94, 0x2E});
    EXPECT_TRUE(encode_value_stream(tree) == expected);
}

// Version 3 writes every string with BINUNICODE and memoizes with BINPUT.
std::string unicode(const std::string& text) {
    return bytes_of({0x58}) + le(text.size(), 4) + text;
}
// The worked example in the older form: no frames, and each memo number written out after 71
// instead of being counted. The version changes only the second byte, so one body serves for 2, 3
// and 5.
std::string version3_example(int version = 3) {
    return bytes_of({0x80, version, 0x7D, 0x71, 0x00, 0x28}) + unicode("titre") +
           bytes_of({0x71, 0x01}) + unicode("Hira") + bytes_of({0x71, 0x02}) + unicode("lohateny") +
           bytes_of({0x71, 0x03, 0x68, 0x02}) + unicode("mesures") +
           bytes_of({0x71, 0x04, 0x4B, 0x02}) + unicode("voix") +
           bytes_of({0x71, 0x05, 0x5D, 0x71, 0x06, 0x28}) + unicode("d") + bytes_of({0x71, 0x07}) +
           unicode(":") + bytes_of({0x71, 0x08, 0x65, 0x75, 0x2E});
}

TEST(ValueStreamReader, OlderAndNewerVersionsReadToTheSameRecord) {
    for (int version : {2, 3, 5}) {
        const ValueTree tree = decode_value_stream(version3_example(version));
        // The writer gives version 4 whatever version was read. A match also shows that 68 02
        // still leads to the one shared Hira.
        EXPECT_EQ(hex(encode_value_stream(tree)), hex(worked_example)) << version;
    }
}

TEST(ValueStreamReader, AcceptsMemoReferencesAnywhere) {
    // ["", <memo ref to the same "">], as other writers do for repeated empty strings
    const std::string stream =
        bytes_of({0x80, 0x04, 0x5D, 0x94, 0x28, 0x8C, 0x00, 0x94, 0x68, 0x01, 0x65, 0x2E});
    const ValueTree tree = decode_value_stream(stream);
    const auto& items = tree.items(tree.root);
    ASSERT_EQ(items.size(), 2u);
    // Compares ids, not texts: two separate empty strings would read the same but fail here.
    EXPECT_EQ(items[0], items[1]);
}

TEST(ValueStreamReader, SparseBinputIndicesAreKept) {
    // The list is stored under 0x2710, or 10000, and the string under 5, so memo numbers cannot be
    // taken from a count. The items are the string, the list itself and the string again.
    const std::string stream =
        bytes_of({0x80, 0x03, 0x5D, 0x72, 0x10, 0x27, 0x00, 0x00, 0x28, 0x8C, 0x01, 0x64,
                  0x71, 0x05, 0x6A, 0x10, 0x27, 0x00, 0x00, 0x68, 0x05, 0x65, 0x2E});
    const ValueTree tree = decode_value_stream(stream);
    const auto& items = tree.items(tree.root);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1], tree.root);
    EXPECT_EQ(items[2], items[0]);
}

TEST(ValueStreamReader, AKeySetTwiceKeepsItsPlaceAndTakesTheLaterValue) {
    // Holds a: 1, b: 2, a: 3. The second a is a separate string, so keys must match by content and
    // not by id.
    const std::string stream =
        bytes_of({0x80, 0x04, 0x7D, 0x28, 0x8C, 0x01, 0x61, 0x4B, 0x01, 0x8C, 0x01,
                  0x62, 0x4B, 0x02, 0x8C, 0x01, 0x61, 0x4B, 0x03, 0x75, 0x2E});
    const ValueTree tree = decode_value_stream(stream);
    const auto& entries = tree.entries(tree.root);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(tree.string(entries[0].first), "a");
    EXPECT_EQ(tree.integer(entries[0].second), 3);
    EXPECT_EQ(tree.integer(entries[1].second), 2);
}

TEST(ValueStreamReader, ManyDistinctKeysStayOrderedAndFindable) {
    ValueTree tree;
    tree.root = tree.add_dictionary();
    for (int i = 0; i < 5000; ++i)
        tree.set_item(tree.root, tree.add_string("k" + std::to_string(i)), tree.add_integer(i));
    // Sets a key again in the middle of many, and it must stay at index 17. The integer 17 is
    // another key than "k17" and goes to the end, as index 5000, which makes 5001 entries.
    tree.set_item(tree.root, tree.add_string("k17"), tree.add_integer(-5));
    tree.set_item(tree.root, tree.add_integer(17), tree.add_integer(6));
    const ValueTree back = decode_value_stream(encode_value_stream(tree));
    ASSERT_EQ(back.entries(back.root).size(), 5001u);
    EXPECT_EQ(back.integer(*back.find(back.root, "k17")), -5);
    EXPECT_EQ(back.integer(back.entries(back.root)[17].second), -5);
    EXPECT_EQ(back.integer(back.entries(back.root)[5000].first), 17);
}

TEST(ValueStreamReader, BigIntegersKeepEveryDigit) {
    // The ninth byte is worth 2 to the 64th, so 01 there gives that number; FF sets the sign and
    // gives its negative. Both lie outside 64 bits, so they are read as decimal text.
    const ValueTree tree = decode_value_stream(bytes_of(
        {0x80, 0x04, 0x8A, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x2E}));
    EXPECT_EQ(tree.integer_decimal(tree.root), "18446744073709551616");
    const ValueTree negative = decode_value_stream(bytes_of(
        {0x80, 0x04, 0x8A, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x2E}));
    EXPECT_EQ(negative.integer_decimal(negative.root), "-18446744073709551616");
    // An integer of no bytes is zero. The root is the only value, so its id is 0.
    EXPECT_EQ(decode_value_stream(bytes_of({0x80, 0x04, 0x8A, 0x00, 0x2E})).integer(0), 0);
}

TEST(ValueStreamReader, BytesAfterStopAreNotRead) {
    // 63 and 93 are refused as opcodes in the table of refusals, so they would throw here if
    // reading went on past STOP.
    const ValueTree tree = decode_value_stream(worked_example + bytes_of({0x63, 0x93, 0xFF}));
    EXPECT_EQ(tree.entries(tree.root).size(), 4u);
}

TEST(ValueStreamReader, EveryCutBeforeStopIsRefused) {
    // The longest cut leaves out STOP alone. The second stream has no frame, so there the cuts
    // must be noticed without the help of a frame length.
    for (const std::string& stream : {worked_example, version3_example()})
        for (std::size_t n = 0; n < stream.size(); ++n)
            EXPECT_THROW(decode_value_stream(stream.substr(0, n)), ValueStreamError) << n;
}

// Opens all the lists, then appends each to the one below it, which takes one append fewer: depth
// 3 gives 5D 5D 5D 61 61 and leaves one list for STOP.
std::string nested_lists(int depth) {
    std::string s = bytes_of({0x80, 0x04});
    for (int i = 0; i < depth; ++i)
        s += bytes_of({0x5D});
    for (int i = 1; i < depth; ++i)
        s += bytes_of({0x61});
    return s + bytes_of({0x2E});
}

TEST(ValueStreamReader, NestingIsBoundedAndFreedWithoutRecursion) {
    // The limit itself is allowed, for reading and for writing; one level more is refused.
    EXPECT_NO_THROW(encode_value_stream(decode_value_stream(nested_lists(max_value_depth))));
    EXPECT_THROW(decode_value_stream(nested_lists(max_value_depth + 1)), ValueStreamError);
    // A chain built through the memo: each new list appended, after the fact,
    // into the one before it, which already stands inside its own parent.
    std::string chain = bytes_of({0x80, 0x04, 0x5D, 0x94});
    // In turn i the new list gets memo number i + 1 and is appended to list i. Both are empty at
    // that moment, so no single append looks deep; only the finished chain of 5001 lists does.
    for (int i = 0; i < 5000; ++i)
        chain += bytes_of({0x5D, 0x94, 0x6A}) + le(i, 4) + bytes_of({0x6A}) + le(i + 1, 4) +
                 bytes_of({0x61});
    EXPECT_THROW(decode_value_stream(chain + bytes_of({0x68, 0x00, 0x2E})), ValueStreamError);
}

struct Refusal {
    const char* name;
    std::string stream;
};

class ValueStreamRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(ValueStreamRefusal, IsRefused) {
    EXPECT_THROW(decode_value_stream(GetParam().stream), ValueStreamError);
}

// Adds PROTO 4 but no frame and no STOP, so a row can leave either out or get it wrong.
std::string v4(std::initializer_list<int> body) {
    return bytes_of({0x80, 0x04}) + bytes_of(body);
}

// Some rows by example: setitems_odd has one value after its mark, a key without its partner;
// binget_absent asks for number 1 when only 0 is stored; utf8_overlong writes NUL in two bytes,
// and utf8_surrogate encodes U+D800. frame_past_end promises 16 bytes and has 3, while
// frame_length_huge promises 2 to the 64th minus 1, which would wrap round if it were added to a
// position.
INSTANTIATE_TEST_SUITE_P(
    StepFour, ValueStreamRefusal,
    ::testing::Values(
        Refusal{"empty", ""}, Refusal{"no_proto", bytes_of({0x4B, 0x01, 0x2E})},
        Refusal{"version_1", bytes_of({0x80, 0x01, 0x4B, 0x01, 0x2E})},
        Refusal{"version_6", bytes_of({0x80, 0x06, 0x4B, 0x01, 0x2E})},
        Refusal{"opcode_63", v4({0x4B, 0x01, 0x63, 0x2E})},
        Refusal{"opcode_93", v4({0x5D, 0x94, 0x93, 0x2E})},
        Refusal{"proto_again", v4({0x80, 0x04, 0x4B, 0x01, 0x2E})},
        Refusal{"no_stop", v4({0x4B, 0x01})}, Refusal{"operand_cut", v4({0x4D, 0x01})},
        Refusal{"string_cut", v4({0x8C, 0x05, 0x61, 0x62})},
        Refusal{"binunicode_huge_length", v4({0x58, 0xFF, 0xFF, 0xFF, 0xFF, 0x61, 0x2E})},
        Refusal{"frame_past_end", v4({0x95, 0x10, 0, 0, 0, 0, 0, 0, 0, 0x4B, 0x01, 0x2E})},
        Refusal{"frame_length_huge",
                v4({0x95, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x2E})},
        Refusal{"appends_no_mark", v4({0x5D, 0x4B, 0x01, 0x65, 0x2E})},
        Refusal{"setitems_no_mark", v4({0x7D, 0x4B, 0x01, 0x4B, 0x02, 0x75, 0x2E})},
        Refusal{"append_takes_mark", v4({0x5D, 0x28, 0x61, 0x2E})},
        Refusal{"setitem_takes_mark", v4({0x7D, 0x4B, 0x01, 0x28, 0x73, 0x2E})},
        Refusal{"setitems_odd", v4({0x7D, 0x28, 0x4B, 0x01, 0x75, 0x2E})},
        Refusal{"append_onto_dict", v4({0x7D, 0x4B, 0x01, 0x61, 0x2E})},
        Refusal{"appends_onto_dict", v4({0x7D, 0x28, 0x4B, 0x01, 0x65, 0x2E})},
        Refusal{"appends_onto_nothing", v4({0x28, 0x4B, 0x01, 0x65, 0x2E})},
        Refusal{"setitem_onto_list", v4({0x5D, 0x4B, 0x01, 0x4B, 0x02, 0x73, 0x2E})},
        Refusal{"setitems_onto_list", v4({0x5D, 0x28, 0x4B, 0x01, 0x4B, 0x02, 0x75, 0x2E})},
        Refusal{"key_is_list", v4({0x7D, 0x28, 0x5D, 0x4B, 0x01, 0x75, 0x2E})},
        Refusal{"key_is_dict", v4({0x7D, 0x7D, 0x4B, 0x01, 0x73, 0x2E})},
        Refusal{"binget_absent", v4({0x4B, 0x01, 0x94, 0x68, 0x01, 0x2E})},
        Refusal{"long_binget_absent", v4({0x6A, 0x00, 0x00, 0x00, 0x00, 0x2E})},
        Refusal{"memoize_empty", v4({0x94, 0x4B, 0x01, 0x2E})},
        Refusal{"memoize_mark", v4({0x28, 0x94, 0x2E})},
        Refusal{"binput_empty", v4({0x71, 0x00, 0x4B, 0x01, 0x2E})},
        Refusal{"long_binput_mark", v4({0x28, 0x72, 0x00, 0x00, 0x00, 0x00, 0x2E})},
        Refusal{"utf8_invalid_byte", v4({0x8C, 0x01, 0xFF, 0x2E})},
        Refusal{"utf8_overlong", v4({0x8C, 0x02, 0xC0, 0x80, 0x2E})},
        Refusal{"utf8_surrogate", v4({0x8C, 0x03, 0xED, 0xA0, 0x80, 0x2E})},
        Refusal{"utf8_cut_sequence", v4({0x8C, 0x01, 0xC3, 0x2E})},
        Refusal{"stop_empty_stack", v4({0x2E})},
        Refusal{"stop_mark_on_top", v4({0x4B, 0x01, 0x28, 0x2E})}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

/*
 * Names the one-byte codes of the stream, so that the decoder's switch can tell them apart by
 * name. The values belong to the format: with one changed, streams already written could no longer
 * be read. An operand, where a code takes one, follows it directly, its numbers in little-endian
 * order.
 */
#pragma once

#include <cstdint>

// The opcodes of the value stream; no others belong to the format.
namespace op {
inline constexpr std::uint8_t PROTO = 0x80;
inline constexpr std::uint8_t FRAME = 0x95;
inline constexpr std::uint8_t EMPTY_DICT = 0x7D;
inline constexpr std::uint8_t EMPTY_LIST = 0x5D;
inline constexpr std::uint8_t MARK = 0x28;
inline constexpr std::uint8_t SETITEM = 0x73;
inline constexpr std::uint8_t SETITEMS = 0x75;
inline constexpr std::uint8_t APPEND = 0x61;
inline constexpr std::uint8_t APPENDS = 0x65;
inline constexpr std::uint8_t SHORT_BINUNICODE = 0x8C;
inline constexpr std::uint8_t BINUNICODE = 0x58;
inline constexpr std::uint8_t BININT1 = 0x4B;
inline constexpr std::uint8_t BININT2 = 0x4D;
inline constexpr std::uint8_t BININT = 0x4A;
inline constexpr std::uint8_t LONG1 = 0x8A;
inline constexpr std::uint8_t MEMOIZE = 0x94;
// The index takes one byte here and four in LONG_BINGET; BINPUT and LONG_BINPUT differ in the same
// way.
inline constexpr std::uint8_t BINGET = 0x68;
inline constexpr std::uint8_t LONG_BINGET = 0x6A;
inline constexpr std::uint8_t BINPUT = 0x71;
inline constexpr std::uint8_t LONG_BINPUT = 0x72;
inline constexpr std::uint8_t STOP = 0x2E;
} // namespace op

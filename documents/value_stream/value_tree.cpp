/*
 * Stores integers, texts, lists and dictionaries as numbered nodes, with larger payloads beside
 * them. Every add call ends in push, which grows nodes_ and tags_ in step; the tag says whether
 * the node's two words hold an integer, a range of pool_ or the ordinal of a container. Integers
 * are brought to one canonical form on entry, and key comparison rests on it. Additions can move
 * the pool and the container tables, so views and references obtained earlier must not be kept
 * across them.
 */
#include "documents/value_stream/value_tree.h"

#include <algorithm>
#include <limits>

#include <QCoreApplication>

namespace {
constexpr std::size_t indexed_from = 8;

// Drops the high bytes that only repeat the sign.
std::string_view shortest_twos_complement(std::string_view bytes) {
    // A zero byte above a set sign bit must stay: 80 00 is 128, while 80 alone would be -128. FF
    // FF shrinks to FF, still -1.
    while (bytes.size() > 1) {
        const auto top = static_cast<unsigned char>(bytes.back());
        const auto next = static_cast<unsigned char>(bytes[bytes.size() - 2]);
        if ((top == 0x00 && !(next & 0x80)) || (top == 0xFF && (next & 0x80)))
            bytes.remove_suffix(1);
        else
            break;
    }
    // Zero ends up as no bytes at all, the same as an empty input.
    if (bytes.size() == 1 && bytes[0] == 0)
        bytes.remove_suffix(1);
    return bytes;
}
} // namespace

ValueId ValueTree::push(Node node, Tag tag) {
    if (nodes_.size() >= std::numeric_limits<ValueId>::max())
        throw ValueTreeError(
            QCoreApplication::translate("ValueStream", "trop de valeurs").toStdString());
    nodes_.push_back(node);
    tags_.push_back(tag);
    return static_cast<ValueId>(nodes_.size() - 1);
}

std::uint32_t ValueTree::pool_append(std::string_view bytes) {
    // The limit is on the whole pool, so that every offset and length fits the 32-bit words of a
    // node.
    if (pool_.size() + bytes.size() > std::numeric_limits<std::uint32_t>::max())
        throw ValueTreeError(
            QCoreApplication::translate("ValueStream", "textes trop volumineux").toStdString());
    const auto offset = static_cast<std::uint32_t>(pool_.size());
    pool_.append(bytes);
    return offset;
}

std::string_view ValueTree::pool_view(const Node& node) const {
    return std::string_view(pool_).substr(node.a, node.b);
}

void ValueTree::reserve(std::size_t values, std::size_t bytes) {
    nodes_.reserve(nodes_.size() + values);
    tags_.reserve(tags_.size() + values);
    pool_.reserve(pool_.size() + bytes);
}

ValueId ValueTree::add_integer(std::int64_t value) {
    // -1 is kept as two words of 0xFFFFFFFF; integer() joins them again.
    const auto bits = static_cast<std::uint64_t>(value);
    return push({static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32)},
                Tag::small_integer);
}

ValueId ValueTree::add_integer_bytes(std::string_view twos_complement) {
    const std::string_view bytes = shortest_twos_complement(twos_complement);
    // Whatever fits 64 bits becomes a small integer however long its input was, so the big_integer
    // tag means nine bytes or more. 2 to the power 63 is the first positive one: it needs a ninth
    // byte, 00, above the 80.
    if (bytes.size() <= 8) {
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bits |= std::uint64_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
        // Fills the upper bytes with the sign: the single byte FE becomes FFFFFFFFFFFFFFFE, which
        // is -2.
        if (!bytes.empty() && (static_cast<unsigned char>(bytes.back()) & 0x80))
            for (std::size_t i = bytes.size(); i < 8; ++i)
                bits |= std::uint64_t(0xFF) << (8 * i);
        return add_integer(static_cast<std::int64_t>(bits));
    }
    const std::uint32_t offset = pool_append(bytes);
    return push({offset, static_cast<std::uint32_t>(bytes.size())}, Tag::big_integer);
}

ValueId ValueTree::add_string(std::string_view utf8) {
    if (utf8.size() > std::numeric_limits<std::uint32_t>::max())
        throw ValueTreeError(
            QCoreApplication::translate("ValueStream", "texte trop long").toStdString());
    const std::uint32_t offset = pool_append(utf8);
    return push({offset, static_cast<std::uint32_t>(utf8.size())}, Tag::string);
}

ValueId ValueTree::add_list() {
    lists_.emplace_back();
    return push({static_cast<std::uint32_t>(lists_.size() - 1), 0}, Tag::list);
}

ValueId ValueTree::add_dictionary() {
    dictionaries_.emplace_back();
    return push({static_cast<std::uint32_t>(dictionaries_.size() - 1), 0}, Tag::dictionary);
}

ValueKind ValueTree::kind(ValueId id) const {
    switch (tags_[id]) {
    case Tag::small_integer:
    case Tag::big_integer:
        return ValueKind::integer;
    case Tag::string:
        return ValueKind::string;
    case Tag::list:
        return ValueKind::list;
    case Tag::dictionary:
        break;
    }
    return ValueKind::dictionary;
}

std::optional<std::int64_t> ValueTree::integer(ValueId id) const {
    const Node& node = nodes_[id];
    if (tags_[id] != Tag::small_integer)
        return std::nullopt;
    return static_cast<std::int64_t>((std::uint64_t(node.b) << 32) | node.a);
}

std::string ValueTree::integer_bytes(ValueId id) const {
    const Node& node = nodes_[id];
    if (tags_[id] == Tag::big_integer)
        return std::string(pool_view(node));
    // The id must name an integer, as integer() is empty for other tags. 128 gives 80 00, and 0
    // gives an empty string.
    const auto bits = static_cast<std::uint64_t>(*integer(id));
    std::string bytes(8, '\0');
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return std::string(shortest_twos_complement(bytes));
}

bool ValueTree::is_negative(ValueId id) const {
    const Node& node = nodes_[id];
    if (tags_[id] == Tag::big_integer)
        return static_cast<unsigned char>(pool_[node.a + node.b - 1]) & 0x80;
    return *integer(id) < 0;
}

std::string ValueTree::integer_decimal(ValueId id) const {
    if (const auto small = integer(id))
        return std::to_string(*small);
    // Magnitude as little-endian bytes, then repeated division by ten.
    std::string bytes = integer_bytes(id);
    const bool negative = is_negative(id);
    if (negative) {
        // Negation is inversion plus one, carried up from the lowest byte. The result is read as
        // unsigned below, so even the most negative value of a given length keeps its magnitude.
        unsigned carry = 1;
        for (char& c : bytes) {
            const unsigned v = (~static_cast<unsigned char>(c) & 0xFF) + carry;
            c = static_cast<char>(v & 0xFF);
            carry = v >> 8;
        }
    }
    std::string digits;
    while (std::any_of(bytes.begin(), bytes.end(), [](char c) { return c != 0; })) {
        unsigned remainder = 0;
        // One pass from the high byte divides the number by ten and yields its lowest digit. For
        // the bytes 2C 01 (300), 1 leaves remainder 1, then 256 + 44 gives 30 and remainder 0. The
        // remainder is at most 9, so v is at most 2559 and v / 10 fits a byte.
        for (std::size_t i = bytes.size(); i-- > 0;) {
            const unsigned v = (remainder << 8) | static_cast<unsigned char>(bytes[i]);
            bytes[i] = static_cast<char>(v / 10);
            remainder = v % 10;
        }
        digits.push_back(static_cast<char>('0' + remainder));
    }
    // Digits were gathered lowest first, so the sign goes last and the reversal brings it to the
    // front.
    if (negative)
        digits.push_back('-');
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::string_view ValueTree::string(ValueId id) const {
    return pool_view(nodes_[id]);
}

const std::vector<ValueId>& ValueTree::items(ValueId list) const {
    return lists_[nodes_[list].a];
}

const std::vector<std::pair<ValueId, ValueId>>& ValueTree::entries(ValueId dictionary) const {
    return dictionaries_[nodes_[dictionary].a].entries;
}

void ValueTree::append(ValueId list, ValueId item) {
    lists_[nodes_[list].a].push_back(item);
}

std::size_t ValueTree::key_hash(ValueId key) const {
    const Node& node = nodes_[key];
    // Must stay the plain string_view hash, which find() computes from the text alone.
    if (tags_[key] == Tag::string)
        return std::hash<std::string_view>{}(pool_view(node));
    // Without the XOR an integer would hash like a string of the same bytes; same_key would still
    // tell them apart.
    return std::hash<std::string>{}(integer_bytes(key)) ^ 0x9e3779b97f4a7c15ULL;
}

bool ValueTree::same_key(ValueId a, ValueId b) const {
    const Node& x = nodes_[a];
    const Node& y = nodes_[b];
    const Tag tx = tags_[a];
    const Tag ty = tags_[b];
    if (tx == Tag::string || ty == Tag::string)
        return tx == ty && pool_view(x) == pool_view(y);
    if (tx != ty)
        return false; // integers are kept in their shortest form
    if (tx == Tag::small_integer)
        return x.a == y.a && x.b == y.b;
    return pool_view(x) == pool_view(y);
}

std::optional<std::size_t> ValueTree::find_entry(const Dictionary& d, ValueId key) const {
    if (d.index) {
        // The hash only narrows the search: different keys may share one, so each candidate is
        // compared.
        const auto [first, last] = d.index->equal_range(key_hash(key));
        for (auto it = first; it != last; ++it)
            if (same_key(d.entries[it->second].first, key))
                return it->second;
        return std::nullopt;
    }
    for (std::size_t i = 0; i < d.entries.size(); ++i)
        if (same_key(d.entries[i].first, key))
            return i;
    return std::nullopt;
}

void ValueTree::set_item(ValueId dictionary, ValueId key, ValueId value) {
    if (tags_[key] == Tag::list || tags_[key] == Tag::dictionary)
        throw ValueTreeError(
            QCoreApplication::translate("ValueStream", "une clé doit être un texte ou un entier")
                .toStdString());
    Dictionary& d = dictionaries_[nodes_[dictionary].a];
    // A replaced value leaves the entry's position and key id alone, so the index needs no change.
    if (const auto found = find_entry(d, key)) {
        d.entries[*found].second = value;
        return;
    }
    d.entries.emplace_back(key, value);
    // The index is built when the ninth entry arrives, from all entries so far; after that each
    // new one is added singly. It stores positions, which stay right because entries are only
    // added at the end.
    if (d.index) {
        d.index->emplace(key_hash(key), static_cast<std::uint32_t>(d.entries.size() - 1));
    } else if (d.entries.size() > indexed_from) {
        d.index = std::make_unique<std::unordered_multimap<std::size_t, std::uint32_t>>();
        for (std::size_t i = 0; i < d.entries.size(); ++i)
            d.index->emplace(key_hash(d.entries[i].first), static_cast<std::uint32_t>(i));
    }
}

std::optional<ValueId> ValueTree::find(ValueId dictionary, std::string_view key) const {
    const Dictionary& d = dictionaries_[nodes_[dictionary].a];
    if (d.index) {
        const auto [first, last] = d.index->equal_range(std::hash<std::string_view>{}(key));
        for (auto it = first; it != last; ++it) {
            const ValueId k = d.entries[it->second].first;
            // An integer key may share the hash, and string() would read its node as a pool range,
            // so the tag is tested first.
            if (tags_[k] == Tag::string && string(k) == key)
                return d.entries[it->second].second;
        }
        return std::nullopt;
    }
    for (const auto& [k, v] : d.entries)
        if (tags_[k] == Tag::string && string(k) == key)
            return v;
    return std::nullopt;
}

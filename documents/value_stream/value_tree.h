#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// A value of a value stream, named by its place in the tree that holds it.
using ValueId = std::uint32_t;

enum class ValueKind : std::uint8_t { integer, string, list, dictionary };

// Raised for a tree that cannot hold what is asked of it (a value too large).
class ValueTreeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// All the values of one document live in flat tables and refer to each other
// by id, so a value may stand in several places (the memo gives the same
// object back) and even inside itself without any ownership cycle: the whole
// tree is freed at once, whatever its shape or depth.
class ValueTree {
public:
    ValueTree() = default;
    ValueTree(ValueTree&&) noexcept = default;
    ValueTree& operator=(ValueTree&&) noexcept = default;
    ValueTree(const ValueTree&) = delete;
    ValueTree& operator=(const ValueTree&) = delete;

    // New values; each call makes a distinct object.
    ValueId add_integer(std::int64_t value);
    // Two's complement, little-endian, any length (an empty run is 0).
    ValueId add_integer_bytes(std::string_view twos_complement);
    // Bytes that the caller has checked to be UTF-8.
    ValueId add_string(std::string_view utf8);
    ValueId add_list();
    ValueId add_dictionary();

    void append(ValueId list, ValueId item);
    // A key set twice keeps its first position and takes the later value.
    // The key must be a string or an integer.
    void set_item(ValueId dictionary, ValueId key, ValueId value);

    std::size_t size() const { return nodes_.size(); }
    bool contains(ValueId id) const { return id < nodes_.size(); }
    ValueKind kind(ValueId id) const;

    // Integers: those of 64 bits give their value; every integer gives its
    // shortest two's complement form.
    std::optional<std::int64_t> integer(ValueId id) const;
    std::string integer_bytes(ValueId id) const;
    std::string integer_decimal(ValueId id) const;
    bool is_negative(ValueId id) const;

    std::string_view string(ValueId id) const;

    const std::vector<ValueId>& items(ValueId list) const;
    const std::vector<std::pair<ValueId, ValueId>>& entries(ValueId dictionary) const;
    // The value under a string key, if any.
    std::optional<ValueId> find(ValueId dictionary, std::string_view key) const;

    // Ordinal of a list or dictionary among the containers of its kind; lets
    // walkers keep per-container state in flat vectors.
    std::uint32_t container_index(ValueId id) const { return nodes_[id].a; }
    std::size_t list_count() const { return lists_.size(); }
    std::size_t dictionary_count() const { return dictionaries_.size(); }

    void reserve(std::size_t values, std::size_t bytes);

    ValueId root = 0;

private:
    enum class Tag : std::uint8_t { small_integer, big_integer, string, list, dictionary };
    // Strings and big integers: offset and length in the pool; small
    // integers: low and high halves; containers: ordinal and nothing. The
    // tag is kept apart, so a node takes 9 bytes: a long song holds half a
    // million strings.
    struct Node {
        std::uint32_t a;
        std::uint32_t b;
    };
    struct Dictionary {
        std::vector<std::pair<ValueId, ValueId>> entries;
        // Built once a dictionary grows past a few entries, so that a hostile
        // stream of many distinct keys stays linear.
        std::unique_ptr<std::unordered_multimap<std::size_t, std::uint32_t>> index;
    };

    ValueId push(Node node, Tag tag);
    std::uint32_t pool_append(std::string_view bytes);
    std::string_view pool_view(const Node& node) const;
    std::size_t key_hash(ValueId key) const;
    bool same_key(ValueId a, ValueId b) const;
    std::optional<std::size_t> find_entry(const Dictionary& d, ValueId key) const;

    std::vector<Node> nodes_;
    std::vector<Tag> tags_;
    std::string pool_;
    std::vector<std::vector<ValueId>> lists_;
    std::vector<Dictionary> dictionaries_;
};

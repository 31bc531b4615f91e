// Writing a value tree as a value stream.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include <QCoreApplication>

#include "documents/value_stream/value_opcodes.h"
#include "documents/value_stream/value_stream.h"

namespace {
// Serves two tests: the body length at which write_value ends a frame, and the string size from
// which write_string bypasses frames.
constexpr std::size_t frame_target = 65536;
constexpr std::size_t frame_minimum = 4;
// One FRAME opcode byte and an eight-byte little-endian length.
constexpr std::size_t frame_header = 9;
constexpr std::size_t batch_size = 1000;

// Recursive writer of a pickle-style opcode stream. What goes through the put functions lands in a
// frame opened on demand, while the protocol bytes and huge strings are appended to out_ directly.
// One object serves one run, because the memo and the output are not reset.
class Writer {
public:
    explicit Writer(const ValueTree& tree) : tree_(tree), memo_of_(tree.size(), 0) {}

    std::string run() {
        out_.push_back(char(op::PROTO));
        out_.push_back(4);
        write_value(tree_.root, 0);
        put(op::STOP);
        close_frame();
        return std::move(out_);
    }

private:
    void open_frame() {
        if (frame_open_)
            return;
        frame_start_ = out_.size();
        // Room for the header is taken now and filled in by close_frame, once the length is known.
        out_.append(frame_header, '\0');
        frame_open_ = true;
    }

    std::size_t frame_length() const { return out_.size() - frame_start_ - frame_header; }

    void close_frame() {
        if (!frame_open_)
            return;
        frame_open_ = false;
        const std::size_t length = frame_length();
        // A body under four bytes loses its header: the integer 5 as root gives BININT1, 5 and
        // STOP, so the nine placeholder bytes are cut out and the three stay unframed.
        if (length < frame_minimum) {
            out_.erase(frame_start_, frame_header);
            return;
        }
        out_[frame_start_] = char(op::FRAME);
        for (int i = 0; i < 8; ++i)
            out_[frame_start_ + 1 + i] = char((std::uint64_t(length) >> (8 * i)) & 0xFF);
    }

    void put(std::uint8_t byte) {
        open_frame();
        out_.push_back(char(byte));
    }
    void put_le(std::uint64_t value, int bytes) {
        open_frame();
        for (int i = 0; i < bytes; ++i)
            out_.push_back(char((value >> (8 * i)) & 0xFF));
    }
    void put_bytes(std::string_view bytes) {
        open_frame();
        out_.append(bytes);
    }

    void memoize(ValueId id) {
        // MEMOIZE carries no index: a reader numbers objects in the order it meets them, so this
        // count must rise by one with each opcode. The first object stores 1, which stands for
        // index 0.
        memo_of_[id] = ++memo_count_;
        put(op::MEMOIZE);
    }

    void write_value(ValueId id, int depth) {
        // Frames end only before a value, so no value is ever split from its MEMOIZE.
        if (frame_open_ && frame_length() >= frame_target)
            close_frame();
        if (const std::uint32_t memo = memo_of_[id]) {
            const std::uint32_t index = memo - 1;
            // Index 255 still fits the one-byte operand; 256 is written as LONG_BINGET 00 01 00
            // 00.
            if (index < 256) {
                put(op::BINGET);
                put(std::uint8_t(index));
            } else {
                put(op::LONG_BINGET);
                put_le(index, 4);
            }
            return;
        }
        switch (tree_.kind(id)) {
        case ValueKind::integer:
            write_integer(id);
            break;
        case ValueKind::string:
            write_string(id);
            break;
        case ValueKind::list:
            write_list(id, depth + 1);
            break;
        case ValueKind::dictionary:
            write_dictionary(id, depth + 1);
            break;
        }
    }

    // Integers are not memoized, so a shared one is written again at each place. 255 goes out as
    // BININT1, 256 as BININT2 with 00 01, -1 as BININT with FF FF FF FF, and 2147483648 needs
    // LONG1 with the five bytes 00 00 00 80 00.
    void write_integer(ValueId id) {
        const std::optional<std::int64_t> small = tree_.integer(id);
        if (small && *small >= 0 && *small <= 0xFF) {
            put(op::BININT1);
            put(std::uint8_t(*small));
        } else if (small && *small >= 0 && *small <= 0xFFFF) {
            put(op::BININT2);
            put_le(std::uint64_t(*small), 2);
        } else if (small && *small >= INT32_MIN && *small <= INT32_MAX) {
            put(op::BININT);
            put_le(std::uint64_t(*small), 4);
        } else {
            const std::string bytes = tree_.integer_bytes(id);
            if (bytes.size() > 255)
                throw ValueStreamError(
                    QCoreApplication::translate("ValueStream", "entier trop grand pour le format")
                        .toStdString());
            put(op::LONG1);
            put(std::uint8_t(bytes.size()));
            put_bytes(bytes);
        }
    }

    void write_string(ValueId id) {
        const std::string_view bytes = tree_.string(id);
        if (bytes.size() >= frame_target) {
            // A huge string stands outside frames; its MEMOIZE opens the next one.
            close_frame();
            out_.push_back(char(op::BINUNICODE));
            for (int i = 0; i < 4; ++i)
                out_.push_back(char((std::uint64_t(bytes.size()) >> (8 * i)) & 0xFF));
            out_.append(bytes);
        } else if (bytes.size() <= 255) {
            put(op::SHORT_BINUNICODE);
            put(std::uint8_t(bytes.size()));
            put_bytes(bytes);
        } else {
            put(op::BINUNICODE);
            put_le(bytes.size(), 4);
            put_bytes(bytes);
        }
        memoize(id);
    }

    void check_depth(int depth) const {
        // A root container has depth 1. Each nested container recurses through write_value, so
        // this bounds the call stack.
        if (depth > max_value_depth)
            throw ValueStreamError(
                QCoreApplication::translate("ValueStream", "valeurs imbriquées trop profondément")
                    .toStdString());
    }

    void write_list(ValueId id, int depth) {
        check_depth(depth);
        put(op::EMPTY_LIST);
        // The list gets its memo index before its items are written, so a list that holds itself
        // finds the index and ends the recursion with a get opcode.
        memoize(id);
        const std::vector<ValueId>& items = tree_.items(id);
        if (items.size() == 1) {
            write_value(items[0], depth);
            put(op::APPEND);
            return;
        }
        // 2500 items make groups of 1000, 1000 and 500, each between MARK and APPENDS; an empty
        // list writes nothing more.
        for (std::size_t start = 0; items.size() > 1 && start < items.size(); start += batch_size) {
            put(op::MARK);
            const std::size_t end = std::min(items.size(), start + batch_size);
            for (std::size_t i = start; i < end; ++i)
                write_value(items[i], depth);
            put(op::APPENDS);
        }
    }

    void write_dictionary(ValueId id, int depth) {
        check_depth(depth);
        put(op::EMPTY_DICT);
        memoize(id);
        const auto& entries = tree_.entries(id);
        if (entries.size() == 1) {
            write_value(entries[0].first, depth);
            write_value(entries[0].second, depth);
            put(op::SETITEM);
            return;
        }
        // Batches count pairs, so a full one puts 2000 values after its MARK, each key before its
        // value.
        for (std::size_t start = 0; entries.size() > 1 && start < entries.size();
             start += batch_size) {
            put(op::MARK);
            const std::size_t end = std::min(entries.size(), start + batch_size);
            for (std::size_t i = start; i < end; ++i) {
                write_value(entries[i].first, depth);
                write_value(entries[i].second, depth);
            }
            put(op::SETITEMS);
        }
    }

    const ValueTree& tree_;
    std::vector<std::uint32_t> memo_of_; // memo index + 1, 0 while not written
    std::uint32_t memo_count_ = 0;
    std::string out_;
    bool frame_open_ = false;
    std::size_t frame_start_ = 0;
};
} // namespace

std::string encode_value_stream(const ValueTree& tree) {
    // An empty tree fails here, as its default root 0 names no node. Ids inside containers must
    // also belong to the tree, since they index memo_of_ directly.
    if (!tree.contains(tree.root))
        throw ValueStreamError(
            QCoreApplication::translate("ValueStream", "aucune valeur à écrire").toStdString());
    return Writer(tree).run();
}

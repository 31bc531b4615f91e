// Reading a value stream: a small stack machine that rebuilds the tree.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include <QCoreApplication>

#include "documents/value_stream/value_opcodes.h"
#include "documents/value_stream/value_stream.h"

namespace {
// Stack entries are value ids; this one stands for a mark.
constexpr ValueId mark = 0xFFFFFFFF;

// Decodes each sequence to its code point and then judges the number, so that one test catches
// overlong forms, surrogates and values out of range. E2 82 AC goes through 0x2 and 0x82 to
// 0x20AC, which is above 0x800, the lowest that needs three bytes.
bool utf8_ok(const unsigned char* p, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra;
        std::uint32_t lowest;
        std::uint32_t code;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, lowest = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, lowest = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, lowest = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        // i is below n, so the subtraction cannot wrap. A sequence cut short by the end is refused
        // before its missing bytes are touched.
        if (extra > n - i - 1)
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const unsigned char d = p[i + k];
            if ((d & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (d & 0x3F);
        }
        // C0 80 would decode to 0, which is below 0x80 and so has a shorter form; ED A0 80 would
        // decode to the surrogate D800.
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::string hex(std::uint8_t byte) {
    static const char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[byte >> 4] + digits[byte & 0xF];
}

// Runs the stream's opcodes one by one. The values themselves live in tree_, while the stack and
// the memo hold only their ids, so that one value can stand in several containers or even inside
// itself. Scalars and empty containers are pushed, then the SETITEM and APPEND families move
// values from the stack into the container beneath them. run() moves the tree out at its end, so a
// reader serves for one stream.
class Reader {
public:
    explicit Reader(std::string_view data) : data_(data) {}

    ValueTree run() {
        // A string costs at least three bytes of stream (8C 00 94): room for
        // that many values spares the doubling copies that would otherwise
        // set the peak memory of a long song.
        tree_.reserve(data_.size() / 3, 0);
        memo_.reserve(data_.size() / 3);
        if (data_.empty() || std::uint8_t(data_[0]) != op::PROTO)
            fail(QCoreApplication::translate("ValueStream", "le flux ne commence pas par PROTO"));
        pos_ = 1;
        const std::uint8_t version = byte();
        if (version < 2 || version > 5)
            fail(QCoreApplication::translate("ValueStream", "version %1 non prise en charge")
                     .arg(int(version)));
        for (;;) {
            if (pos_ >= data_.size())
                fail(QCoreApplication::translate("ValueStream", "données terminées avant STOP"));
            // The opcode's own place, kept for the messages, since pos_ has moved past it by the
            // time execute() runs.
            const std::size_t at = pos_;
            const std::uint8_t code = byte();
            if (code == op::STOP)
                break;
            execute(code, at);
        }
        // Only the top value becomes the root; what may lie beneath it on the stack is not looked
        // at, nor are bytes after STOP.
        if (stack_.empty() || stack_.back() == mark)
            fail(QCoreApplication::translate("ValueStream",
                                             "aucune valeur au sommet de la pile à STOP"));
        tree_.root = stack_.back();
        check_depth();
        return std::move(tree_);
    }

private:
    [[noreturn]] void fail(const QString& why) const { throw ValueStreamError(why.toStdString()); }

    std::size_t left() const { return data_.size() - pos_; }

    // Every read of operands and opcodes goes through here. The length stays 64 bits wide until it
    // is compared with what is left, so a huge claimed length fails instead of being cut down, and
    // pos_ never passes the end. The pointer looks into data_ itself; nothing is copied.
    const unsigned char* take(std::uint64_t n) {
        if (n > left())
            fail(QCoreApplication::translate("ValueStream", "données tronquées à l'octet %1")
                     .arg(qulonglong(pos_)));
        const auto* p = reinterpret_cast<const unsigned char*>(data_.data()) + pos_;
        pos_ += n;
        return p;
    }
    std::uint8_t byte() { return *take(1); }
    // The first byte is the lowest: 2C 01 gives 0x2C + 0x100 = 300. n is at most 8, the width of
    // the result.
    std::uint64_t little_endian(int n) {
        const unsigned char* p = take(n);
        std::uint64_t value = 0;
        for (int i = 0; i < n; ++i)
            value |= std::uint64_t(p[i]) << (8 * i);
        return value;
    }

    void push(ValueId id) { stack_.push_back(id); }
    // Refusing a mark here keeps marks_ true: a mark leaves the stack only in SETITEMS and
    // APPENDS, which drop it from both. The opcode's name serves only the message.
    ValueId pop_value(const char* opcode) {
        if (stack_.empty())
            fail(QCoreApplication::translate("ValueStream", "%1 : pile vide")
                     .arg(QLatin1String(opcode)));
        if (stack_.back() == mark)
            fail(QCoreApplication::translate("ValueStream",
                                             "%1 : une marque à la place d'une valeur")
                     .arg(QLatin1String(opcode)));
        const ValueId id = stack_.back();
        stack_.pop_back();
        return id;
    }
    ValueId top_value(const char* opcode) const {
        if (stack_.empty() || stack_.back() == mark)
            fail(QCoreApplication::translate("ValueStream",
                                             "%1 : aucune valeur au sommet de la pile")
                     .arg(QLatin1String(opcode)));
        return stack_.back();
    }
    // The values above the topmost mark start at the returned stack index.
    std::size_t topmost_mark(const char* opcode) const {
        if (marks_.empty())
            fail(QCoreApplication::translate("ValueStream", "%1 : aucune marque")
                     .arg(QLatin1String(opcode)));
        return marks_.back();
    }
    ValueId container_below(std::size_t index, ValueKind kind, const char* opcode) const {
        // index is the place of a mark, and the container to fill lies just under it; a mark at
        // the bottom of the stack has nothing under it.
        if (index == 0 || stack_[index - 1] == mark || tree_.kind(stack_[index - 1]) != kind)
            fail((kind == ValueKind::list
                      ? QCoreApplication::translate("ValueStream", "%1 : pas de liste")
                      : QCoreApplication::translate("ValueStream", "%1 : pas de dictionnaire"))
                     .arg(QLatin1String(opcode)));
        return stack_[index - 1];
    }

    void set_entry(ValueId dictionary, ValueId key, ValueId value) {
        const ValueKind kind = tree_.kind(key);
        if (kind == ValueKind::list || kind == ValueKind::dictionary)
            fail(QCoreApplication::translate(
                "ValueStream", "une clé de dictionnaire est une liste ou un dictionnaire"));
        tree_.set_item(dictionary, key, value);
    }

    // The number MEMOIZE gives its value. It counts the entries filled, so storing again at a used
    // index does not raise it.
    std::size_t memo_size() const { return memo_.size() + sparse_memo_.size(); }
    void memo_put(std::uint64_t index, ValueId value) {
        // Indices mostly follow one another and go into the vector. Stored in the order 0, 2, 1,
        // index 2 waits in the map until 1 arrives, and then moves over. After each call the map
        // holds only indices beyond the vector's size.
        if (index < memo_.size()) {
            memo_[index] = value;
        } else if (index == memo_.size() && !sparse_memo_.count(index)) {
            memo_.push_back(value);
            // Indices stored out of order earlier may now continue the dense run.
            for (auto it = sparse_memo_.find(memo_.size()); it != sparse_memo_.end();
                 it = sparse_memo_.find(memo_.size())) {
                memo_.push_back(it->second);
                sparse_memo_.erase(it);
            }
        } else {
            // An index can be any four-byte number, so a few bytes of stream could name one in the
            // billions; the map costs one entry where a vector would need room for all those
            // below.
            sparse_memo_[index] = value;
        }
    }
    ValueId memo_get(std::uint64_t index) const {
        if (index < memo_.size())
            return memo_[index];
        const auto found = sparse_memo_.find(index);
        if (found == sparse_memo_.end())
            fail(QCoreApplication::translate("ValueStream", "référence au mémo %1 absente")
                     .arg(qulonglong(index)));
        return found->second;
    }

    void read_string(std::uint64_t length) {
        // take() has already moved pos_ past the text, hence the subtraction that gives its start
        // in the message.
        const unsigned char* bytes = take(length);
        if (!utf8_ok(bytes, length))
            fail(QCoreApplication::translate("ValueStream", "texte UTF-8 invalide à l'octet %1")
                     .arg(qulonglong(pos_ - length)));
        push(tree_.add_string(
            std::string_view(reinterpret_cast<const char*>(bytes), std::size_t(length))));
    }

    void execute(std::uint8_t code, std::size_t at) {
        switch (code) {
        case op::FRAME: {
            // The length is only checked against the data left. The frame's contents are then read
            // as ordinary opcodes by the loop in run().
            const std::uint64_t length = little_endian(8);
            if (length > left())
                fail(QCoreApplication::translate("ValueStream", "cadre plus long que les données"));
            break;
        }
        case op::EMPTY_DICT:
            push(tree_.add_dictionary());
            break;
        case op::EMPTY_LIST:
            push(tree_.add_list());
            break;
        case op::MARK:
            // Taken before the push, so that it is the mark's own index in the stack.
            marks_.push_back(stack_.size());
            push(mark);
            break;
        case op::SETITEM: {
            // The value was pushed last, so it comes off before its key; the dictionary stays on
            // the stack.
            const ValueId value = pop_value("SETITEM");
            const ValueId key = pop_value("SETITEM");
            if (stack_.empty() || stack_.back() == mark ||
                tree_.kind(stack_.back()) != ValueKind::dictionary)
                fail(QCoreApplication::translate("ValueStream", "%1 : pas de dictionnaire")
                         .arg(QLatin1String("SETITEM")));
            set_entry(stack_.back(), key, value);
            break;
        }
        case op::SETITEMS: {
            const std::size_t m = topmost_mark("SETITEMS");
            // With a dictionary at 0, its mark at 1 and two pairs at 2 to 5, m is 1 and 6 - 1 - 1
            // = 4 values lie above the mark. No other mark can be among them, m being the topmost.
            if ((stack_.size() - m - 1) % 2 != 0)
                fail(QCoreApplication::translate("ValueStream", "%1 : nombre impair de valeurs")
                         .arg(QLatin1String("SETITEMS")));
            const ValueId dictionary = container_below(m, ValueKind::dictionary, "SETITEMS");
            for (std::size_t i = m + 1; i < stack_.size(); i += 2)
                set_entry(dictionary, stack_[i], stack_[i + 1]);
            // Drops the mark and all above it, leaving the dictionary on top for the next opcode.
            stack_.resize(m);
            marks_.pop_back();
            break;
        }
        case op::APPEND: {
            const ValueId value = pop_value("APPEND");
            if (stack_.empty() || stack_.back() == mark ||
                tree_.kind(stack_.back()) != ValueKind::list)
                fail(QCoreApplication::translate("ValueStream", "%1 : pas de liste")
                         .arg(QLatin1String("APPEND")));
            tree_.append(stack_.back(), value);
            break;
        }
        case op::APPENDS: {
            const std::size_t m = topmost_mark("APPENDS");
            const ValueId list = container_below(m, ValueKind::list, "APPENDS");
            // In stack order, which is the order of the list. Nothing above the mark is allowed
            // and adds nothing.
            for (std::size_t i = m + 1; i < stack_.size(); ++i)
                tree_.append(list, stack_[i]);
            stack_.resize(m);
            marks_.pop_back();
            break;
        }
        case op::SHORT_BINUNICODE:
            read_string(byte());
            break;
        case op::BINUNICODE:
            read_string(little_endian(4));
            break;
        case op::BININT1:
            push(tree_.add_integer(byte()));
            break;
        case op::BININT2:
            // Two bytes are unsigned: FF FF is 65535.
            push(tree_.add_integer(std::int64_t(little_endian(2))));
            break;
        case op::BININT:
            // Four bytes are signed, so the cast through 32 bits matters: FE FF FF FF is -2, not
            // 4294967294.
            push(tree_.add_integer(std::int32_t(std::uint32_t(little_endian(4)))));
            break;
        case op::LONG1: {
            const std::uint8_t n = byte();
            // Two's complement bytes, lowest first. The length has one byte, which is where the
            // limit of 255 bytes for an integer comes from.
            const unsigned char* bytes = take(n);
            push(
                tree_.add_integer_bytes(std::string_view(reinterpret_cast<const char*>(bytes), n)));
            break;
        }
        case op::MEMOIZE:
            // The value stays on the stack; the memo only notes its id under the next number.
            memo_put(memo_size(), top_value("MEMOIZE"));
            break;
        case op::BINPUT: {
            const std::uint8_t index = byte();
            memo_put(index, top_value("BINPUT"));
            break;
        }
        case op::LONG_BINPUT: {
            const std::uint64_t index = little_endian(4);
            memo_put(index, top_value("LONG_BINPUT"));
            break;
        }
        case op::BINGET:
            // Pushes the same id again, not a copy. This is how values come to be shared, and how
            // a list fetched while still on the stack can be appended to itself.
            push(memo_get(byte()));
            break;
        case op::LONG_BINGET:
            push(memo_get(little_endian(4)));
            break;
        case op::PROTO:
            fail(QCoreApplication::translate("ValueStream",
                                             "PROTO ailleurs qu'en tête, à l'octet %1")
                     .arg(qulonglong(at)));
        default:
            fail(QCoreApplication::translate("ValueStream", "opcode inconnu %1 à l'octet %2")
                     .arg(QString::fromStdString(hex(code)))
                     .arg(qulonglong(at)));
        }
    }

    // The result's nesting, along the longest chain of containers; a value
    // that contains itself through the memo is not followed round again.
    void check_depth() const {
        const ValueKind root_kind = tree_.kind(tree_.root);
        if (root_kind != ValueKind::list && root_kind != ValueKind::dictionary)
            return;
        // A container's depth is 0 until it is met, on_path while it is open, then its final
        // depth. That depth is at most max_value_depth, so it cannot be mistaken for on_path.
        // Keeping it means that a container shared many times is walked once.
        constexpr std::uint16_t on_path = 0xFFFF;
        std::vector<std::uint16_t> list_depth(tree_.list_count(), 0);
        std::vector<std::uint16_t> dictionary_depth(tree_.dictionary_count(), 0);
        auto depth_of = [&](ValueId id) -> std::uint16_t& {
            return tree_.kind(id) == ValueKind::list ? list_depth[tree_.container_index(id)]
                                                     : dictionary_depth[tree_.container_index(id)];
        };
        auto child_count = [&](ValueId id) {
            return tree_.kind(id) == ValueKind::list ? tree_.items(id).size()
                                                     : tree_.entries(id).size();
        };
        struct Step {
            ValueId id;
            std::size_t next;
            std::uint16_t deepest_child;
        };
        std::vector<Step> path;
        path.push_back({tree_.root, 0, 0});
        depth_of(tree_.root) = on_path;
        while (!path.empty()) {
            Step& step = path.back();
            if (step.next < child_count(step.id)) {
                const std::size_t i = step.next++;
                // Only an entry's value is followed: set_entry lets no container be a key.
                const ValueId child = tree_.kind(step.id) == ValueKind::list
                                          ? tree_.items(step.id)[i]
                                          : tree_.entries(step.id)[i].second;
                const ValueKind kind = tree_.kind(child);
                if (kind != ValueKind::list && kind != ValueKind::dictionary)
                    continue;
                std::uint16_t& depth = depth_of(child);
                // Met for the first time: open it, unless max_value_depth containers are open
                // already. The push may move path's storage, so step is not used after it.
                if (depth == 0) {
                    if (path.size() >= std::size_t(max_value_depth))
                        fail(QCoreApplication::translate("ValueStream",
                                                         "valeurs imbriquées trop profondément"));
                    depth = on_path;
                    path.push_back({child, 0, 0});
                } else if (depth != on_path) {
                    // Already measured, so its depth is taken over without a second walk. A
                    // container that is still open is a cycle and adds nothing.
                    step.deepest_child = std::max(step.deepest_child, depth);
                }
                continue;
            }
            // A container without containers inside has depth 1, so [[], [[]]] has depth 3.
            const int depth = step.deepest_child + 1;
            // Needed besides the test on path: a shared container of depth 600, measured near the
            // root and met again under 500 open ones, is not opened again, yet makes a chain of
            // 1100.
            if (depth > max_value_depth)
                fail(QCoreApplication::translate("ValueStream",
                                                 "valeurs imbriquées trop profondément"));
            depth_of(step.id) = std::uint16_t(depth);
            path.pop_back();
            if (!path.empty())
                path.back().deepest_child =
                    std::max(path.back().deepest_child, std::uint16_t(depth));
        }
    }

    std::string_view data_;
    std::size_t pos_ = 0;
    ValueTree tree_;
    std::vector<ValueId> stack_;
    // Where the marks lie in stack_, lowest first, so that the topmost is found without a search.
    std::vector<std::size_t> marks_;
    // The memo's entries from 0 upwards with no gap; sparse_memo_ holds those stored further on.
    std::vector<ValueId> memo_;
    std::unordered_map<std::uint64_t, ValueId> sparse_memo_;
};
} // namespace

// The same test as for texts in the stream, so that the JSON reader accepts no string that the
// stream reader would refuse.
bool is_valid_utf8(std::string_view bytes) {
    return utf8_ok(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

ValueTree decode_value_stream(std::string_view bytes) {
    // An opcode takes at least one byte and makes at most one value, so below this size the number
    // of values stays under the number reserved for mark.
    if (bytes.size() >= std::numeric_limits<std::uint32_t>::max())
        throw ValueStreamError(
            QCoreApplication::translate("ValueStream", "données trop volumineuses").toStdString());
    return Reader(bytes).run();
}

/*
 * Turns a value tree into JSON text and JSON text back into a value tree. Writing walks the tree
 * with its own stack of open containers and appends to one string; reading is a recursive descent
 * that moves a single position through the text and adds the values to a new tree as it meets
 * them. Both refuse more than max_value_depth nested containers, and both report trouble by
 * throwing ValueJsonError, so a caller gets a whole result or none. Integer keys leave as quoted
 * digits and therefore come back as string keys.
 */
#include "documents/value_stream/value_json.h"

#include <cstdint>
#include <vector>

#include <QCoreApplication>

#include "documents/value_stream/utf8.h"
#include "documents/value_stream/value_stream.h"
#include "notation/json_string.h"

namespace {
// Shared values are written out in full at each place, so a small file could
// ask for an enormous text; past this many values the answer is no.
constexpr std::size_t max_written_values = 20'000'000;
// The largest magnitude 255 bytes can hold, 2^2039, has 614 digits, so this bound turns away no
// number that the format can hold. It keeps the conversion in number() short, whose work grows
// with the square of the digits; the exact limit is checked there, on the bytes.
constexpr std::size_t max_integer_digits = 700;

class JsonWriter {
public:
    explicit JsonWriter(const ValueTree& tree)
        : tree_(tree), list_on_path_(tree.list_count(), false),
          dictionary_on_path_(tree.dictionary_count(), false) {}

    std::string run() {
        // An explicit stack: the depth of the tree never reaches the C++ stack.
        struct Step {
            // An open container and the index of its next child to write; its opening bracket is
            // already in the text.
            ValueId id;
            std::size_t next;
        };
        std::vector<Step> path;
        write_scalar_or_open(tree_.root, path);
        while (!path.empty()) {
            // This reference dies when write_scalar_or_open pushes onto path, so everything needed
            // from step is read, and next advanced, before that call.
            Step& step = path.back();
            const bool is_list = tree_.kind(step.id) == ValueKind::list;
            const std::size_t count =
                is_list ? tree_.items(step.id).size() : tree_.entries(step.id).size();
            // No child is left: close the bracket and clear the flag, so that the same container
            // may be written again at another place. An empty container comes here at once and
            // gives [] or {}.
            if (step.next == count) {
                out_.push_back(is_list ? ']' : '}');
                on_path(step.id) = false;
                path.pop_back();
                continue;
            }
            if (step.next > 0)
                out_ += ", ";
            const std::size_t i = step.next++;
            if (is_list) {
                write_scalar_or_open(tree_.items(step.id)[i], path);
            } else {
                const auto [key, value] = tree_.entries(step.id)[i];
                if (tree_.kind(key) == ValueKind::string)
                    append_json_string(out_, tree_.string(key));
                else
                    out_ += '"' + tree_.integer_decimal(key) + '"';
                out_ += ": ";
                write_scalar_or_open(value, path);
            }
        }
        return std::move(out_);
    }

private:
    // The flag telling whether a container is open now. Lists and dictionaries are numbered apart,
    // hence the two vectors; a scalar has no flag and must not be asked about.
    std::vector<bool>::reference on_path(ValueId id) {
        return tree_.kind(id) == ValueKind::list ? list_on_path_[tree_.container_index(id)]
                                                 : dictionary_on_path_[tree_.container_index(id)];
    }

    // Writes a scalar whole, but of a container only the opening bracket, leaving its children to
    // the loop in run(). It is a template because Step is local to run() and cannot be named here.
    template <typename Path> void write_scalar_or_open(ValueId id, Path& path) {
        if (++written_ > max_written_values)
            throw ValueJsonError(
                QCoreApplication::translate("ValueJson", "valeur trop volumineuse une fois dépliée")
                    .toStdString());
        switch (tree_.kind(id)) {
        case ValueKind::integer:
            out_ += tree_.integer_decimal(id);
            return;
        case ValueKind::string:
            append_json_string(out_, tree_.string(id));
            return;
        case ValueKind::list:
        case ValueKind::dictionary:
            break;
        }
        // Only a container still open above this place is a cycle. A list that holds itself is
        // refused, whereas [a, a] with one shared a passes, a being closed before its second turn.
        if (on_path(id))
            throw ValueJsonError(
                QCoreApplication::translate("ValueJson", "une valeur se contient elle-même")
                    .toStdString());
        if (path.size() >= std::size_t(max_value_depth))
            throw ValueJsonError(
                QCoreApplication::translate("ValueJson", "valeurs imbriquées trop profondément")
                    .toStdString());
        on_path(id) = true;
        out_.push_back(tree_.kind(id) == ValueKind::list ? '[' : '{');
        path.push_back({id, 0});
    }

    const ValueTree& tree_;
    std::vector<bool> list_on_path_;
    std::vector<bool> dictionary_on_path_;
    std::size_t written_ = 0;
    std::string out_;
};

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    ValueTree run() {
        tree_.root = value(0);
        skip_space();
        if (pos_ != text_.size())
            fail(QCoreApplication::translate("ValueJson", "texte en trop après la valeur"));
        return std::move(tree_);
    }

private:
    [[noreturn]] void fail(const QString& why) const {
        // The offset counts bytes from 0, not characters. The reason goes in last, so that a %
        // inside it is not taken for a place to fill.
        throw ValueJsonError(QCoreApplication::translate("ValueJson", "JSON, octet %1 : %2")
                                 .arg(qulonglong(pos_))
                                 .arg(why)
                                 .toStdString());
    }
    void skip_space() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    // Skips white space first, so that callers need not. When it returns, pos_ is inside the text,
    // on the character returned.
    char peek() {
        skip_space();
        if (pos_ >= text_.size())
            fail(QCoreApplication::translate("ValueJson", "fin inattendue"));
        return text_[pos_];
    }
    void expect(char c) {
        if (peek() != c)
            fail(QCoreApplication::translate("ValueJson", "« %1 » attendu").arg(QLatin1Char(c)));
        ++pos_;
    }

    ValueId value(int depth) {
        const char c = peek();
        if (c == '{' || c == '[') {
            // Objects and arrays recurse on the C++ stack, so the depth is checked before going
            // down: with 1000 containers open, one more is refused.
            if (depth >= max_value_depth)
                fail(QCoreApplication::translate("ValueJson",
                                                 "valeurs imbriquées trop profondément"));
            return c == '{' ? object(depth + 1) : array(depth + 1);
        }
        if (c == '"')
            return tree_.add_string(string());
        if (c == '-' || (c >= '0' && c <= '9'))
            return number();
        fail(QCoreApplication::translate(
            "ValueJson", "seuls les objets, tableaux, textes et entiers sont pris en charge"));
    }

    // depth already counts this object and is handed on unchanged to its values. After a comma the
    // loop asks for another key, so {"a":1,} is refused.
    ValueId object(int depth) {
        ++pos_;
        const ValueId dictionary = tree_.add_dictionary();
        if (peek() == '}') {
            ++pos_;
            return dictionary;
        }
        for (;;) {
            if (peek() != '"')
                fail(QCoreApplication::translate("ValueJson", "clé attendue"));
            const ValueId key = tree_.add_string(string());
            expect(':');
            // The value is read whole, with all it contains, before it is set. The dictionary is
            // held by its id meanwhile, as the tree grows.
            tree_.set_item(dictionary, key, value(depth));
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            expect('}');
            return dictionary;
        }
    }

    ValueId array(int depth) {
        ++pos_;
        const ValueId list = tree_.add_list();
        if (peek() == ']') {
            ++pos_;
            return list;
        }
        for (;;) {
            tree_.append(list, value(depth));
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            expect(']');
            return list;
        }
    }

    std::uint32_t hex4() {
        // pos_ is at most the size here, so the subtraction does not wrap.
        if (text_.size() - pos_ < 4)
            fail(QCoreApplication::translate("ValueJson", "échappement \\u incomplet"));
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_++];
            // Each digit moves the earlier ones up by four bits: 00E9 gives 0xE9.
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= c - '0';
            else if (c >= 'a' && c <= 'f')
                value |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                value |= c - 'A' + 10;
            else
                fail(QCoreApplication::translate("ValueJson", "échappement \\u invalide"));
        }
        return value;
    }

    // Undoes the escapes and gives UTF-8. pos_ must be on the opening quote, which the callers
    // have seen with peek(), and ends past the closing one. Bytes from 0x80 up are copied as they
    // stand and judged together at the end.
    std::string string() {
        ++pos_; // the opening quote
        std::string out;
        for (;;) {
            if (pos_ >= text_.size())
                fail(QCoreApplication::translate("ValueJson", "texte non terminé"));
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"') {
                ++pos_;
                break;
            }
            if (c < 0x20)
                fail(QCoreApplication::translate("ValueJson",
                                                 "caractère de contrôle dans un texte"));
            if (c != '\\') {
                out.push_back(char(c));
                ++pos_;
                continue;
            }
            if (++pos_ >= text_.size())
                fail(QCoreApplication::translate("ValueJson", "texte non terminé"));
            const char e = text_[pos_++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out.push_back(e);
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'u': {
                std::uint32_t code = hex4();
                if (code >= 0xDC00 && code <= 0xDFFF)
                    fail(QCoreApplication::translate("ValueJson", "demi-caractère UTF-16 isolé"));
                // A high half must be followed at once by an escaped low half, since alone it has
                // no UTF-8 form.
                if (code >= 0xD800 && code <= 0xDBFF) {
                    if (text_.substr(pos_, 2) != "\\u")
                        fail(QCoreApplication::translate("ValueJson",
                                                         "demi-caractère UTF-16 isolé"));
                    pos_ += 2;
                    const std::uint32_t low = hex4();
                    if (low < 0xDC00 || low > 0xDFFF)
                        fail(QCoreApplication::translate("ValueJson",
                                                         "demi-caractère UTF-16 isolé"));
                    // D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                append_utf8(out, code);
                break;
            }
            default:
                fail(QCoreApplication::translate("ValueJson", "échappement inconnu"));
            }
        }
        // The stream holds UTF-8 only; the text itself must be UTF-8 too.
        if (!is_valid_utf8(out))
            fail(QCoreApplication::translate("ValueJson", "texte UTF-8 invalide"));
        return out;
    }

    ValueId number() {
        const std::size_t start = pos_;
        const bool negative = text_[pos_] == '-';
        if (negative)
            ++pos_;
        const std::size_t first_digit = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
            ++pos_;
        const std::string_view digits = text_.substr(first_digit, pos_ - first_digit);
        // A lone minus has no digits, and 007 has leading zeros, which JSON forbids; 0 itself
        // passes.
        if (digits.empty() || (digits.size() > 1 && digits[0] == '0'))
            fail(QCoreApplication::translate("ValueJson", "nombre invalide"));
        if (pos_ < text_.size() && (text_[pos_] == '.' || text_[pos_] == 'e' || text_[pos_] == 'E'))
            fail(QCoreApplication::translate(
                     "ValueJson", "les nombres à virgule ne sont pas pris en charge : %1")
                     .arg(QString::fromUtf8(text_.data() + start, int(pos_ - start + 1))));
        if (digits.size() > max_integer_digits)
            fail(QCoreApplication::translate("ValueJson", "entier trop grand"));
        // Magnitude in little-endian bytes, then two's complement.
        std::vector<unsigned> magnitude;
        // Multiplies the number so far by ten and adds the digit: 300 goes through 3 and 30 to
        // 0x12C, kept as the bytes 2C 01. Zero leaves no byte at all.
        for (const char d : digits) {
            unsigned carry = unsigned(d - '0');
            for (unsigned& byte : magnitude) {
                const unsigned v = byte * 10 + carry;
                byte = v & 0xFF;
                carry = v >> 8;
            }
            while (carry) {
                magnitude.push_back(carry & 0xFF);
                carry >>= 8;
            }
        }
        std::string bytes(magnitude.begin(), magnitude.end());
        // The sign byte: without it 200, the single byte C8, would read as -56.
        bytes.push_back('\0');
        if (negative) {
            unsigned carry = 1;
            // Invert and add one: 300 is 2C 01 00 and -300 becomes D4 FE FF. -0 comes out as 0,
            // the carry running off the end.
            for (char& b : bytes) {
                const unsigned v = (~static_cast<unsigned char>(b) & 0xFF) + carry;
                b = char(v & 0xFF);
                carry = v >> 8;
            }
        }
        // The length is measured as the tree holds the integer, because the format gives that
        // length a single byte.
        const ValueId id = tree_.add_integer_bytes(bytes);
        if (tree_.integer_bytes(id).size() > 255)
            fail(QCoreApplication::translate("ValueJson", "entier trop grand pour le format"));
        return id;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    ValueTree tree_;
};
} // namespace

std::string value_to_json(const ValueTree& tree) {
    return JsonWriter(tree).run();
}

ValueTree value_from_json(std::string_view text) {
    return JsonReader(text).run();
}

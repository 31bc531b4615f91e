/*
 * Turns inline markup into tokens once, then breaks them into lines for whatever width wrap() is
 * given. wrap() must run before draw(), split() and line_texts(), which read the lines it left
 * behind. Lines remember the token they start at, so split() can cut the token list there and hand
 * back two paragraphs that are wrapped again on their own. Bold is measured and drawn run by run
 * with the style's second font.
 */
#include "documents/pdf/pdf_paragraph.h"

#include <algorithm>

#include "documents/pdf/pdf_canvas.h"

namespace {
constexpr double fuzz = 1e-6;
const QChar nbsp(0x00A0);

struct Entity {
    const char* name;
    QChar value;
};
const Entity entities[] = {{"&nbsp;", nbsp}, {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};

// Splits the markup into words, spaces and breaks. Runs of white space fold
// into one space; a non-breaking space belongs to its word.
QVector<PdfParagraph::Token> tokenise(const QString& markup) {
    QVector<PdfParagraph::Token> tokens;
    int bold = 0;
    // Extends the last word while the boldness is unchanged. A plain "a" followed by a bold "b"
    // gives two Word tokens with no Space between them, which wrap() keeps on one line.
    auto add_char = [&](QChar ch) {
        const bool is_bold = bold > 0;
        // QChar::isSpace() is true for the non-breaking space too, so it has to be excluded here
        // or lines could break at it.
        if (ch.isSpace() && ch != nbsp) {
            if (tokens.isEmpty() || tokens.back().kind != PdfParagraph::Token::Space)
                tokens.push_back({PdfParagraph::Token::Space, " ", is_bold});
            return;
        }
        if (!tokens.isEmpty() && tokens.back().kind == PdfParagraph::Token::Word &&
            tokens.back().bold == is_bold)
            tokens.back().text += ch;
        else
            tokens.push_back({PdfParagraph::Token::Word, QString(ch), is_bold});
    };
    for (int i = 0; i < markup.size();) {
        const QStringView rest = QStringView(markup).mid(i);
        if (rest.startsWith(u"<b>")) {
            ++bold;
            i += 3;
        } else if (rest.startsWith(u"</b>")) {
            // Never below zero, so a stray closing tag cannot cancel a later opening one.
            bold = qMax(0, bold - 1);
            i += 4;
        } else if (rest.startsWith(u"<br/>") || rest.startsWith(u"<br />") ||
                   rest.startsWith(u"<br>")) {
            tokens.push_back({PdfParagraph::Token::Break, {}, false});
            i += rest.indexOf(u'>') + 1;
        } else {
            bool matched = false;
            for (const Entity& entity : entities) {
                const QString name = QString::fromLatin1(entity.name);
                if (rest.startsWith(name)) {
                    // The replaced character is not scanned again, so the markup &amp;lt; shows as
                    // &lt; and does not become a less-than sign.
                    add_char(entity.value);
                    i += name.size();
                    matched = true;
                    break;
                }
            }
            if (!matched)
                add_char(markup[i++]);
        }
    }
    return tokens;
}
} // namespace

QString PdfParagraph::escape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        if (ch == '<')
            out += "&lt;";
        else if (ch == '>')
            out += "&gt;";
        else if (ch == '&')
            out += "&amp;";
        else
            out += ch;
    }
    return out;
}

PdfParagraph::PdfParagraph(const QString& markup, const ParagraphStyle& style)
    : PdfParagraph(tokenise(markup), style) {}

PdfParagraph::PdfParagraph(QVector<Token> tokens, const ParagraphStyle& style)
    : tokens_(std::move(tokens)), style_(style) {}

double PdfParagraph::token_width(PdfCanvas& canvas, const Token& token) const {
    return canvas.string_width(token.text, token.bold ? style_.bold_font_name : style_.font_name,
                               style_.font_size);
}

// Measures each run as a whole, not as a sum of its tokens, stores the line and resets it for the
// next. An empty line is stored too, which is how two breaks in a row leave a blank line.
void PdfParagraph::finish_line(PdfCanvas& canvas, Line& line) {
    line.width = 0;
    for (Run& run : line.runs) {
        run.width = canvas.string_width(
            run.text, run.bold ? style_.bold_font_name : style_.font_name, style_.font_size);
        line.width += run.width;
    }
    lines_.push_back(line);
    line = Line{};
}

double PdfParagraph::wrap(PdfCanvas& canvas, double available_width) {
    available_width_ = available_width;
    lines_.clear();
    // White space alone prints nothing and takes no room.
    if (std::all_of(tokens_.begin(), tokens_.end(),
                    [](const Token& token) { return token.kind == Token::Space; }))
        return 0;

    Line line;
    double line_width = 0;
    bool line_has_word = false;
    // The last space is held back until a word follows on the same line, so spaces at the start or
    // end of a line are neither measured nor drawn. It points into tokens_, which stays unchanged
    // during the loop.
    const Token* pending_space = nullptr;
    auto append = [&line](const Token& token) {
        if (!line.runs.isEmpty() && line.runs.back().bold == token.bold)
            line.runs.back().text += token.text;
        else
            line.runs.push_back({token.text, token.bold});
    };
    for (int i = 0; i < tokens_.size(); ++i) {
        const Token& token = tokens_[i];
        switch (token.kind) {
        case Token::Break:
            finish_line(canvas, line);
            line.first_token = i + 1;
            line_width = 0;
            line_has_word = false;
            pending_space = nullptr;
            break;
        case Token::Space:
            if (line_has_word)
                pending_space = &token;
            break;
        case Token::Word: {
            // A word may change between bold and plain; its pieces stay together.
            int end = i;
            double word = 0;
            while (end < tokens_.size() && tokens_[end].kind == Token::Word)
                word += token_width(canvas, tokens_[end++]);
            const double space = pending_space ? token_width(canvas, *pending_space) : 0;
            // With 80 used, a space of 3 and a word of 20, the total of 103 exceeds a width of 100
            // and the word starts a new line. A word wider than the whole width stays on its line
            // and runs over, because a line without a word is never ended here.
            if (line_has_word && pending_space &&
                line_width + space + word > available_width + fuzz) {
                finish_line(canvas, line);
                line.first_token = i;
                line_width = 0;
                pending_space = nullptr;
            }
            if (pending_space) {
                append(*pending_space);
                line_width += space;
                pending_space = nullptr;
            }
            for (; i < end; ++i)
                append(tokens_[i]);
            // The inner loop stopped at end, and the outer loop's own step would skip that token.
            --i;
            line_width += word;
            line_has_word = true;
            break;
        }
        }
    }
    finish_line(canvas, line);
    return lines_.size() * style_.leading;
}

void PdfParagraph::draw(PdfCanvas& canvas, double x, double top) {
    canvas.save_state();
    for (int i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        double left = x;
        if (style_.alignment & Qt::AlignRight)
            left = x + available_width_ - line.width;
        else if (style_.alignment & Qt::AlignHCenter)
            left = x + (available_width_ - line.width) / 2;
        // The first baseline lies one font size below the top: size 18 and leading 22 put the
        // baselines at 18, 40 and 62.
        const double baseline = top + style_.font_size + i * style_.leading;
        for (const Run& run : line.runs) {
            canvas.set_font(run.bold ? style_.bold_font_name : style_.font_name, style_.font_size);
            canvas.draw_string(left, baseline, run.text);
            left += run.width;
        }
    }
    canvas.restore_state();
}

FlowableList PdfParagraph::split(PdfCanvas&, double, double available_height) {
    // A height of 30 with a leading of 12 gives room for 2 lines. No split is offered when not
    // even one line fits or when they all do.
    const int fitting = int((available_height + fuzz) / style_.leading);
    if (fitting <= 0 || fitting >= lines_.size())
        return {};
    const int cut = lines_[fitting].first_token;
    QVector<Token> first = tokens_.mid(0, cut);
    // The break that ends the last fitting line would open an empty one.
    if (!first.isEmpty() && first.back().kind == Token::Break)
        first.pop_back();
    // The two parts meet at the page break, so the space after the first and before the second is
    // removed; the outer spaces remain.
    ParagraphStyle first_style = style_;
    first_style.space_after = 0;
    ParagraphStyle rest_style = style_;
    rest_style.space_before = 0;
    FlowableList parts;
    parts.push_back(std::unique_ptr<Flowable>(new PdfParagraph(first, first_style)));
    parts.push_back(std::unique_ptr<Flowable>(new PdfParagraph(tokens_.mid(cut), rest_style)));
    return parts;
}

QStringList PdfParagraph::line_texts() const {
    QStringList texts;
    for (const Line& line : lines_) {
        QString text;
        for (const Run& run : line.runs)
            text += run.text;
        texts << text;
    }
    return texts;
}

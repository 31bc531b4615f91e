/*
 * Checks that json_string quotes and escapes text so that Qt's own JSON reader gives back the same
 * text. Each table row goes through both overloads, QString and std::string, and then through the
 * reader. Lone surrogates have a separate test.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "notation/json_string.h"

namespace {
struct Quoting {
    QString text;
    QString form;
};

class JsonString : public ::testing::TestWithParam<Quoting> {};
} // namespace

TEST_P(JsonString, GivesTheFormAJsonReaderTakesBack) {
    const Quoting& q = GetParam();
    EXPECT_EQ(json_string(q.text), q.form);
    EXPECT_EQ(QString::fromStdString(json_string(q.text.toStdString())), q.form);
    QJsonParseError error;
    // The form is wrapped in an array because QJsonDocument::fromJson expects an array or object
    // at the top level.
    const QJsonDocument read = QJsonDocument::fromJson(("[" + q.form + "]").toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << q.form.toStdString();
    EXPECT_EQ(read.array().at(0).toString(), q.text);
}

// Control characters and delete become escapes, while accented letters stay as they are. The null
// is appended as a QChar because it would end a string literal.
INSTANTIATE_TEST_SUITE_P(Texts, JsonString,
                         ::testing::Values(Quoting{"d.r,m", R"("d.r,m")"}, Quoting{"", R"("")"},
                                           Quoting{"Ténor ♪", "\"Ténor ♪\""},
                                           Quoting{"say \"do\" \\ re", R"("say \"do\" \\ re")"},
                                           Quoting{"a\nb\rc\td", R"("a\nb\rc\td")"},
                                           Quoting{QString("bell\x07 esc\x1b nul") + QChar(0) + "!",
                                                   R"("bell\u0007 esc\u001b nul\u0000!")"},
                                           Quoting{"del\x7f", R"("del\u007f")"}));

// Only the QString overload is tested, as valid UTF-8 has no lone surrogate. The pair d834 dd1e is
// one character, U+1D11E, and stays unescaped.
TEST(JsonStringOfUtf16, KeepsALoneSurrogateAsAnEscape) {
    const QString lone = QString("x") + QChar(0xd834) + "y";
    EXPECT_EQ(json_string(lone), R"("x\ud834y")");
    const QString pair = QString("x") + QChar(0xd834) + QChar(0xdd1e);
    EXPECT_EQ(json_string(pair), "\"x\xf0\x9d\x84\x9e\"");
}

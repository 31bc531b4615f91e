#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// What is left of a text once every part that came through the
// pseudo-catalogue («...», nested when a translated text fills the argument
// of another) and every given piece of content are taken out.
inline QString outside_catalogue(QString text, const QStringList& content = {}) {
    for (const QString& piece : content)
        if (!piece.isEmpty())
            text.replace(piece, " ");
    static const QRegularExpression innermost("«[^«»]*»");
    for (int before = -1; before != text.size();) {
        before = text.size();
        text.replace(innermost, " ");
    }
    return text;
}

// The words of a text: runs of two letters or more. A key name ("C#"), a
// number or a time signature is not a word.
inline QStringList words_of(const QString& text) {
    static const QRegularExpression word("\\p{L}{2,}");
    QStringList found;
    auto it = word.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured();
    return found;
}

// The words of a text that did not come through the catalogue.
inline QStringList untranslated_words(const QString& text, const QStringList& content = {}) {
    return words_of(outside_catalogue(text, content));
}

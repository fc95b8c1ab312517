#include "orders/xml_text_check.h"

#include <QXmlStreamWriter>

#include "platform/xml_text.h"

namespace orva::orders {

namespace {

// The code point at i and its length in UTF-16 units; a lone surrogate is
// returned as itself (never an XML character).
char32_t codePointAt(const QString& text, qsizetype i, qsizetype& units) {
    const char16_t u = text.at(i).unicode();
    units = 1;
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
        units = 2;
        return QChar::surrogateToUcs4(u, text.at(i + 1).unicode());
    }
    return u;
}

}  // namespace

qsizetype firstNonXmlChar(const QString& text) {
    qsizetype units = 1;
    for (qsizetype i = 0; i < text.size(); i += units)
        if (!platform::isXmlChar(codePointAt(text, i, units))) return i;
    return -1;
}

QString nonXmlTextMessage(const QString& what, const QString& text) {
    const qsizetype first = firstNonXmlChar(text);
    if (first < 0) return {};
    qsizetype units = 1;
    const char32_t bad = codePointAt(text, first, units);
    QString shown;
    for (qsizetype i = 0; i < text.size(); i += units) {
        const char32_t c = codePointAt(text, i, units);
        shown += platform::isXmlChar(c) ? text.mid(i, units) : QStringLiteral("?");
    }
    return QStringLiteral("%1 enthält das Zeichen U+%2, das nicht gespeichert oder gesendet werden kann: \"%3\"")
        .arg(what, QStringLiteral("%1").arg(static_cast<uint>(bad), 4, 16, QLatin1Char('0')).toUpper(), shown);
}

void writeXmlText(QXmlStreamWriter& writer, const QString& text) {
    qsizetype start = 0;
    for (qsizetype cr = text.indexOf(QLatin1Char('\r')); cr >= 0; cr = text.indexOf(QLatin1Char('\r'), start)) {
        if (cr > start) writer.writeCharacters(text.mid(start, cr - start));
        writer.writeEntityReference(QStringLiteral("#13"));
        start = cr + 1;
    }
    if (start < text.size() || text.isEmpty()) writer.writeCharacters(text.mid(start));
}

}  // namespace orva::orders

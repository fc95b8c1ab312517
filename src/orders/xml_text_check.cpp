#include "orders/xml_text_check.h"

#include <QXmlStreamWriter>

#include "platform/text_file.h"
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

qsizetype firstNonWindows1252Char(const QString& text) {
    qsizetype units = 1;
    for (qsizetype i = 0; i < text.size(); i += units)
        if (!platform::isWindows1252Char(codePointAt(text, i, units))) return i;
    return -1;
}

QString orderFileTextMessage(const QString& what, const QString& text) {
    QString problem = nonXmlTextMessage(what, text);
    if (!problem.isEmpty()) return problem;
    const qsizetype first = firstNonWindows1252Char(text);
    if (first < 0) return {};
    qsizetype units = 1;
    const char32_t bad = codePointAt(text, first, units);
    return QStringLiteral("%1 enthält das Zeichen \"%2\" (U+%3), das es im Zeichensatz Windows-1252 des Herstellers nicht gibt: \"%4\"")
        .arg(what, text.mid(first, units), QStringLiteral("%1").arg(static_cast<uint>(bad), 4, 16, QLatin1Char('0')).toUpper(), text);
}

std::optional<QByteArray> toWindows1252(const QString& text) {
    if (firstNonWindows1252Char(text) >= 0) return std::nullopt;
    const QByteArray utf8 = text.toUtf8();
    const auto bytes = platform::utf8ToWindows1252Exact(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (!bytes) return std::nullopt;
    return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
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

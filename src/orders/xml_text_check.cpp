/*
 * Checks texts against the XML character rule and the Windows-1252 code page before they are
 * written, and writes element text so that carriage returns survive. codePointAt steps through a
 * QString one code point at a time, pairing surrogates, and every scan and message builder here
 * uses it. The order-file check runs the XML test before the code-page test, so a text failing
 * both gets the XML message.
 */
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
    // A high surrogate forms a pair only with a low one right after it; otherwise units stays 1
    // and the scan moves on by one unit.
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
        units = 2;
        return QChar::surrogateToUcs4(u, text.at(i + 1).unicode());
    }
    return u;
}

}  // namespace

qsizetype firstNonXmlChar(const QString& text) {
    qsizetype units = 1;
    // Steps by each code point's unit count, so the returned index is the start of a code point in
    // UTF-16 units.
    for (qsizetype i = 0; i < text.size(); i += units)
        if (!platform::isXmlChar(codePointAt(text, i, units))) return i;
    return -1;
}

namespace {

std::string codePointText(char32_t c) {
    // Upper-case hex padded to at least four digits: 0x1F gives "001F" and 0x1F600 gives "1F600".
    return QStringLiteral("%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper().toStdString();
}

}  // namespace

localisation::MessageText fieldWhat(const QString& name) {
    return localisation::catalogueTextWith(localisation::tid("_t_txt_TheField"), {name.toStdString()});
}

localisation::MessageText valueWhat(const QString& name) {
    return localisation::catalogueTextWith(localisation::tid("_t_txt_TheValue"), {name.toStdString()});
}

std::optional<localisation::MessageText> nonXmlTextProblem(const localisation::MessageText& what, const QString& text) {
    const qsizetype first = firstNonXmlChar(text);
    if (first < 0) return std::nullopt;
    qsizetype units = 1;
    const char32_t bad = codePointAt(text, first, units);
    QString shown;
    for (qsizetype i = 0; i < text.size(); i += units) {
        const char32_t c = codePointAt(text, i, units);
        shown += platform::isXmlChar(c) ? text.mid(i, units) : QStringLiteral("?");
    }
    return localisation::catalogueText(localisation::tid("_ERR_TextCharacter"),
                                       {what, localisation::value(codePointText(bad)), localisation::value(shown.toStdString())});
}

QString nonXmlTextMessage(const localisation::MessageText& what, const QString& text) {
    const auto problem = nonXmlTextProblem(what, text);
    return problem ? QString::fromStdString(problem->german) : QString();
}

qsizetype firstNonWindows1252Char(const QString& text) {
    qsizetype units = 1;
    for (qsizetype i = 0; i < text.size(); i += units)
        if (!platform::isWindows1252Char(codePointAt(text, i, units))) return i;
    return -1;
}

std::optional<localisation::MessageText> orderFileTextProblem(const localisation::MessageText& what,
                                                              const QString& text) {
    // The XML message takes precedence, and only a text XML accepts is tested against the code
    // page, which lets the whole text appear in that message.
    if (auto problem = nonXmlTextProblem(what, text)) return problem;
    const qsizetype first = firstNonWindows1252Char(text);
    if (first < 0) return std::nullopt;
    qsizetype units = 1;
    const char32_t bad = codePointAt(text, first, units);
    return localisation::catalogueText(localisation::tid("_t_err_NotWindows1252"),
                                       {what, localisation::value(text.mid(first, units).toStdString()),
                                        localisation::value(codePointText(bad)), localisation::value(text.toStdString())});
}

QString orderFileTextMessage(const localisation::MessageText& what, const QString& text) {
    const auto problem = orderFileTextProblem(what, text);
    return problem ? QString::fromStdString(problem->german) : QString();
}

std::optional<QByteArray> toWindows1252(const QString& text) {
    // A refused text gives nullopt before any conversion; the exact conversion from UTF-8 can
    // still refuse.
    if (firstNonWindows1252Char(text) >= 0) return std::nullopt;
    const QByteArray utf8 = text.toUtf8();
    const auto bytes = platform::utf8ToWindows1252Exact(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (!bytes) return std::nullopt;
    return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

void writeXmlText(QXmlStreamWriter& writer, const QString& text) {
    qsizetype start = 0;
    // Each CR splits the text: the run before it goes out as characters and the CR as &#13;, so
    // "a\rb" gives "a", &#13;, "b".
    for (qsizetype cr = text.indexOf(QLatin1Char('\r')); cr >= 0; cr = text.indexOf(QLatin1Char('\r'), start)) {
        if (cr > start) writer.writeCharacters(text.mid(start, cr - start));
        writer.writeEntityReference(QStringLiteral("#13"));
        start = cr + 1;
    }
    // Writes the tail after the last CR, or makes one empty write for an empty text; "\r" alone
    // writes only the reference.
    if (start < text.size() || text.isEmpty()) writer.writeCharacters(text.mid(start));
}

}  // namespace orva::orders

#pragma once
// The XML text rule (platform/xml_text.h) for Qt strings: a QString may also
// hold a lone UTF-16 surrogate, which no XML file can carry either. Writers
// check every text before they write and refuse, naming the field; entry
// dialogs check what a person types and say so at once.

#include <QByteArray>
#include <QString>

#include <optional>

#include "localisation/message_text.h"

class QXmlStreamWriter;

namespace orva::orders {

// Index of the first UTF-16 unit of a character XML cannot hold (a lone
// surrogate counts as one); -1 when the whole text can go into XML.
qsizetype firstNonXmlChar(const QString& text);

// What holds a text, as the messages below name it: "Das Feld <name>",
// "Der Wert <name>"; other holders are catalogue texts of their own.
localisation::MessageText fieldWhat(const QString& name);
localisation::MessageText valueWhat(const QString& name);

// Nothing when `text` can go into XML, else a message naming `what`, the
// character and the text (with "?" in place of what cannot be shown), to be
// shown in the fitter's language.
std::optional<localisation::MessageText> nonXmlTextProblem(const localisation::MessageText& what, const QString& text);
// The same in German, for reports that carry German text only; empty when
// the text can go into XML.
QString nonXmlTextMessage(const localisation::MessageText& what, const QString& text);

// The order file and ERP.TOC go to the maker's service, which reads them in
// Windows-1252. A text for them follows the XML rule above and has every
// character in that code page; what it lacks ("Ł", "€" it has) is refused
// with the field's name, never replaced.
// Index of the first UTF-16 unit of a character outside the code page; -1 when none.
qsizetype firstNonWindows1252Char(const QString& text);
// Nothing when `text` can go into the order file, else a message naming
// `what`, the character and the text; the German form as above.
std::optional<localisation::MessageText> orderFileTextProblem(const localisation::MessageText& what,
                                                              const QString& text);
QString orderFileTextMessage(const localisation::MessageText& what, const QString& text);
// The text in Windows-1252; nullopt when a character is outside the code page.
std::optional<QByteArray> toWindows1252(const QString& text);

// Element text as it was given: QXmlStreamWriter writes a carriage return
// raw, and every XML reader turns it into a line feed; this writes it as a
// character reference so the reader gets the CR back.
void writeXmlText(QXmlStreamWriter& writer, const QString& text);

}  // namespace orva::orders

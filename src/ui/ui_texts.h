#pragma once
// Texts the window's dialogs and pages set in code: the current language
// file's text for the id, else the German text.

#include <QString>

#include "localisation/text_catalogue.h"
#include "localisation/translator.h"

namespace orva::ui {

inline QString uiText(const localisation::Translator* translator, const localisation::TextEntry& entry) {
    if (translator) {
        const std::string t = translator->text(entry);
        if (!t.empty()) return QString::fromStdString(t);
    }
    return QString::fromUtf8(entry.german.data(), static_cast<qsizetype>(entry.german.size()));
}

// A caption that breaks its lines as the messages do ("\n\r").
inline QString captionText(QString text) {
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

}  // namespace orva::ui

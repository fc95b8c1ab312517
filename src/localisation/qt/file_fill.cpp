/*
 * Writes a template language file. It loads the existing file, writes each named window's texts
 * and then every catalogue message, and saves. Keys are set with writeString, so lines not written
 * here are kept. Section and key layout match what FillProps reads, so a filled-in template reads
 * back into the same widgets.
 */
#include "localisation/qt/file_fill.h"

#include <QAbstractButton>
#include <QLabel>
#include <QToolBox>
#include <QWidget>
#include <set>

#include "localisation/qt/widget_texts.h"
#include "platform/ini_file.h"

namespace orva::localisation {

namespace {

class TemplateWriter {
public:
    // The window name is both the section and the key prefix: a button OkBtn of window Main is
    // [Main] "Main.OkBtn.Caption".
    TemplateWriter(platform::IniFile& ini, const QString& window) : ini_(ini), section_(window.toStdString()) {}

    // A line break inside a value would end the INI line, so lines are
    // joined by "*|*" as in the message section.
    void put(const QString& rest, const QString& value) {
        ini_.writeString(section_, section_ + "." + rest.toStdString(), joinLinesForFile(value.toStdString()));
    }

private:
    platform::IniFile& ini_;
    std::string section_;
};

void writeComponent(QWidget* window, QObject* c, TemplateWriter& out) {
    const QString name = c->objectName();
    if (hasCaption(c)) {
        const QString text = caption(c);
        // A caption equal to the object name, "-" or empty carries nothing to translate and is
        // left out.
        if (text != name && text != QLatin1String("-") && !text.isEmpty()) out.put(name + ".Caption", text);
    }
    if (hasHint(c)) {
        if (const QString hint = readProperty(c, "toolTip"); !hint.isEmpty()) out.put(name + ".Hint", hint);
    }
    if (const char* p = textProperty(c)) {
        const QString text = readProperty(c, p);
        if (!text.isEmpty()) out.put(name + ".Text", text);
        // Edits with a "plainText" property also get one key per line. For example, the text
        // "a\nb\nMemo1" in Memo1 writes Lines[0]=a and Lines[1]=b and stops at the name.
        if (qstrcmp(p, "plainText") == 0) {
            // Memo lines, up to a line that holds the memo's own name (a
            // placeholder left from designing the window).
            const QStringList lines = text.split(QLatin1Char('\n'));
            for (int i = 0; i < lines.size() && lines[i] != name; ++i)
                out.put(name + ".Lines[" + QString::number(i) + "]", lines[i]);
        }
    }
    if (hasItems(c)) {
        const auto list = items(c);
        for (int i = 0; i < list.size(); ++i) out.put(name + ".Items[" + QString::number(i) + "]", list[i]);
    }
    if (hasColumns(c)) {
        const auto titles = columnTitles(c);
        for (int i = 0; i < titles.size(); ++i) out.put(name + ".Columns[" + QString::number(i) + "]", titles[i]);
    }
    // A line edit gets no Caption from captionProperty, so this key carries its buddy label's
    // text.
    if (QLabel* label = editLabel(window, c)) out.put(name + ".Caption", label->text());
    if (QToolBox* bar = navigationBar(c)) {
        for (int i = 0; i < bar->count(); ++i) {
            const QString page = name + ".Pages[" + QString::number(i) + "]";
            out.put(page, bar->itemText(i));
            const auto buttons = navigationButtons(bar, i);
            for (int j = 0; j < buttons.size(); ++j)
                out.put(page + ".Button[" + QString::number(j) + "]", buttons[j]->text());
        }
    }
}

}  // namespace

bool FileFill(const Translator& translator, std::string_view language, const QList<QWidget*>& windows,
              std::string* error) {
    const auto path = translator.languageFilePath(language);
    // When the file cannot be loaded, nothing is written and false is returned.
    auto ini = platform::IniFile::load(path, error);
    if (!ini) return false;
    for (QWidget* window : windows) {
        // Unnamed windows have no section to write to.
        if (!window || window->objectName().isEmpty()) continue;
        const QString name = window->objectName();
        TemplateWriter out(*ini, name);
        // The title is written under the key "<window>.Caption".
        if (window->windowTitle() != name) out.put("Caption", window->windowTitle());
        for (QObject* c : windowComponents(window)) {
            // The "out" test uses the component's own name, case-sensitively.
            if (c->objectName().startsWith(QLatin1String("out"))) continue;
            writeComponent(window, c, out);
        }
    }
    // An id with two German texts gets its first; ids differing only in case
    // are one key in the file.
    std::set<std::string> written;
    for (const auto& entry : textCatalogue()) {
        // The set holds lower-cased ids, so the first of "Fehler" and "FEHLER" is written and the
        // second skipped.
        if (!written.insert(lowerAscii(entry.id)).second) continue;
        ini->writeString(kMessageSection, entry.id, joinLinesForFile(entry.german));
    }
    // Written keys reach disk only through this save; its result is the function's result.
    return ini->save(path, error);
}

}  // namespace orva::localisation

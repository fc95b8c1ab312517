/*
 * Fills each top-level window from the current language file the first time it is shown, through
 * an event filter installed on the application. The filter only reacts to Show events and leaves
 * every event to go on. It also maps a language file's name to a Qt language code and loads Qt's
 * own translation for that code.
 */
#include "localisation/qt/window_translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

#include "localisation/qt/fill_props.h"
#include "localisation/translator.h"

namespace orva::localisation {

WindowTranslation::WindowTranslation(const Translator& translator, QCoreApplication& app)
    : QObject(&app), translator_(translator) {
    // An application-wide filter sees the events of every object. The QObject parent set above
    // ties this object's lifetime to the application.
    app.installEventFilter(this);
}

void WindowTranslation::translate(QWidget* window) const {
    // Only named top-level windows are filled, since the object name is the section. The Show
    // events of child widgets end here.
    if (!window || !window->isWindow() || window->objectName().isEmpty()) return;
    // Nothing happens without a loaded language file. windowFilled stops a second Show from
    // filling again over texts the window has set since.
    if (!translator_.current() || windowFilled(window)) return;
    FillProps({window}, *translator_.current());
}

bool WindowTranslation::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) translate(static_cast<QWidget*>(watched));
    // The event is never consumed, so the window still shows normally.
    return QObject::eventFilter(watched, event);
}

QString qtLanguageOf(std::string_view languageFile) {
    // No language file means the program's German texts, so Qt gets "de".
    if (languageFile.empty()) return QStringLiteral("de");
    const QString name = QString::fromUtf8(languageFile.data(), qsizetype(languageFile.size())).toLower();
    if (name == QLatin1String("english")) return QStringLiteral("en");
    if (name == QLatin1String("polish")) return QStringLiteral("pl");
    if (name == QLatin1String("spanish") || name == QLatin1String("peruvian")) return QStringLiteral("es");
    if (name == QLatin1String("italian")) return QStringLiteral("it");
    // Any other name falls back to English, e.g. "French" gives "en".
    return QStringLiteral("en");
}

bool loadQtTranslations(QCoreApplication& app, std::string_view languageFile, const QString& programFolder) {
    const QString language = qtLanguageOf(languageFile);
    // Qt's built-in texts need no translator for English.
    if (language == QLatin1String("en")) return true;  // Qt's own texts are English
    // The program's own "translations" folder is tried before Qt's installed translations.
    const QStringList folders = {QDir(programFolder).filePath(QStringLiteral("translations")),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& folder : folders) {
        // The translator is parented to the app, which keeps it alive once installed. A failed
        // load deletes it. When no folder has the file, the result is false.
        auto* translator = new QTranslator(&app);
        if (translator->load(QStringLiteral("qtbase_") + language, folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
        delete translator;
    }
    return false;
}

}  // namespace orva::localisation

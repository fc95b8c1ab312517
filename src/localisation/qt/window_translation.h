#pragma once
// Every window of the program in the fitter's language: a window is filled
// from the current language file when it is first shown, so dialogs made
// long after the start are translated like the main window. A window that
// fills itself before it shows (to set texts of its own after the file's) is
// left as it made itself.
//
// Qt's own dialogs (message box buttons, file dialog, print preview) speak
// through Qt's translations, loaded for the same language.

#include <QObject>
#include <QString>
#include <string_view>

class QCoreApplication;
class QWidget;

namespace orva::localisation {

class Translator;

class WindowTranslation : public QObject {
public:
    // Watches every window of the application from now on.
    WindowTranslation(const Translator& translator, QCoreApplication& app);

    // Fills a window now unless it was filled already.
    void translate(QWidget* window) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Translator& translator_;
};

// The Qt language that goes with a language file ("English" -> "en"); the
// German interface (no file) is "de".
QString qtLanguageOf(std::string_view languageFile);

// Loads Qt's own translation for that language into the application, from
// Qt's translation folder or, where the installation ships them, from
// "translations" in the program folder. English needs none and is always
// loaded; false when a needed file was not found.
bool loadQtTranslations(QCoreApplication& app, std::string_view languageFile, const QString& programFolder);

}  // namespace orva::localisation

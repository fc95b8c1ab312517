#pragma once
// The usage agreement Polish practices accept once: "POLISH.HTML" from the
// folder ORVA/DB below the program folder in a browser view, "Annehmen" and
// "Ablehnen". Accepting clears FIRSTSTART in ORVA.INI; declining, or closing
// the dialog any other way, ends the program.

#include <QDialog>
#include <filesystem>
#include <string_view>

#include "fitting/prompter.h"

class QPushButton;
class QTextBrowser;

namespace orva::localisation {
class Translator;
}

namespace orva::about {

class UsageAgreementDialog : public QDialog {
public:
    explicit UsageAgreementDialog(const localisation::Translator& translator, QWidget* parent = nullptr);
    // Shows the file; a missing file leaves the view empty.
    void showFile(const std::filesystem::path& file);

    QTextBrowser* browser() const { return browser_; }
    QPushButton* acceptButton() const { return accept_; }
    QPushButton* declineButton() const { return decline_; }

private:
    QTextBrowser* browser_;
    QPushButton* accept_;
    QPushButton* decline_;
};

// ORVA/DB/POLISH.HTML below the program folder, found without regard to case.
std::filesystem::path agreementFile(const std::filesystem::path& programFolder);

enum class AgreementOutcome { notAsked, accepted, declined };

// Asks when FIRSTSTART (default on) is set and the language is "PLK"; for
// every other language nothing happens and FIRSTSTART stays as it is. An
// acceptance that cannot be saved is reported and still counts for this run.
AgreementOutcome confirmUsageAgreement(const std::filesystem::path& iniPath, std::string_view languageCode,
                                       const std::filesystem::path& programFolder,
                                       const localisation::Translator& translator, fitting::Prompter& prompter,
                                       QWidget* parent = nullptr);

}  // namespace orva::about

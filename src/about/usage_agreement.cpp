/*
 * Shows a usage agreement HTML file in a modal dialog with accept and decline buttons, and records
 * acceptance in an INI file. confirmUsageAgreement uses the FIRSTSTART key and the language code
 * to decide whether to ask. If so, it builds the dialog, loads the file that agreementFile locates
 * and runs it. After an acceptance the INI file is loaded again, FIRSTSTART is cleared and the
 * file is saved. A failed load or save is reported through the prompter with the catalogue's
 * file-write text, and the acceptance still stands.
 */
#include "about/usage_agreement.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "localisation/translator.h"
#include "platform/ini_file.h"
#include "platform/paths.h"

namespace orva::about {

using localisation::tid;

UsageAgreementDialog::UsageAgreementDialog(const localisation::Translator& translator, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FormAgreement"));
    setWindowTitle(QString::fromStdString(translator.text(tid("_APPFormAgreement"))));
    resize(760, 560);

    // The widgets are created without a parent. The layout built on this dialog further down
    // reparents them, so the dialog owns and deletes them.
    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("AgreementBrowser"));
    // Links to the maker's pages open in the desktop browser; the agreement stays.
    browser_->setOpenExternalLinks(true);

    accept_ = new QPushButton(QString::fromStdString(translator.text(tid("_Annehmen"))));
    accept_->setObjectName(QStringLiteral("AnnehmenButton"));
    decline_ = new QPushButton(QString::fromStdString(translator.text(tid("_Ablehnen"))));
    decline_->setObjectName(QStringLiteral("AblehnenButton"));
    connect(accept_, &QPushButton::clicked, this, &QDialog::accept);
    connect(decline_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(accept_);
    buttons->addWidget(decline_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_, 1);
    layout->addLayout(buttons);
}

void UsageAgreementDialog::showFile(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload turns a filesystem error into a missing file instead of an
    // exception. Clearing removes whatever an earlier call showed.
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        browser_->clear();
        return;
    }
    browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())), QTextDocument::HtmlResource);
}

std::filesystem::path agreementFile(const std::filesystem::path& programFolder) {
    return platform::resolveCaseInsensitive(programFolder / "ORVA" / "DB" / "POLISH.HTML");
}

AgreementOutcome confirmUsageAgreement(const std::filesystem::path& iniPath, std::string_view languageCode,
                                       const std::filesystem::path& programFolder,
                                       const localisation::Translator& translator, fitting::Prompter& prompter,
                                       QWidget* parent) {
    std::string error;
    auto ini = platform::IniFile::load(iniPath, &error);
    // An unreadable ORVA.INI reads as defaults, as every other key of the start does.
    const bool firstStart = ini ? ini->readBool("PARAMETER", "FIRSTSTART", true) : true;
    // This check runs before any dialog is built, so for other languages nothing is shown and the
    // INI file is neither loaded again nor written.
    if (!firstStart || languageCode != "PLK") return AgreementOutcome::notAsked;

    UsageAgreementDialog dialog(translator, parent);
    dialog.showFile(agreementFile(programFolder));
    // Any result other than Accepted counts as declined, including closing the window.
    if (dialog.exec() != QDialog::Accepted) return AgreementOutcome::declined;

    // Read again: the file may have changed while the agreement was open.
    ini = platform::IniFile::load(iniPath, &error);
    if (ini) {
        ini->writeBool("PARAMETER", "FIRSTSTART", false);
        if (ini->save(iniPath, &error)) return AgreementOutcome::accepted;
    }
    std::string text = translator.text(tid("_ERR_FileWrite"));
    // Each value replaces the first %s still left in the text, the path first and the error
    // second. A text with fewer placeholders drops the rest, so "Cannot write %s" keeps only the
    // path.
    for (const std::string& value : {iniPath.string(), error}) {
        const size_t at = text.find("%s");
        if (at != std::string::npos) text.replace(at, 2, value);
    }
    prompter.ask(fitting::UserMessage{"", text, fitting::MessageIcon::error, fitting::MessageButtons::ok});
    return AgreementOutcome::accepted;
}

}  // namespace orva::about

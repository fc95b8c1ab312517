#pragma once
// The file transfer page: the practice's name and number, a message to the
// maker's service centre, a file of the fitter's choice and its upload. The
// upload keeps the window alive (the network call turns the event loop) and
// shows the hourglass and a progress dialog until the service has answered,
// the configured time-out has passed or the fitter cancels.

#include <QPointer>
#include <QProgressDialog>
#include <QWidget>
#include <functional>

#include "localisation/text_catalogue.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orva::fitting {
class Prompter;
}
namespace orva::localisation {
class Translator;
}

namespace orva::ui {

class OrderStore;

class FileTransferPage : public QWidget {
public:
    FileTransferPage(OrderStore& store, fitting::Prompter& prompter, QWidget* parent = nullptr);

    // The page is opened: the customer fields are read; without a customer
    // number the fitter is told and no file can be chosen.
    void enter();
    void SelectFileClick();
    void UploadClick();

    // The file the fitter picks; a file-open dialog unless a test sets it.
    std::function<QString(QWidget* parent)> chooseFile;

    QLineEdit* customerName() const { return name_; }
    QLineEdit* customerNumber() const { return number_; }
    QPlainTextEdit* messageField() const { return message_; }
    QPushButton* selectButton() const { return select_; }
    QPushButton* uploadButton() const { return upload_; }
    QLabel* fileLabel() const { return fileLabel_; }
    const QString& chosenFile() const { return file_; }
    // The progress dialog while an upload waits, else nullptr.
    QProgressDialog* uploadProgress() const { return progress_.data(); }
    // The fitter's language for the page's own texts; German without one.
    void setTranslator(const localisation::Translator* translator) { translator_ = translator; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString text(const localisation::TextEntry& entry) const;

    OrderStore& store_;
    const localisation::Translator* translator_ = nullptr;
    QPointer<QProgressDialog> progress_;
    fitting::Prompter& prompter_;
    QLineEdit* name_;
    QLineEdit* number_;
    QPlainTextEdit* message_;
    QPushButton* select_;
    QPushButton* upload_;
    QLabel* fileLabel_;
    QString file_;
    bool messageTouched_ = false;
};

}  // namespace orva::ui

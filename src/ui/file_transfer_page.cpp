/*
 * Provides the page for sending a file with a message to the order service. enter opens a file
 * transfer through OrderService and shows the customer name, the customer number and whether a
 * file may be chosen. SelectFileClick takes a path from the replaceable chooseFile function and
 * enables the upload button. UploadClick checks the message text, then uploads while an
 * UploadProgress stands in for the prompter. The message field stays read-only with its prompt
 * text until the first mouse press into it.
 */
#include "ui/file_transfer_page.h"

#include <QApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "fitting/prompter.h"
#include "localisation/translator.h"
#include "orders/xml_text_check.h"
#include "transmission/order_service.h"
#include "ui/order_store.h"

namespace orva::ui {

namespace {

// While the upload waits for the service: the hourglass and a progress
// dialog whose cancel stops the wait; the window keeps painting meanwhile.
// Both go before a message is shown, so the message box gets the normal
// cursor.
class UploadProgress : public fitting::Prompter {
public:
    UploadProgress(QWidget* parent, fitting::Prompter& inner, const QString& label, const QString& cancel)
        : inner_(inner), dialog_(parent) {
        dialog_.setObjectName(QStringLiteral("UploadProgress"));
        dialog_.setWindowTitle(QStringLiteral("File Upload!"));
        dialog_.setLabelText(label);
        dialog_.setCancelButtonText(cancel);
        // Range 0 to 0 shows a busy bar without a percentage. A minimum duration of 0 shows it at
        // once rather than after a delay.
        dialog_.setRange(0, 0);
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(0);
        dialog_.show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // The destructor ends the display even when the upload raised no message. done_ makes sure
    // restoreOverrideCursor runs only once for the single setOverrideCursor.
    ~UploadProgress() override { finish(); }
    UploadProgress(const UploadProgress&) = delete;
    UploadProgress& operator=(const UploadProgress&) = delete;

    // After the first message the progress stays hidden for the rest of the upload, even while the
    // service keeps working.
    fitting::Answer ask(const fitting::UserMessage& message) override {
        finish();
        return inner_.ask(message);
    }
    void finish() {
        if (done_) return;
        done_ = true;
        dialog_.hide();
        QApplication::restoreOverrideCursor();
    }
    // Polled through the service's cancel check during the wait.
    bool cancelled() const { return dialog_.wasCanceled(); }
    QProgressDialog* dialog() { return &dialog_; }

private:
    fitting::Prompter& inner_;
    QProgressDialog dialog_;
    bool done_ = false;
};

}  // namespace

FileTransferPage::FileTransferPage(OrderStore& store, fitting::Prompter& prompter, QWidget* parent)
    : QWidget(parent), store_(store), prompter_(prompter) {
    setObjectName(QStringLiteral("TransferPage"));
    auto* layout = new QVBoxLayout(this);

    auto* customer = new QGroupBox(this);
    customer->setObjectName(QStringLiteral("CustomerGroup"));
    auto* form = new QFormLayout(customer);
    name_ = new QLineEdit(customer);
    name_->setObjectName(QStringLiteral("CustomerNameEdit"));
    name_->setReadOnly(true);
    number_ = new QLineEdit(customer);
    number_->setObjectName(QStringLiteral("CustomerIDEdit"));
    number_->setReadOnly(true);
    auto* nameLabel = new QLabel(QStringLiteral("Kundenname:"), customer);
    nameLabel->setObjectName(QStringLiteral("CustomerNameLabel"));
    nameLabel->setBuddy(name_);
    auto* numberLabel = new QLabel(QStringLiteral("Kundennummer:"), customer);
    numberLabel->setObjectName(QStringLiteral("CustomerIDLabel"));
    numberLabel->setBuddy(number_);
    form->addRow(nameLabel, name_);
    form->addRow(numberLabel, number_);
    layout->addWidget(customer);

    message_ = new QPlainTextEdit(this);
    message_->setObjectName(QStringLiteral("MessageMemo"));
    message_->setPlainText(QString::fromUtf8(transmission::kInitialFileMessage));
    message_->setReadOnly(true);
    // The filter sits on the viewport, where the mouse presses of a QPlainTextEdit arrive.
    message_->viewport()->installEventFilter(this);
    layout->addWidget(message_, 1);

    auto* row = new QHBoxLayout;
    select_ = new QPushButton(QStringLiteral("File auswählen"), this);
    select_->setObjectName(QStringLiteral("SelectFileBtn"));
    fileLabel_ = new QLabel(this);
    fileLabel_->setObjectName(QStringLiteral("FileLabel"));
    upload_ = new QPushButton(QStringLiteral("File Upload!"), this);
    upload_->setObjectName(QStringLiteral("UploadBtn"));
    upload_->setEnabled(false);
    row->addWidget(select_);
    row->addWidget(fileLabel_, 1);
    row->addWidget(upload_);
    layout->addLayout(row);

    // Replaceable picker; SelectFileClick treats an unset function like a cancelled choice.
    chooseFile = [](QWidget* parentWidget) { return QFileDialog::getOpenFileName(parentWidget); };
    connect(select_, &QPushButton::clicked, this, [this] { SelectFileClick(); });
    connect(upload_, &QPushButton::clicked, this, [this] { UploadClick(); });
}

bool FileTransferPage::eventFilter(QObject* watched, QEvent* event) {
    // The first click into the message field clears the prompt and lets the
    // fitter write.
    if (!messageTouched_ && watched == message_->viewport() && event->type() == QEvent::MouseButtonPress) {
        messageTouched_ = true;
        message_->clear();
        message_->setReadOnly(false);
    }
    // The press is passed on, so it also places the text cursor.
    return QWidget::eventFilter(watched, event);
}

void FileTransferPage::enter() {
    // A service is built for each call from the store's database and settings; nothing is kept
    // between enter calls.
    transmission::OrderService service(store_.database(), transmission::serviceSettings(store_.ini()), prompter_);
    const auto start = service.openFileTransfer();
    name_->setText(start.customerName);
    number_->setText(start.customerNumber);
    select_->setEnabled(start.canChooseFile);
}

void FileTransferPage::SelectFileClick() {
    const QString chosen = chooseFile ? chooseFile(this) : QString();
    // A cancelled choice keeps any earlier file and the upload button's state.
    if (chosen.isEmpty()) return;
    file_ = chosen;
    fileLabel_->setText(file_);
    upload_->setEnabled(true);
}

void FileTransferPage::UploadClick() {
    if (file_.isEmpty()) return;
    // The message travels in a SOAP envelope after the file; a character it
    // cannot carry is refused before anything is sent.
    const auto problem =
        orders::nonXmlTextProblem(localisation::catalogueText(localisation::tid("_t_txt_TheMessage")), message_->toPlainText());
    if (problem) {
        // Reported through the plain prompter, since no progress display exists yet.
        prompter_.ask(fitting::message({*problem}, fitting::MessageIcon::error));
        message_->setFocus();
        return;
    }
    // Disabled for the whole wait so a second click cannot start another upload. It is re-enabled
    // whatever the outcome.
    upload_->setEnabled(false);
    {
        // The inner scope makes UploadProgress's destructor hide the dialog and restore the cursor
        // before the button comes back.
        UploadProgress progress(window(), prompter_, text(localisation::tid("_t_inf_FileUploadProgress")),
                                text(localisation::tid("_Btn_Cancel")));
        // progress_ points into the stack object and is cleared before the scope ends.
        progress_ = progress.dialog();
        // The service gets the progress as its prompter, so any message it shows first ends the
        // progress display.
        transmission::OrderService service(store_.database(), transmission::serviceSettings(store_.ini()), progress);
        // The service's time-out cuts a wait the fitter does not cancel.
        service.setCancelCheck([&progress] { return progress.cancelled(); });
        service.uploadFile(file_, message_->toPlainText());
        progress_ = nullptr;
    }
    upload_->setEnabled(true);
}

// Falls back to the entry's German text when there is no translator or it returns an empty text.
QString FileTransferPage::text(const localisation::TextEntry& entry) const {
    const std::string t = translator_ ? translator_->text(entry) : std::string();
    return QString::fromStdString(t.empty() ? std::string(entry.german) : t);
}

}  // namespace orva::ui

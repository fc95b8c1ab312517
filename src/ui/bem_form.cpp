/*
 * Builds the modal remark and commission input dialog and decides how it closes. The caller fills
 * it through setPrompt and setText, shows it, then reads writeBack and text. All three buttons go
 * through finish. finish refuses a text that orders::nonXmlTextMessage objects to, shows the
 * reason in the red problem label and keeps the dialog open. Otherwise it stores the result and
 * accepts or rejects. Editing hides the problem label again and enables the two write-back buttons
 * only for a non-empty text.
 */
#include "ui/bem_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "orders/xml_text_check.h"

namespace orva::ui {

TBemForm::TBemForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("BemForm"));
    setWindowTitle(QStringLiteral("Eingabe von Zusatzinformationen"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    prompt_ = new QLabel(this);
    prompt_->setObjectName(QStringLiteral("Label_Bem"));
    prompt_->setWordWrap(true);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("BemEdit"));
    edit_->setMinimumWidth(420);
    layout->addWidget(prompt_);
    layout->addWidget(edit_);
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("Label_BemProblem"));
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #c00000"));
    problem_->hide();
    layout->addWidget(problem_);

    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const char* name, const QString& caption) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(b);
        return b;
    };
    take_ = button("UebernehmenBtn", QStringLiteral("Übernehmen"));
    clear_ = button("LoeschenBtn", QStringLiteral("Löschen"));
    buttons->addStretch(1);
    cancel_ = button("AbbrechenBtn", QStringLiteral(" Abbrechen"));
    layout->addLayout(buttons);

    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& t) {
        take_->setEnabled(!t.isEmpty());
        clear_->setEnabled(!t.isEmpty());
        problem_->hide();
    });
    connect(take_, &QToolButton::clicked, this, [this] { finish(true, edit_->text()); });
    // Löschen closes with write-back of an empty text rather than cancelling, so the caller's
    // stored value is cleared.
    connect(clear_, &QToolButton::clicked, this, [this] { finish(true, QString()); });
    connect(cancel_, &QToolButton::clicked, this, [this] { finish(false, QString()); });
    // Starts with both write-back buttons disabled and writeBack_ false, matching an empty text.
    setText(QString());
}

// Resets writeBack_, so a reused dialog reports no write-back until a button accepts again. The
// button states are set here as well, since the edit emits textChanged only when its text actually
// changes.
void TBemForm::setText(const QString& text) {
    text_ = text;
    writeBack_ = false;
    edit_->setText(text);
    take_->setEnabled(!text.isEmpty());
    clear_->setEnabled(!text.isEmpty());
}

void TBemForm::setPrompt(const QString& prompt) { prompt_->setText(prompt); }

void TBemForm::finish(bool writeBack, const QString& text) {
    // The text goes into the order file and the order service's envelope,
    // which cannot carry control characters: refused here, with the reason.
    const QString problem = writeBack ? orders::nonXmlTextMessage(localisation::catalogueText(localisation::tid("_t_txt_TheText")), text) : QString();
    // Only a write-back is checked, so cancelling never shows a problem. On refusal the dialog
    // stays open with focus back in the edit, and writeBack_ and text_ keep their earlier values.
    if (!problem.isEmpty()) {
        problem_->setText(problem);
        problem_->show();
        edit_->setFocus();
        return;
    }
    // Stored before accept or reject, so the result is readable as soon as the modal loop returns.
    writeBack_ = writeBack;
    text_ = text;
    if (writeBack)
        accept();
    else
        reject();
}

}  // namespace orva::ui

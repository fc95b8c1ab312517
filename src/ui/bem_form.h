#pragma once
// The text input dialog for the remark and the commission of an order: the
// caller sets the prompt and the text, shows it modal and then reads whether
// the text is to be written back.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QToolButton;

namespace orva::ui {

class TBemForm : public QDialog {
public:
    explicit TBemForm(QWidget* parent = nullptr);

    void setText(const QString& text);
    void setPrompt(const QString& prompt);
    bool writeBack() const { return writeBack_; }
    QString text() const { return text_; }

    QLineEdit* edit() const { return edit_; }
    QToolButton* takeButton() const { return take_; }
    QToolButton* clearButton() const { return clear_; }
    QToolButton* cancelButton() const { return cancel_; }
    // Says why "Übernehmen" refused the text; hidden while the text is fine.
    QLabel* problemLabel() const { return problem_; }

private:
    void finish(bool writeBack, const QString& text);

    QLabel* prompt_;
    QLabel* problem_;
    QLineEdit* edit_;
    QToolButton* take_;
    QToolButton* clear_;
    QToolButton* cancel_;
    bool writeBack_ = false;
    QString text_;
};

}  // namespace orva::ui

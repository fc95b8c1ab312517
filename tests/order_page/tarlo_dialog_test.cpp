// The lot dialog on its own: which item shows the lot field with which
// prompt, the information text of each item, and the answer it gives.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "order_page_fixture.h"
#include "ui/tarlo_dlg_form.h"

namespace orva::ui::order_page_test {
namespace {

// One form serves all three items in turn, so each click has to reset the lot field and prompt
// left by the item before it. Start comes last, and its case shows the lot field hidden again
// after Follow had shown it.
TEST(TarloDialog, EachItemShowsItsLotPromptAndItsInformation) {
    application();
    TTARLODlgForm form;
    struct Case {
        TTARLODlgForm::Item item;
        bool lotShown;
        const char* prompt;
        const char* infoStart;
    };
    // Start has a null prompt, so for that item only the lot field's visibility is checked and the
    // label text is not.
    for (const Case& c : {Case{TTARLODlgForm::Test, true, "Bitte Lotnummer der TARLO-Start angeben!", "Die TARLO-Test erhalten Sie"},
                          Case{TTARLODlgForm::Follow, true, "Bitte Lotnummer der zuletzt getragenen TARLO angeben!",
                               "Ist die 90-tägige Anpassphase beendet"},
                          Case{TTARLODlgForm::Start, false, nullptr, "Mit dem Bestellen einer TARLO-Start"}}) {
        form.item(c.item)->click();
        // isVisibleTo(&form) is used because the form itself is never shown, and plain isVisible()
        // would be false for every item.
        EXPECT_EQ(form.lotEdit()->isVisibleTo(&form), c.lotShown) << c.infoStart;
        if (c.prompt) {
            EXPECT_EQ(form.lotLabel()->text(), QString::fromUtf8(c.prompt));
        }
        QString info;
        QTimer::singleShot(0, [&] {
            info = form.descriptionForm()->memo()->toPlainText();
            form.descriptionForm()->reject();
        });
        form.infoButton()->click();
        EXPECT_TRUE(info.startsWith(QString::fromUtf8(c.infoStart))) << info.toStdString();
    }
}

TEST(TarloDialog, AnswersWithSuffixAndLotAndStartsClearedEachTime) {
    application();
    TTARLODlgForm form;
    // ask() blocks until the dialog closes, so each answer is scripted by a timer that is started
    // before the ask call.
    TarloLotQuestion question(form);
    QTimer::singleShot(0, [&] {
        form.item(TTARLODlgForm::Follow)->click();
        form.lotEdit()->setText("L99");
        form.confirmButton()->click();
    });
    const transmission::LotAnswer follow = question.ask("Kom: A / Auge: OD");
    EXPECT_FALSE(follow.cancelled);
    EXPECT_EQ(follow.suffix, "");
    EXPECT_EQ(follow.lot, "L99");
    EXPECT_EQ(form.windowTitle(), "Kom: A / Auge: OD");

    QTimer::singleShot(0, [&] { form.cancelButton()->click(); });
    EXPECT_TRUE(question.ask("x").cancelled);

    // The next question starts with the first item, an empty lot and no cancel.
    bool fresh = false;
    // This check runs inside the third dialog, before it is confirmed. The earlier rounds left
    // Follow chosen, the lot "L99" and a cancel, so the test sees whether ask resets all three.
    QTimer::singleShot(0, [&] {
        fresh = form.item(TTARLODlgForm::Start)->isChecked() && form.lotEdit()->text().isEmpty() && !form.cancelled();
        form.confirmButton()->click();
    });
    const transmission::LotAnswer start = question.ask("y");
    EXPECT_TRUE(fresh);
    EXPECT_FALSE(start.cancelled);
    // Start answers with the "-Start" suffix even though no lot was typed.
    EXPECT_EQ(start.suffix, "-Start");
}

}  // namespace
}  // namespace orva::ui::order_page_test

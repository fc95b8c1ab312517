/*
 * Tests the message box for user messages in two ways. buildMessageBox is checked on the widget it
 * builds, without showing it. MessageBoxPrompter::ask is driven through a real modal exec(),
 * answered by a queued single shot that clicks a button. The second test loads a language file
 * from a temporary folder, so translation by message id and the filling of placeholders can be
 * seen in the shown text and caption.
 */
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <fstream>

#include "about/message_box_prompter.h"
#include "about_fixture.h"
#include "localisation/translator.h"

namespace orva::about {
namespace {

using fitting::MessageButtons;
using fitting::MessageIcon;
using fitting::UserMessage;

TEST(MessageBox, IconCaptionButtonsAndLineBreaksFollowTheMessage) {
    testing::ensureApplication();
    struct Case {
        UserMessage message;
        QMessageBox::Icon icon;
        QString caption;
        QMessageBox::StandardButtons buttons;
        QString text;
    };
    // The confirmation case expects the caption "Bestätigen:" and "\n\r" turned into "\n". The
    // last case has an empty id, and both "\r\n" and "\n\r" collapse, leaving three lines.
    const Case cases[] = {
        {{"EXtx22", "Gespeicherte Anpasswerte", MessageIcon::information, MessageButtons::ok},
         QMessageBox::Information, "Information", QMessageBox::Ok, "Gespeicherte Anpasswerte"},
        {{"_t_err_Confirm", "Keratokonus Stadium 2\n\rKC-Anpassung betätigen", MessageIcon::confirmation,
          MessageButtons::yesNo},
         QMessageBox::Question, QString::fromUtf8("Bestätigen:"), QMessageBox::Yes | QMessageBox::No,
         QString::fromUtf8("Keratokonus Stadium 2\nKC-Anpassung betätigen")},
        {{"_ERR_Radius", "Fehler bei den Radien!", MessageIcon::error, MessageButtons::ok}, QMessageBox::Critical,
         "Fehler", QMessageBox::Ok, "Fehler bei den Radien!"},
        {{"", "eine\r\nzwei\n\rdrei", MessageIcon::warning, MessageButtons::ok}, QMessageBox::Warning, "Warnung",
         QMessageBox::Ok, "eine\nzwei\ndrei"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.text);
        // No translator is passed, so the captions are the German ones.
        const auto box = buildMessageBox(c.message, nullptr);
        EXPECT_EQ(box->icon(), c.icon);
        EXPECT_EQ(box->windowTitle(), c.caption);
        EXPECT_EQ(box->standardButtons(), c.buttons);
        EXPECT_EQ(box->text(), c.text);
    }
}

// The real box, answered by pressing its button once it is open.
fitting::Answer answerWith(MessageBoxPrompter& prompter, const UserMessage& m, QMessageBox::StandardButton press,
                           QString* shownText = nullptr) {
    // The single shot fires only once an event loop runs, which is inside the box's exec(). That
    // makes the box the active modal widget. If no QMessageBox is modal, the timer returns without
    // clicking.
    QTimer::singleShot(0, [press, shownText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (shownText) *shownText = box->text();
        box->button(press)->click();
    });
    return prompter.ask(m);
}

TEST(MessageBox, PrompterReturnsTheButtonPressedAndTranslatesById) {
    testing::ensureApplication();
    QTemporaryDir folder;
    const std::filesystem::path path = folder.path().toStdString();
    {
        // The ofstream is a temporary, so it is flushed and closed before the translator reads the
        // file. The entries use CRLF line ends in a [RESSOURCE] section.
        std::ofstream(path / "English.HLD", std::ios::binary)
            << "[RESSOURCE]\r\nEXtx4=Confirm keratoconus fitting\r\n"
               "_ERR_FileWrite=The file \"%s\" cannot be written: %s\r\n_TEXT_BoxError=Error\r\n";
    }
    localisation::Translator translator;
    translator.setLanguageFolder(path);
    translator.setCurrent(translator.FileLoad("English"));
    MessageBoxPrompter prompter(&translator);
    const UserMessage question{"EXtx4", "KC-Anpassung betätigen", MessageIcon::confirmation, MessageButtons::yesNo};

    QString shown;
    // The shown text is the English entry for EXtx4, not the German text the message carries.
    EXPECT_EQ(answerWith(prompter, question, QMessageBox::Yes, &shown), fitting::Answer::yes);
    EXPECT_EQ(shown, QStringLiteral("Confirm keratoconus fitting"));
    EXPECT_EQ(answerWith(prompter, question, QMessageBox::No), fitting::Answer::no);
    // A message with an empty id shows its own text, and Ok maps to Answer::ok.
    EXPECT_EQ(answerWith(prompter, {"", "OK?", MessageIcon::information, MessageButtons::ok}, QMessageBox::Ok),
              fitting::Answer::ok);

    // The values go into the translated text, not into the German one.
    const auto failed = fitting::message(
        {localisation::catalogueTextWith(localisation::tid("_ERR_FileWrite"), {"LDATEN.TXT", "disk full"})},
        MessageIcon::error);
    // The two values fill the %s slots in order into the English template.
    EXPECT_EQ(answerWith(prompter, failed, QMessageBox::Ok, &shown), fitting::Answer::ok);
    EXPECT_EQ(shown, QStringLiteral("The file \"LDATEN.TXT\" cannot be written: disk full"));
    // With a translator, the error caption comes from _TEXT_BoxError in the language file.
    EXPECT_EQ(buildMessageBox(failed, nullptr, &translator)->windowTitle(), QStringLiteral("Error"));
}

}  // namespace
}  // namespace orva::about

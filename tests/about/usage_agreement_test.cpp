/*
 * Tests the usage agreement asked on a Polish first start. When the language is PLK and
 * FIRSTSTART=1, a modal dialog shows ORVA/DB/POLISH.HTML from the program folder. Accepting sets
 * FIRSTSTART=0 and leaves the rest of ORVA.INI as it was. Declining or closing the dialog tells
 * the caller to end the program and leaves the file untouched. The free function returns an
 * AgreementOutcome, while AboutHooks::confirmUsageAgreement reduces it to whether the program goes
 * on.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTextBrowser>

#include "about/about_hooks.h"
#include "about/usage_agreement.h"
#include "about_fixture.h"
#include "localisation/translator.h"

using namespace orva::about;
using namespace orva::about::testing;

namespace {

// The comment line and the unrelated NetWorkDB key let the tests check that saving rewrites only
// FIRSTSTART and keeps everything else as written.
constexpr const char* kIni = "; desk 2\n[PARAMETER]\nNetWorkDB=0\nFIRSTSTART=1\n";

struct Agreement : ProgramFolder, ::testing::Test {
    Agreement() {
        system.language = "PLK";
        // Each test starts from a Polish first start, which is the only state that asks.
        writeIni(kIni);
    }
    void writeAgreementFile() {
        std::filesystem::create_directories(system.program / "ORVA" / "DB");
        // The UTF-8 meta tag and the Polish letters check that the file is decoded as UTF-8 when
        // shown.
        orva::platform::writeFileAtomic(system.program / "ORVA" / "DB" / "POLISH.HTML",
                                  "<html><head><meta charset=\"utf-8\"></head>"
                                  "<body><h1>Umowa licencyjna</h1><p>Zażółć gęślą jaźń.</p></body></html>");
    }
    // Answers the dialog with the button and returns what the window learns.
    bool answer(const char* button, QString* shownText = nullptr, QString* caption = nullptr) {
        // The pointers are captured by value; each one is filled only when the caller passed it.
        WhenModal respond([=](QWidget* dialog) {
            if (shownText) *shownText = dialog->findChild<QTextBrowser*>()->toPlainText();
            if (caption) *caption = dialog->windowTitle();
            auto* b = dialog->findChild<QPushButton*>(button);
            // A missing button still closes the dialog, so the test fails instead of waiting
            // forever.
            if (!b) {
                ADD_FAILURE() << "no button " << button;
                dialog->close();
                return;
            }
            b->click();
        });
        // The hooks are built after the WhenModal callback, so the callback is already in place
        // when the dialog opens.
        AboutHooks hooks(system, ini(), german, prompter);
        const bool goOn = hooks.confirmUsageAgreement(nullptr);
        EXPECT_TRUE(respond.acted());
        return goOn;
    }

    orva::localisation::Translator german;
    orva::fitting::ScriptedPrompter prompter;
};

}  // namespace

TEST_F(Agreement, AcceptingShowsTheFileAndClearsFirstStart) {
    writeAgreementFile();
    QString shown, caption;
    EXPECT_TRUE(answer("AnnehmenButton", &shown, &caption));
    EXPECT_TRUE(shown.contains(QStringLiteral("Umowa licencyjna")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Zażółć gęślą jaźń.")));
    // The default-constructed translator gives German texts, so the caption is German even though
    // the agreement itself is Polish.
    EXPECT_EQ(caption, QStringLiteral("Nutzungsvereinbarung"));
    // Only the one key changes; the rest of the file stays as the practice wrote it.
    EXPECT_EQ(iniText(), "; desk 2\n[PARAMETER]\nNetWorkDB=0\nFIRSTSTART=0\n");
    // A successful save shows no message.
    EXPECT_TRUE(prompter.shown.empty());

    // The next start does not ask again.
    WhenModal guard([](QWidget* dialog) { dialog->close(); });
    // New hooks read ORVA.INI again, where FIRSTSTART is now 0, so no dialog appears and the
    // program goes on.
    AboutHooks again(system, ini(), german, prompter);
    EXPECT_TRUE(again.confirmUsageAgreement(nullptr));
    EXPECT_FALSE(guard.acted());
}

TEST_F(Agreement, DecliningOrClosingEndsTheProgramAndKeepsFirstStart) {
    writeAgreementFile();
    EXPECT_FALSE(answer("AblehnenButton"));
    // Declining writes nothing: the file still matches kIni byte for byte.
    EXPECT_EQ(iniText(), kIni);

    WhenModal closeIt([](QWidget* dialog) { dialog->close(); });
    AboutHooks hooks(system, ini(), german, prompter);
    // Closing the window counts as declining.
    EXPECT_FALSE(hooks.confirmUsageAgreement(nullptr));
    EXPECT_TRUE(closeIt.acted());
    EXPECT_EQ(iniText(), kIni);
}

TEST_F(Agreement, WithoutTheFileTheDialogIsEmptyAndStillAsks) {
    QString shown = QStringLiteral("not looked at");
    // No agreement file is written here; the text browser stays empty, yet the fitter must still
    // answer.
    EXPECT_FALSE(answer("AblehnenButton", &shown));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(iniText(), kIni);
}

TEST_F(Agreement, OnlyPolishFirstStartsAsk) {
    struct Case {
        const char* language;
        const char* ini;
    };
    // Three cases, all with no dialog: a language other than PLK, no FIRSTSTART key at all, and
    // FIRSTSTART already 0.
    const Case cases[] = {
        {"DEU", kIni},
        {"ENG", "[PARAMETER]\n"},
        {"PLK", "[PARAMETER]\nFIRSTSTART=0\n"},
    };
    for (const auto& c : cases) {
        system.language = c.language;
        writeIni(c.ini);
        WhenModal guard([](QWidget* dialog) { dialog->close(); });
        EXPECT_EQ(confirmUsageAgreement(ini(), c.language, system.program, german, prompter),
                  AgreementOutcome::notAsked)
            << c.language << " " << c.ini;
        EXPECT_FALSE(guard.acted()) << c.language << " " << c.ini;
        // An agreement that is not asked must also not rewrite the file.
        EXPECT_EQ(iniText(), c.ini);
    }
}

TEST_F(Agreement, AcceptanceThatCannotBeSavedIsReported) {
    // The program folder disappears while the dialog is open (a network share
    // gone away): the fitter accepted, so the program goes on, but hears that
    // ORVA.INI could not be written.
    WhenModal respond([this](QWidget* dialog) {
        // The whole program folder, ORVA.INI included, is removed before the button is clicked, so
        // saving the answer must fail.
        std::filesystem::remove_all(system.program);
        dialog->findChild<QPushButton*>("AnnehmenButton")->click();
    });
    // The outcome is still accepted, because the fitter's answer stands even when it cannot be
    // saved.
    EXPECT_EQ(confirmUsageAgreement(ini(), "PLK", system.program, german, prompter), AgreementOutcome::accepted);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].icon, orva::fitting::MessageIcon::error);
    // The error message names the ORVA.INI path it could not write.
    EXPECT_NE(prompter.shown[0].text.find(ini().string()), std::string::npos) << prompter.shown[0].text;
}

// The window as an English desk sees it: every page and every dialog is
// walked offscreen with the shipped English.HLD, and no text a fitter can
// read there may still be German.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolBox>
#include <QToolButton>
#include <fstream>
#include <regex>
#include <set>

#include "about/program_info_dialog.h"
#include "about/usage_agreement.h"
#include "localisation/language_file.h"
#include "localisation/qt/window_translation.h"
#include "localisation/translator.h"
#include "modal.h"
#include "orders/order_list.h"
#include "ui/lens_kind_page.h"
#include "ui/navigation_bar.h"
#include "ui/order_page.h"
#include "ui/order_view_form.h"
#include "window_fixture.h"

namespace orva::ui {
namespace {

// Words only a German text has; with the German letters they catch a text
// left untranslated without listing every text of the window.
const std::regex kGerman(
    "[äöüÄÖÜß]|\\b(und|der|die|das|nicht|bitte|Bitte|Linse|Linsen|Bestell\\w*|Anpass\\w*|\\w*[Bb]erechnung|"
    "Abbrechen|Schlie\\w*|empfohlen|anpassen|Achse|Abhebung|steil|flach|Sph\\w*risch|Torisch|Datei|Fehler|Auge|"
    "Kommission\\w*|Bemerkung|Stammdaten|Einstellungen|Ort|Strasse|Land|Kunden\\w*|Optikzone|rund|Wert|Werte|"
    "Korrektion\\w*|Korrrektionswert|Vorsicht|Scheiteltiefen|VARIANTE|GEOMETRIE|Weiche|Formstabile|Zentrale|"
    "Peripher|Abflachung|Demo Fluobild|zu flach|zu steil|Speichern|Datensatz|Tabelle|Eingabe\\w*|Zurück|"
    "Ausgehend|Hinweis|Typ|zulassen|Schritt|Visus|Inkl|Prisma\\w*|Stutzkante|Wirkprofil|Programminfo|"
    "Nutzungsvereinbarung|Annehmen|Ablehnen|Lieferung|Rückgabe|Telefonnummer|Faxnummer|Postleitzahl)\\b");

// Controls that show values (the host, the version, news from the server).
bool showsValues(const QWidget* w) {
    for (const QObject* o = w; o; o = o->parent()) {
        const QString n = o->objectName();
        if (n == QLatin1String("StatusPanel1") || n == QLatin1String("StatusPanel2") || n == QLatin1String("StatusPanel3") ||
            n == QLatin1String("NewsTicker") || n == QLatin1String("AgreementBrowser"))
            return true;
    }
    return false;
}

// Every text of a window the fitter can read now, with where it is.
std::vector<std::pair<QString, QString>> visibleTexts(QWidget* window) {
    std::vector<std::pair<QString, QString>> out;
    const auto add = [&](const QWidget* w, const QString& text) {
        if (!text.trimmed().isEmpty()) out.emplace_back(window->objectName() + "." + w->objectName(), text);
    };
    add(window, window->windowTitle());
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || showsValues(w)) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) add(w, l->text());
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly()) add(w, e->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) add(w, b->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) add(w, g->title());
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) add(w, c->itemText(i));
        if (auto* l = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < l->count(); ++i) add(w, l->item(i)->text());
        if (auto* t = qobject_cast<QToolBox*>(w))
            for (int i = 0; i < t->count(); ++i) add(w, t->itemText(i));
        if (auto* h = qobject_cast<QHeaderView*>(w); h && h->orientation() == Qt::Horizontal && h->model())
            for (int i = 0; i < h->count(); ++i)
                if (!h->isSectionHidden(i)) add(w, h->model()->headerData(i, Qt::Horizontal).toString());
        if (!w->toolTip().isEmpty()) add(w, w->toolTip());
        if (qobject_cast<QMenu*>(w))
            for (const QAction* a : w->actions()) add(w, a->text());
    }
    return out;
}

class EnglishWindow : public testing::Window {
protected:
    EnglishWindow() {
        std::filesystem::copy_file(std::filesystem::path(ORVA_SOURCE_DIR) / "data" / "English.HLD",
                                   languages.path / "English.HLD");
        english.setLanguageFolder(languages.path);
        english.setCurrent(english.FileLoad("English"));
        form.setTranslator(&english);
        form.applyLanguageFile(*english.current());
        translation = new localisation::WindowTranslation(english, app);
    }
    ~EnglishWindow() override { delete translation; }

    // Records every German text the window shows now.
    void look(QWidget* window, const std::string& where) {
        QApplication::processEvents();
        for (const auto& [component, text] : visibleTexts(window)) {
            if (std::regex_search(text.toStdString(), kGerman))
                german.insert(where + ": " + component.toStdString() + " = \"" + text.toStdString() + "\"");
        }
    }

    testing::Folder languages;
    localisation::Translator english;
    localisation::WindowTranslation* translation = nullptr;
    std::set<std::string> german;
};

TEST_F(EnglishWindow, EveryPageAndDialogShowsEnglishTexts) {
    ASSERT_TRUE(english.current().has_value());
    start("normal-right", "ENG");
    form.show();
    look(&form, "lens kind");
    form.lensKindPage()->rigidButton->click();

    // Each family page in each of its geometries.
    const char* const families[] = {"BtnORBEX", "BtnKOVA", "BtnZR", "BtnKERATOKONUS", "BtnPEMTRO", "BtnlumaNox", "BtnWeich"};
    for (const char* button : families) {
        find<QToolButton>(button)->click();
        look(&form, button);
        for (const char* group : {"ORBEXRadioGroup", "KOVARadioGroup", "ZRRadioGroup", "KERARadioGroup",
                                  "PEMTRORadioGroup", "LumanoxRadioGroup", "RadioGroupWeich"}) {
            auto* box = find<QGroupBox>(group);
            if (!box || !box->isVisibleTo(&form)) continue;
            const auto items = box->findChildren<QRadioButton*>();
            for (int i = 0; i < items.size(); ++i) {
                session.mouseEntered(group);
                items[i]->click();
                look(&form, std::string(button) + " " + group + "[" + std::to_string(i) + "]");
            }
        }
    }
    // The Ferit base curve: a category after the word for "type".
    {
        find<QToolButton>("BtnWeich")->click();
        const auto items = find<QGroupBox>("RadioGroupWeich")->findChildren<QRadioButton*>();
        ASSERT_EQ(items.size(), 5);
        items[3]->click();
        ASSERT_NE(familyShown(), nullptr);
        const QString r0 = familyShown()->row("r0")->edit->text();
        EXPECT_TRUE(r0.startsWith(QLatin1String("Type")) && r0.size() > 4) << r0.toStdString();
        EXPECT_EQ(session.state().softPage.r0.substr(0, 3), "Typ");  // the lens keeps its own text
    }

    // The other pages of the bar.
    for (const char* button : {"BtnDoneOrders", "BtnStammdaten"}) {
        form.navigationBar()->button(QString::fromLatin1(button))->click();
        look(&form, button);
    }

    // The details of a sent trial lens that left delivery and fitter open.
    {
        QStringList list{QStringLiteral("Kommission=Maier"), QStringLiteral("Auge=OD"), QStringLiteral("TYP=ORBEX"),
                         QStringLiteral("UTYP=?"),           QStringLiteral("r0=7.800"), QStringLiteral("dg=9.600"),
                         QStringLiteral("dptfl=-1.000"),     QStringLiteral("ACL=ACL")};
        testing::whenShown(QStringLiteral("OrderViewForm"),
                           [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ListBtn"))->click(); });
        ASSERT_TRUE(form.openOrderView(list));
        auto& db = form.orderStore().database();
        const auto rows = db.select(QStringLiteral("SELECT ID FROM OrderItems"));
        ASSERT_TRUE(rows && rows->size() == 1);
        const qint64 id = rows->front().values.value(0).toLongLong();
        ASSERT_EQ(orders::OrderList(db).markAsSent({id}, QStringLiteral("Fax"), QDate::currentDate()), 0);
        form.navigationBar()->button(QStringLiteral("BtnDoneOrders"))->click();
        auto* grid = form.orderPage()->grid();
        ASSERT_EQ(grid->model()->rowCount(), 1);
        grid->setCurrentIndex(grid->model()->index(0, 2));
        QString exchange, status, fitter;
        testing::whenShown(QStringLiteral("DetailForm"), [&](QDialog* d) {
            look(d, "details");
            exchange = d->findChild<QLabel*>(QStringLiteral("RueckgabeValue"))->text();
            fitter = d->findChild<QLabel*>(QStringLiteral("AnpasserValue"))->text();
            status = d->findChild<QLabel*>(QStringLiteral("StatusLabel"))->text();
            d->reject();
        });
        form.orderPage()->showDetails();
        // A trial lens goes without return, stored in the desk's words.
        EXPECT_EQ(exchange, QStringLiteral("w/o R."));
        EXPECT_EQ(fitter, QStringLiteral("-"));
        EXPECT_TRUE(status.startsWith(QLatin1String("Ordered on "))) << status.toStdString();
        // No fitter was chosen for that order.
        EXPECT_EQ(form.statusPanel(1)->text(), QStringLiteral("[...]"));
    }

    // Every window, those made only when they open included (the template
    // writer makes them), shown once.
    std::string error;
    ASSERT_TRUE(form.writeDefaultLanguageFile(&error)) << error;
    TOrderViewForm orderView(&form);
    about::ProgramInfoDialog info(QStringLiteral("1.0.0.0"), {}, std::nullopt, &form);
    about::UsageAgreementDialog agreement(english, &form);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == &form || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        bool ours = false;
        for (const QWidget* p = w->parentWidget(); p && !ours; p = p->parentWidget()) ours = p == &form;
        if (!ours) continue;
        w->show();
        look(w, w->objectName().toStdString());
        w->hide();
    }
    EXPECT_TRUE(german.empty()) << [&] {
        std::string all;
        for (const auto& g : german) all += g + "\n";
        return all;
    }();
}

// The translator's template: every window under its name and every message
// of the catalogue, written as "Default.HLD" next to the language files.
TEST_F(EnglishWindow, TemplateLanguageFileListsTheWindowsAndTheMessages) {
    start("normal-right", "ENG");
    std::string error;
    ASSERT_TRUE(form.writeDefaultLanguageFile(&error)) << error;
    const auto written = localisation::LanguageFile::load(languages.path / "Default.HLD");
    ASSERT_TRUE(written.has_value());
    for (const auto& [section, key] : std::vector<std::pair<std::string, std::string>>{
             {"FormLT", "FormLT.Caption"},
             {"FormLT", "FormLT.NavigationBar.Pages[1]"},
             {"BRefForm", "BRefForm.Caption"},
             {"BRefWLSphForm", "BRefWLSphForm.Caption"},
             {"FormLT", "FormLT.ACLBerechnungBTN.Caption"},
             {"RESSOURCE", "EXtx30"}}) {
        EXPECT_TRUE(written->value(section, key).has_value()) << key;
    }
}

// A value the order file cannot carry is refused in English, naming the
// field as its label reads on the page.
TEST_F(EnglishWindow, RefusedMasterDataNamesTheFieldInEnglish) {
    start("normal-right", "ENG");
    form.show();
    form.navigationBar()->button(QStringLiteral("BtnStammdaten"))->click();
    find<QLineEdit>("city")->setText(QStringLiteral("M\u0001nchen"));
    prompter.shown.clear();
    find<QPushButton>("SaveBtn")->click();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(fitting::shownText(prompter.shown[0], &english),
              "The field City contains the character U+0001, which cannot be stored or sent: \"M?nchen\"");
}

}  // namespace
}  // namespace orva::ui

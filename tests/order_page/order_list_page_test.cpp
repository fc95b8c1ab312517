// The order grid: marks, the open and done views, sorting by title click,
// the search field, remark and commission, delete and duplicate.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "order_page_fixture.h"
#include "orders/master_data.h"
#include "ui/bem_form.h"
#include "ui/perform_form.h"

namespace orva::ui::order_page_test {
namespace {

using Col = OrderTableModel;

// Drives the order grid through real mouse events on the view's viewport and header rather than
// through model calls, so the page's own click handling decides what gets marked or sorted.
class OrderListPage : public OrderPageTest {
protected:
    // Looks up the row the order has in the current view and clicks the centre of that cell;
    // ASSERT_GE stops the helper when the order is not shown there, where rowOf gives -1.
    void clickCell(qint64 id, int column) {
        const int r = rowOf(id);
        ASSERT_GE(r, 0);
        const QRect rect = page->grid()->visualRect(model().index(r, column));
        QTest::mouseClick(page->grid()->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // The commission column is used because, as the first test shows, a click on any cell marks
    // its row.
    void clickCellOf(qint64 id) { clickCell(id, Col::Kommission); }
    // Each name goes into the store first, and refreshFitterPickList then reloads the page's pick
    // list; the duplicate dialog later offers it sorted, so adding Berg, then Adam, shows as Adam,
    // Berg.
    void addFitters(const QStringList& names) {
        for (const QString& n : names) ASSERT_TRUE(orders::addFitter(*db_, n).ok);
        page->refreshFitterPickList();
    }
    // Clicks 5 pixels right of where the section starts in the viewport and halfway down the
    // header, which keeps the click off the boundary with the previous section.
    void clickTitle(int column) {
        QHeaderView* h = page->grid()->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(column) + 5, h->height() / 2));
    }
};

// Two open orders and one done order: entering the page shows only the open view, so the done
// order has no row, and the fax and online buttons stand where reprint would be.
TEST_P(OrderListPage, ClicksMarkRowsAndEveryViewSwitchClearsTheMarks) {
    const qint64 a = addOrder({{"CLTYPE", "ORBEX"}, {"ReferenceName", "Anna"}}, false);
    const qint64 b = addOrder({{"CLTYPE", "KOVA"}, {"ReferenceName", "Berta"}}, false);
    const qint64 done = addOrder({{"CLTYPE", "ZR"}, {"ReferenceName", "Carla"}}, false);
    markDone(done, "Fax", "01.12.2026");
    page->enterPage();
    EXPECT_EQ(model().rowCount(), 2);
    EXPECT_EQ(rowOf(done), -1);
    EXPECT_TRUE(page->faxButton()->isVisible());
    EXPECT_TRUE(page->onlineButton()->isVisible());
    EXPECT_FALSE(page->reprintButton()->isVisible());
    EXPECT_TRUE(page->grid()->isColumnHidden(Col::No));
    // 32 pixels for the mark, wider where its title needs it; no title is cut.
    EXPECT_GE(page->grid()->columnWidth(Col::Aktiv), 32);
    // Every visible column must be at least as wide as its header's size hint; the column number
    // is streamed so that a failure names it.
    for (int c = 0; c < model().columnCount(); ++c) {
        if (!page->grid()->isColumnHidden(c)) {
            EXPECT_GE(page->grid()->columnWidth(c), page->grid()->horizontalHeader()->sectionSizeHint(c)) << c;
        }
    }

    // Any cell marks its row: the remark, the commission, the mark itself.
    clickCell(a, Col::Bemerkung);
    // Counted as toggles, as the type click on a below shows, the three clicks on b leave it
    // marked: on by the commission click, off by the first mark click, on again by the second.
    clickCell(b, Col::Kommission);
    clickCell(b, Col::Aktiv);
    clickCell(b, Col::Aktiv);
    // The flag is read back from the stored row and the check state from the model, so both the
    // store and the grid must follow each click.
    EXPECT_TRUE(row(a).flag("Aktiv"));
    EXPECT_TRUE(row(b).flag("Aktiv"));
    EXPECT_EQ(model().index(rowOf(a), Col::Aktiv).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    clickCell(a, Col::ClTyp);
    EXPECT_FALSE(row(a).flag("Aktiv"));
    EXPECT_EQ(model().index(rowOf(a), Col::Aktiv).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // Index 1 of the status box is the done view: only Carla shows, reprint replaces fax and
    // online, and the switch has already cleared b's mark in the store.
    page->statusBox()->setCurrentIndex(1);
    EXPECT_TRUE(page->showingDoneOrders());
    EXPECT_EQ(column(Col::Kommission), QStringList{"Carla"});
    EXPECT_FALSE(page->faxButton()->isVisible());
    EXPECT_FALSE(page->onlineButton()->isVisible());
    EXPECT_TRUE(page->reprintButton()->isVisible());
    EXPECT_FALSE(row(b).flag("Aktiv"));

    // Index 0 brings back the open view with both orders and the fax button.
    page->statusBox()->setCurrentIndex(0);
    EXPECT_EQ(model().rowCount(), 2);
    EXPECT_TRUE(page->faxButton()->isVisible());
}

// A long list opens with its first screen; the rows below are read as the
// grid scrolls to them, in the list's order, none twice and none lost.
TEST_P(OrderListPage, ALongListReadsItsRowsAsTheGridScrollsToThem) {
    // With N = kPageRows, 3N + 5 open orders need the first page of N rows plus, if each fetch
    // also brings N rows, three more fetches, the last one only 5 rows long.
    const int open = 3 * OrderTableModel::kPageRows + 5;
    // All inserts run inside one transaction; the lambda stops at the first failing insert and
    // returns its status, which the ASSERT then reports.
    ASSERT_TRUE(db_->inTransaction([&]() -> orders::Status {
        // Indexes 0 to open-1 become open orders and the 20 after them done ones, with status true
        // and a generation date; index open+7 is named Ölmann so that the search below has a done
        // order to find.
        for (int i = 0; i < open + 20; ++i) {
            // The day is i / 10 % 28 + 1, padded to two digits, so rows 0 to 9 share day 01, rows
            // 10 to 19 day 02, and index 137 gets day 14; days wrap after 280 rows.
            const bool done = i >= open;
            // Ten orders of each moment: the page breaks fall inside equal dates.
            const orders::Status s = db_->exec(
                QStringLiteral("INSERT INTO OrderItems (ReferenceName, ImDate, generationDate, orderItemStatus, Aktiv) VALUES (?, ?, ?, ?, ?)"),
                {i == open + 7 ? QStringLiteral("Ölmann") : QStringLiteral("Kunde %1").arg(i),
                 QStringLiteral("2026-12-%1 08:00:00").arg(i / 10 % 28 + 1, 2, 10, QLatin1Char('0')),
                 done ? QVariant(QStringLiteral("2026-12-13")) : QVariant(), done, false});
            if (!s) return s;
        }
        return orders::Status::success();
    }));
    // Entering loads only the first page: N rows, more left to fetch, and the cursor on the first
    // row.
    page->enterPage();
    EXPECT_EQ(model().rowCount(), OrderTableModel::kPageRows);
    EXPECT_TRUE(model().canFetchMore({}));
    EXPECT_EQ(page->grid()->currentIndex().row(), 0);

    QScrollBar* bar = page->grid()->verticalScrollBar();
    // Each pass scrolls to the bottom and lets events run, which is when the view asks the model
    // for more; ten passes leave room over the fetches needed, and the bound stops a model that
    // never reports its end from looping forever.
    for (int i = 0; i < 10 && model().canFetchMore({}); ++i) {
        bar->setValue(bar->maximum());
        QApplication::processEvents();
    }
    EXPECT_FALSE(model().canFetchMore({}));
    // The ids in grid order must equal showList(false), the open list in the store's order; equal
    // lists mean the same order, no repeats and no gaps across the page breaks.
    QList<qint64> shown;
    for (int r = 0; r < model().rowCount(); ++r) shown << model().id(r);
    QList<qint64> whole;
    const orders::OrderRows list = orders::OrderList(*db_).showList(false);
    ASSERT_TRUE(list);
    for (const orders::TableRow& r : *list) whole << r.id();
    EXPECT_EQ(whole.size(), open);
    EXPECT_EQ(shown, whole);

    // The done view holds all 20 done orders at once; going back reloads the open list from its
    // first page.
    page->statusBox()->setCurrentIndex(1);
    EXPECT_EQ(model().rowCount(), 20);
    page->statusBox()->setCurrentIndex(0);
    EXPECT_EQ(model().rowCount(), OrderTableModel::kPageRows);

    // The search field finds the done order in any case.
    QLineEdit* edit = page->searchEdit();
    // The click comes first because typing into a field that was never clicked does not search, as
    // the next test shows.
    QTest::mouseClick(edit, Qt::LeftButton);
    // Lower case, upper case and a prefix all find the done order, so the match ignores case,
    // umlauts included, and does not need the whole name.
    for (const QString& typed : {QStringLiteral("ölmann"), QStringLiteral("ÖLMANN"), QStringLiteral("Ölm")}) {
        edit->setText(typed);
        EXPECT_EQ(column(Col::Kommission), QStringList{"Ölmann"}) << typed.toStdString();
    }
    // No message box appears while the search finds something.
    EXPECT_TRUE(prompter.shown.empty());
}

// Visibility follows the language and enabled follows availability: DEU shows the button enabled,
// ITA shows it disabled because online is unavailable, and PLK hides it although online is
// available.
TEST_P(OrderListPage, OnlineButtonFollowsAvailabilityAndLanguage) {
    struct Case {
        const char* language;
        bool available, visible, enabled;
    };
    for (const Case c : {Case{"DEU", true, true, true}, Case{"ITA", false, true, false}, Case{"PLK", true, false, true}}) {
        // Each case starts from the fixture's environment, so only language and availability
        // differ between the runs.
        OrderPageEnvironment env = environment();
        env.languageCode = QString::fromLatin1(c.language);
        env.onlineAvailable = c.available;
        page->setEnvironment(env);
        page->enterPage();
        EXPECT_EQ(page->onlineButton()->isVisible(), c.visible) << c.language;
        EXPECT_EQ(page->onlineButton()->isEnabled(), c.enabled) << c.language;
        // A round trip through the done view must restore the visibility the environment decides,
        // not whatever the open view shows by default.
        page->statusBox()->setCurrentIndex(1);
        page->statusBox()->setCurrentIndex(0);
        EXPECT_EQ(page->onlineButton()->isVisible(), c.visible) << c.language;
    }
}

// B and A are open; C is done, and markDone gives it the latest generation date of the three.
TEST_P(OrderListPage, TitleClicksSortAllOrdersDescendingFirstThenToggle) {
    addOrder({{"ReferenceName", "B"}, {"generationDate", "2026-12-02"}}, false);
    const qint64 done = addOrder({{"ReferenceName", "C"}}, false);
    markDone(done, "EMail", "2026-12-03");
    addOrder({{"ReferenceName", "A"}, {"generationDate", "2026-12-01"}}, false);
    page->enterPage();
    ASSERT_EQ(model().rowCount(), 2);

    // The first click on a title sorts all orders, the done C included, and shows them descending
    // by date as C, B, A; a second click on the same title turns the order to ascending.
    clickTitle(Col::Bestelldatum);
    EXPECT_EQ(column(Col::Kommission), (QStringList{"C", "B", "A"}));
    clickTitle(Col::Bestelldatum);
    EXPECT_EQ(column(Col::Kommission), (QStringList{"A", "B", "C"}));
    // A different column starts descending again, here by name: C, B, A.
    clickTitle(Col::Kommission);
    EXPECT_EQ(column(Col::Kommission), (QStringList{"C", "B", "A"}));

    // After the sorting, the done view still shows only C, and the open view returns to its two
    // orders.
    page->statusBox()->setCurrentIndex(1);
    EXPECT_EQ(column(Col::Kommission), QStringList{"C"});
    page->statusBox()->setCurrentIndex(0);
    EXPECT_EQ(model().rowCount(), 2);
}

// Müller and Huber are open; Maier is done and has Müller in its remark, so a search for Mü shows
// whether commission hits come before remark hits.
TEST_P(OrderListPage, SearchRemembersItsTextAndSearchesCommissionThenRemark) {
    addOrder({{"ReferenceName", "Müller"}, {"NOTICE", "eilig"}}, false);
    const qint64 done = addOrder({{"ReferenceName", "Maier"}, {"NOTICE", "Müllerstraße"}}, false);
    markDone(done, "Fax", "2026-12-01");
    addOrder({{"ReferenceName", "Huber"}, {"NOTICE", "eilig"}}, false);
    page->enterPage();
    QLineEdit* edit = page->searchEdit();
    // The field starts with its hint as real text, not as a placeholder.
    ASSERT_EQ(edit->text(), "Kommissionssuche ...");

    // Typing before the field was clicked searches nothing.
    edit->setText("Hub");
    // setText before any click leaves the list as it was.
    EXPECT_EQ(model().rowCount(), 2);
    // The hint goes back in so that the click below has the hint text to remember.
    edit->setText("Kommissionssuche ...");

    // The click remembers the text the field held, here the hint, and empties the field without
    // filtering.
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(page->rememberedSearch(), "Kommissionssuche ...");
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(model().rowCount(), 2);

    // Typing M and then inserting ü builds Mü; Maier's remark also holds Müller, yet only the
    // commission hit Müller is listed.
    QTest::keyClicks(edit, "M");
    edit->insert("ü");
    EXPECT_EQ(column(Col::Kommission), QStringList{"Müller"});  // commission first, done or not
    edit->setText("eil");
    EXPECT_EQ(column(Col::Kommission), (QStringList{"Müller", "Huber"}));  // no commission: the remark
    edit->setText("straße");
    EXPECT_EQ(column(Col::Kommission), QStringList{"Maier"});  // done orders too
    EXPECT_TRUE(prompter.shown.empty());

    // No hit while typing: said in the page, no box for any letter; a hit
    // takes it away again. On Enter: the message.
    auto* noHit = page->findChild<QLabel*>(QStringLiteral("SearchNoHitLabel"));
    ASSERT_NE(noHit, nullptr);
    EXPECT_FALSE(noHit->isVisibleTo(page.get()));
    // keyClicks appends, so the field reads straßexy: no row matches, the label appears and no box
    // is shown.
    QTest::keyClicks(edit, "xy");
    EXPECT_EQ(model().rowCount(), 0);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(noHit->isVisibleTo(page.get()));
    EXPECT_EQ(noHit->text(), "Kein entsprechenden Datensatz gefunden !...");
    edit->setText("straße");
    EXPECT_FALSE(noHit->isVisibleTo(page.get()));
    // A replaced text with no hit brings the label back.
    edit->setText("xyz");
    EXPECT_TRUE(noHit->isVisibleTo(page.get()));
    EXPECT_TRUE(prompter.shown.empty());
    // Return on a text with no hit is the one case here that shows the no-data message.
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].id, "_t_err_noDataFound");

    // Enter in the empty field: the open orders again and the remembered text back.
    edit->clear();
    // The prompter is cleared so that the check after Return sees only what Enter in the empty
    // field shows, which must be nothing, while the hint comes back and the done order drops out
    // again.
    prompter.shown.clear();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), "Kommissionssuche ...");
    EXPECT_EQ(column(Col::Kommission).size(), 2);
    EXPECT_EQ(rowOf(done), -1);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_P(OrderListPage, RemarkAndCommissionGoThroughTheTextDialog) {
    struct Case {
        const char* what;
        bool commission;
        std::function<void(TBemForm*)> act;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"take a new remark", false,
         [](TBemForm* f) {
             f->edit()->setText("Liefertermin 3.1.");
             f->takeButton()->click();
         },
         "Liefertermin 3.1."},
        {"clear the remark", false, [](TBemForm* f) { f->clearButton()->click(); }, ""},
        {"cancel keeps it", false,
         [](TBemForm* f) {
             f->edit()->setText("anders");
             f->cancelButton()->click();
         },
         "alt"},
        {"take a commission", true,
         [](TBemForm* f) {
             f->edit()->setText("Frau Berg");
             f->takeButton()->click();
         },
         "Frau Berg"},
    };
    // Each case adds a fresh order whose commission and remark both read alt and reloads the page,
    // so an expected alt proves that cancel kept the old text.
    for (const Case& c : cases) {
        const qint64 id = addOrder({{"ReferenceName", "alt"}, {"NOTICE", "alt"}}, false);
        page->enterPage();
        makeCurrent(id);
        QString shownText, shownPrompt;
        bool buttonsEnabled = false;
        // The handler is queued before the dialog opens because editCommission and editRemark
        // return only once the dialog is closed; meanwhile the driver's timer acts on the dialog
        // and records the text, prompt and button states it found.
        modal.then<TBemForm>(c.what, [&](TBemForm* f) {
            shownText = f->edit()->text();
            shownPrompt = f->findChild<QLabel*>("Label_Bem")->text();
            buttonsEnabled = f->takeButton()->isEnabled() && f->clearButton()->isEnabled();
            c.act(f);
        });
        if (c.commission)
            page->editCommission();
        else
            page->editRemark();
        // done() confirms that a dialog of that type opened and was handled.
        EXPECT_TRUE(modal.done()) << c.what;
        EXPECT_EQ(shownText, "alt") << c.what;
        EXPECT_TRUE(buttonsEnabled) << c.what;
        EXPECT_TRUE(shownPrompt.startsWith(c.commission ? "Geben Sie hier bitte Ihren gewünschten Kommissionnamen"
                                                        : "Geben Sie hier bitte Ihren gewünschten Bemerkungstext"))
            << c.what;
        // The changed field must match in both the store and the grid cell, and the other field
        // must still read alt.
        EXPECT_EQ(row(id).text(c.commission ? "ReferenceName" : "NOTICE"), c.expected) << c.what;
        EXPECT_EQ(model().index(rowOf(id), c.commission ? Col::Kommission : Col::Bemerkung).data().toString(), c.expected) << c.what;
        EXPECT_EQ(row(id).text(c.commission ? "NOTICE" : "ReferenceName"), "alt") << c.what;
    }

    // A character the order file cannot hold is refused with the reason, and
    // the dialog stays open for the correction.
    {
        // A form used on its own, outside the page: the control character U+0007 makes take
        // refuse, writeBack return false and the result stay 0, with the problem label naming the
        // character.
        TBemForm form;
        form.setText(QStringLiteral("Zusatz\u0007"));
        form.takeButton()->click();
        EXPECT_FALSE(form.writeBack());
        EXPECT_EQ(form.result(), 0);
        EXPECT_FALSE(form.problemLabel()->isHidden());
        EXPECT_TRUE(form.problemLabel()->text().contains(QStringLiteral("U+0007")));
        // Editing the text hides the label; the next take succeeds and the text comes back without
        // the character.
        form.edit()->setText(QStringLiteral("Zusatz"));
        EXPECT_TRUE(form.problemLabel()->isHidden());
        form.takeButton()->click();
        EXPECT_TRUE(form.writeBack());
        EXPECT_EQ(form.text(), QStringLiteral("Zusatz"));
    }

    // An empty edit offers neither taking nor clearing.
    TBemForm form;
    form.setText("");
    EXPECT_FALSE(form.takeButton()->isEnabled());
    EXPECT_FALSE(form.clearButton()->isEnabled());
}

TEST_P(OrderListPage, DeleteAsksFirst) {
    const qint64 keep = addOrder({{"ReferenceName", "bleibt"}}, false);
    const qint64 gone = addOrder({{"ReferenceName", "weg"}}, false);
    page->enterPage();
    makeCurrent(gone);
    // Scripted answers go to the questions in order; this confirm question gets no, so both orders
    // stay.
    prompter.answers = {fitting::Answer::no};
    page->deleteCurrentOrder();
    ASSERT_EQ(prompter.shown.size(), 1u);
    // One yes/no question with the confirm-delete id comes before anything is removed.
    EXPECT_EQ(prompter.shown[0].id, "_t_Info_ConfirmDelete");
    EXPECT_EQ(prompter.shown[0].buttons, fitting::MessageButtons::yesNo);
    EXPECT_EQ(model().rowCount(), 2);

    makeCurrent(gone);
    // With yes, only the current order leaves the grid and the store.
    prompter.answers = {fitting::Answer::yes};
    page->deleteCurrentOrder();
    EXPECT_EQ(column(Col::Kommission), QStringList{"bleibt"});
    EXPECT_FALSE(orders::OrderList(*db_).order(gone).has_value());
    EXPECT_TRUE(orders::OrderList(*db_).order(keep).has_value());
}

TEST_P(OrderListPage, DuplicateButtonTakesExactlyOneMarkedOrder) {
    // a is a TARLO order with the -Start suffix, a power and an eye side; b is there so that two
    // orders can be marked.
    const qint64 a = addOrder({{"CLTYPE", "TARLO PT-Start"}, {"ReferenceName", "Anna"}, {"R0", "7.80"}, {"EYESIDE", "OD"}}, false);
    const qint64 b = addOrder({{"CLTYPE", "KOVA"}, {"ReferenceName", "Berta"}}, false);
    addFitters({"Berg", "Adam"});
    page->enterPage();

    // Nothing marked.
    page->duplicateButton()->click();
    EXPECT_EQ(messageIds(), std::vector<std::string>{"_t_inf_Duplicate"});
    EXPECT_FALSE(page->showingDoneOrders());

    // Two marked: refused, then the done orders.
    clickCellOf(a);
    clickCellOf(b);
    // The prompter is cleared so only the refusal counts; the page then switches to the done view,
    // which is empty here.
    prompter.shown.clear();
    page->duplicateButton()->click();
    EXPECT_EQ(messageIds(), std::vector<std::string>{"_t_inf_Duplicate2"});
    EXPECT_TRUE(page->showingDoneOrders());
    EXPECT_EQ(model().rowCount(), 0);

    // One marked: the dialog offers it without "-Start" and makes a new open order.
    page->showOpenOrders();
    // The view switch cleared both marks, so this single click leaves a as the only marked order.
    clickCellOf(a);
    prompter.shown.clear();
    QStringList offered;
    QString commission;
    QStringList fitters;
    QString chosen;
    page->onFitterChosen = [&](const QString& fitter) { chosen = fitter; };
    // The handler reads the offered grid as name=value pairs, the commission and the fitter list,
    // then changes commission and fitter and asks for a new order.
    modal.then<TPerformForm>("duplicate", [&](TPerformForm* f) {
        for (int r = 0; r < f->grid()->rowCount(); ++r) offered << f->grid()->item(r, 0)->text() + "=" + f->grid()->item(r, 1)->text();
        commission = f->commissionEdit()->text();
        for (int i = 0; i < f->fitterBox()->count(); ++i) fitters << f->fitterBox()->itemText(i);
        f->commissionEdit()->setText("Anna neu");
        f->fitterBox()->setCurrentText("Berg");
        f->newOrderButton()->click();
    });
    page->duplicateButton()->click();
    ASSERT_TRUE(modal.done());
    // The type is offered without -Start, and the power carries over as written.
    EXPECT_TRUE(offered.contains("TYP=TARLO PT")) << offered.join(", ").toStdString();
    EXPECT_TRUE(offered.contains("r0=7.80")) << offered.join(", ").toStdString();
    EXPECT_EQ(commission, "Anna");
    // The fitters come sorted although Berg was added first.
    EXPECT_EQ(fitters, (QStringList{"Adam", "Berg"}));
    EXPECT_EQ(chosen, "Berg");  // for the window's status bar
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_FALSE(page->showingDoneOrders());
    ASSERT_EQ(model().rowCount(), 3);
    // The copy is the one id among the three rows that is neither a nor b.
    qint64 copy = -1;
    for (int r = 0; r < model().rowCount(); ++r)
        if (model().id(r) != a && model().id(r) != b) copy = model().id(r);
    const orders::TableRow made = row(copy);
    // The copy carries the edited commission, the shortened type and the chosen fitter and is
    // open, while a keeps its -Start type.
    EXPECT_EQ(made.text("ReferenceName"), "Anna neu");
    EXPECT_EQ(made.text("CLTYPE"), "TARLO PT");
    EXPECT_EQ(made.text("FITTER"), "Berg");
    EXPECT_FALSE(made.flag("orderItemStatus"));
    EXPECT_EQ(row(a).text("CLTYPE"), "TARLO PT-Start");
}

}  // namespace
ORVA_TRANSMISSION_SUITE(OrderListPage);
}  // namespace orva::ui::order_page_test

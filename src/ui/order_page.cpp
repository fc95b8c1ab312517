/*
 * Shows the orders of the store in an editable grid, switching between open and done orders
 * through a combo box, and runs print, reprint, online send, ERP export and duplication on them.
 * OrderTableModel shows the rows of an orders::OrderList that setEnvironment creates, and the
 * ready() and list_ checks keep store actions from running before then. Cell clicks toggle marks
 * in the list and refresh one row, while header clicks and searches replace the whole view.
 * Failures arrive as orders::Status and go to the prompter; batch runs get the prompter, lot
 * question and callbacks for forms and progress.
 */
#include "ui/order_page.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "localisation/text_catalogue.h"
#include "localisation/translator.h"
#include "orders/display_date.h"
#include "orders/master_data.h"
#include "orders/order_details.h"
#include "platform/ini_file.h"
#include "transmission/erp_export.h"
#include "transmission/messages.h"
#include "transmission/order_service.h"
#include "transmission/print_run.h"
#include "transmission/send_run.h"
#include "ui/bem_form.h"
#include "ui/detail_form.h"
#include "ui/order_table_model.h"
#include "ui/perform_form.h"
#include "ui/tarlo_dlg_form.h"

namespace orva::ui {

using localisation::tid;
using localisation::TextEntry;

namespace {

// A pick list for a grid column: the editor offers the list's entries.
class PickListDelegate : public QStyledItemDelegate {
public:
    // The list comes from a function that is called each time an editor opens, so the fitter
    // column always offers the current fitterPickList_.
    PickListDelegate(std::function<QStringList()> items, QObject* parent) : QStyledItemDelegate(parent), items_(std::move(items)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        box->addItems(items_());
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        const QString current = index.data(Qt::EditRole).toString();
        // A cell value missing from the list is added so the editor shows it; an empty value that
        // isn't listed leaves the box with no selection (index -1).
        if (box->findText(current) < 0 && !current.isEmpty()) box->addItem(current);
        box->setCurrentIndex(box->findText(current));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        // setData is called only when the choice differs, so opening and closing an editor without
        // a change writes nothing.
        if (box->currentText() != index.data(Qt::EditRole).toString()) model->setData(index, box->currentText(), Qt::EditRole);
    }

private:
    std::function<QStringList()> items_;
};

// The length is taken from the entry itself rather than from a terminator.
QString german(const TextEntry& e) { return QString::fromUtf8(e.german.data(), static_cast<qsizetype>(e.german.size())); }

fitting::UserMessage message(const TextEntry& e, fitting::MessageIcon icon = fitting::MessageIcon::information,
                             fitting::MessageButtons buttons = fitting::MessageButtons::ok) {
    // By default the message shows an information icon with a single OK button.
    return {std::string(e.id), std::string(e.german), icon, buttons};
}

// Sets the wait cursor for one scope and restores it on exit. Copying is deleted so that each set
// is matched by exactly one restore.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

// The order of steps matters here: model_ must exist before buildGrid attaches it, and tarloForm_
// before lots_, which keeps a reference to it.
OrderPage::OrderPage(fitting::Prompter& prompter, QWidget* parent) : QWidget(parent), prompter_(prompter) {
    setObjectName(QStringLiteral("OrderPage"));
    model_ = new OrderTableModel(this);
    // Store failures inside the model reach the fitter the same way as those of the page's own
    // calls.
    model_->onFailure = [this](const orders::Status& s) { showStatus(s); };
    auto* layout = new QVBoxLayout(this);
    buildButtons();
    buildGrid();
    buildMenu();
    bemForm_ = new TBemForm(this);
    detailForm_ = new TDetailForm(this);
    performForm_ = new TPerformForm(this);
    performForm_->setPrompter(&prompter_);
    tarloForm_ = new TTARLODlgForm(this);
    lots_ = std::make_unique<TarloLotQuestion>(*tarloForm_);

    auto* top = new QHBoxLayout;
    top->addWidget(statusBox_);
    top->addWidget(searchEdit_, 1);
    top->addWidget(noHit_);
    top->addWidget(duplicateButton_);
    top->addWidget(exportButton_);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(faxButton_);
    bottom->addWidget(reprintButton_);
    bottom->addStretch(1);
    bottom->addWidget(onlineButton_);
    layout->addLayout(bottom);
    updateOnlineButton();
}

OrderPage::~OrderPage() = default;

QProgressDialog* OrderPage::sendProgress() const { return progress_.data(); }

void OrderPage::buildButtons() {
    auto button = [this](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setMinimumHeight(30);
        return b;
    };
    faxButton_ = button("PrintOrderBtn", QStringLiteral("Fax ausdrucken"), QStringLiteral("Bestellung per Fax"));
    onlineButton_ = button("MailOrderBtn", QStringLiteral("Online Bestellung"), QStringLiteral("Online-Bestellung"));
    reprintButton_ = button("OrderReportBtn", QStringLiteral("Bestellung ausdrucken"), QString());
    // The reprint button stays hidden until setView switches to done orders.
    reprintButton_->hide();
    exportButton_ = button("ExportBtn", QStringLiteral("ERP Export"), QStringLiteral("Export an das ERP System"));
    duplicateButton_ = button("OrderDButtN", QStringLiteral("Bestellung duplizieren"), QStringLiteral("Bestellung duplizieren!"));
    connect(faxButton_, &QPushButton::clicked, this, [this] { faxPrint(); });
    connect(onlineButton_, &QPushButton::clicked, this, [this] { sendOnline(); });
    connect(reprintButton_, &QPushButton::clicked, this, [this] { reprintDoneOrders(); });
    connect(exportButton_, &QPushButton::clicked, this, [this] { exportErp(); });
    connect(duplicateButton_, &QPushButton::clicked, this, [this] { duplicateMarkedOrder(); });

    statusBox_ = new QComboBox(this);
    statusBox_->setObjectName(QStringLiteral("OrderStatBox"));
    statusBox_->addItems({QStringLiteral("unerledigte Bestellungen"), QStringLiteral("erledigte Bestellungen")});
    // Index 0 is the open view and index 1 the done view, which matches the check in
    // statusChanged.
    connect(statusBox_, &QComboBox::currentIndexChanged, this, [this](int i) { statusChanged(i); });

    searchEdit_ = new QLineEdit(QStringLiteral("Kommissionssuche ..."), this);
    searchEdit_->setObjectName(QStringLiteral("SearchEdit"));
    searchEdit_->setToolTip(QStringLiteral("Kommissions.- und Bemerkungssuche "));
    // The filter catches mouse presses on the field; see eventFilter.
    searchEdit_->installEventFilter(this);
    connect(searchEdit_, &QLineEdit::textChanged, this, [this](const QString& t) { searchChanged(t); });
    connect(searchEdit_, &QLineEdit::returnPressed, this, [this] { searchEntered(); });
    // Typing answers a search without a hit here, not with a box per letter.
    noHit_ = new QLabel(this);
    noHit_->setObjectName(QStringLiteral("SearchNoHitLabel"));
    noHit_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    noHit_->hide();
}

void OrderPage::buildGrid() {
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("OrderGrid"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A click marks the row; typing or F2 edits the cell.
    grid_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(OrderTableModel::Aktiv, 32);
    grid_->setColumnHidden(OrderTableModel::No, true);
    grid_->setColumnWidth(OrderTableModel::Kommission, 160);
    grid_->setColumnWidth(OrderTableModel::Bestelldatum, 110);
    // The eye column offers only L and R.
    grid_->setItemDelegateForColumn(OrderTableModel::Auge,
                                    new PickListDelegate([] { return QStringList{QStringLiteral("L"), QStringLiteral("R")}; }, grid_));
    grid_->setItemDelegateForColumn(OrderTableModel::Anpasser, new PickListDelegate([this] { return fitterPickList_; }, grid_));
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& i) { cellClicked(i); });
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex&) { showDetails(); });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { titleClicked(c); });
    // A right click first makes the row under the pointer current, so the menu actions act on it.
    // No menu appears when no valid row is current.
    connect(grid_, &QTableView::customContextMenuRequested, this, [this](const QPoint& p) {
        const QModelIndex at = grid_->indexAt(p);
        if (at.isValid()) grid_->setCurrentIndex(at);
        if (currentRow() >= 0) menu_->popup(grid_->viewport()->mapToGlobal(p));
    });
}

void OrderPage::buildMenu() {
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("OrderPopupMenu"));
    // Each action gets an object name and calls the given member function.
    auto action = [this](const char* name, const QString& caption, void (OrderPage::*slot)()) {
        QAction* a = menu_->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
    };
    action("MenuKommission", QStringLiteral("Kommission einfügen"), &OrderPage::editCommission);
    action("MenuDuplicate", QStringLiteral("Bestellung duplizieren"), &OrderPage::duplicateCurrentOrder);
    action("MenuDelete", QStringLiteral("Bestellung löschen"), &OrderPage::deleteCurrentOrder);
    action("MenuNotice", QStringLiteral("Bemerkung editieren"), &OrderPage::editRemark);
    menu_->addSeparator();
    action("MenuDetails", QStringLiteral("Details anzeigen"), &OrderPage::showDetails);
}

void OrderPage::setEnvironment(OrderPageEnvironment environment) {
    env_ = std::move(environment);
    // Without a store the list is null and the model gets no list. Clearing the model drops any
    // rows of an earlier store.
    list_ = env_.db ? std::make_unique<orders::OrderList>(*env_.db) : nullptr;
    model_->setList(list_.get());
    model_->clear();
    performForm_->setStore(env_.db, env_.ini);
    orders::OrderContext ctx;
    ctx.user = env_.userName;
    ctx.language = env_.printLanguage;
    ctx.decimalSeparator = env_.decimalSeparator;
    performForm_->setContext(ctx);
    // The fitter list is only read when a store is set.
    if (env_.db) refreshFitterPickList();
    updateOnlineButton();
}

QString OrderPage::text(const TextEntry& entry) const {
    // Falls back to the catalogue's German text when no translator is set.
    if (translator_) return QString::fromStdString(translator_->text(entry));
    return german(entry);
}

void OrderPage::showStatus(const orders::Status& s) {
    // Success shows nothing, so callers can pass every status through here.
    if (s.ok) return;
    prompter_.ask(transmission::statusMessage(s));
}

void OrderPage::showView(const std::optional<orders::OrderView>& view, const orders::Status& status) {
    // When there is no view, the grid is emptied and the failure shown.
    if (!view) {
        model_->clear();
        showStatus(status);
        return;
    }
    showStatus(model_->setView(*view));
}

int OrderPage::currentRow() const {
    const QModelIndex i = grid_->currentIndex();
    // A current index beyond the model's rows, left after rows were removed, counts as no row
    // (-1).
    return i.isValid() && i.row() < model_->rowCount() ? i.row() : -1;
}

void OrderPage::updateOnlineButton() {
    onlineButton_->setEnabled(env_.onlineAvailable);
    // This only hides the button; setView shows it again for the open view under the same language
    // rule.
    if (env_.languageCode == QLatin1String("PLK")) onlineButton_->hide();
}

// --- views ---------------------------------------------------------------

void OrderPage::setView(bool done) {
    showingDone_ = done;
    {
        // The blocker keeps currentIndexChanged from calling statusChanged, which would call
        // setView again.
        const QSignalBlocker block(statusBox_);
        statusBox_->setCurrentIndex(done ? 1 : 0);
    }
    if (ready()) {
        // Every switch clears the marks; a read-only store has none to clear.
        const orders::Status s = env_.db->isReadOnly() ? orders::Status::success() : list_->clearMarks();
        // The view is loaded only after the marks were cleared; if clearing fails, the grid is
        // emptied and the failure shown.
        if (s) showView(orders::OrderView::byStatus(done), s);
        else showView(std::nullopt, s);
    }
    // Fax and online buttons belong to the open view, reprint to the done view. Visibility does
    // not check onlineAvailable, which only sets whether the button is enabled.
    faxButton_->setVisible(!done);
    onlineButton_->setVisible(!done && env_.languageCode != QLatin1String("PLK"));
    reprintButton_->setVisible(done);
    if (onViewChanged) onViewChanged(done);
}

void OrderPage::showOpenOrders() { setView(false); }
void OrderPage::showDoneOrders() { setView(true); }

void OrderPage::enterPage() {
    // Every column at least as wide as its title, in the language shown.
    auto* header = grid_->horizontalHeader();
    // Hidden columns are skipped, and widths only grow, never shrink.
    for (int c = 0; c < model_->columnCount(); ++c)
        if (!grid_->isColumnHidden(c) && grid_->columnWidth(c) < header->sectionSizeHint(c))
            grid_->setColumnWidth(c, header->sectionSizeHint(c));
    showOpenOrders();
    updateOnlineButton();
    grid_->setFocus();
    // The first row is selected with the commission cell current, so typing at once edits the
    // commission.
    if (model_->rowCount() > 0) {
        grid_->setCurrentIndex(model_->index(0, OrderTableModel::Kommission));
        grid_->selectRow(0);
    }
}

void OrderPage::statusChanged(int index) {
    // The button is hidden first; setView shows it again only for the open view.
    onlineButton_->hide();
    setView(index == 1);
}

// --- marking and sorting -------------------------------------------------

void OrderPage::cellClicked(const QModelIndex& index) {
    if (!index.isValid() || !list_) return;
    // The list toggles the mark for this order and this column's field. On success only that row
    // is reloaded, not the whole view.
    const qint64 id = model_->id(index.row());
    const QString column = OrderTableModel::field(index.column());
    const orders::Status s = list_->toggleMark(id, column);
    if (!s) {
        showStatus(s);
        return;
    }
    model_->refreshRow(id);
}

void OrderPage::titleClicked(int column) {
    if (!list_) return;
    const QString field = OrderTableModel::field(column);
    // Columns with no field name do nothing when their title is clicked.
    if (field.isEmpty()) return;
    orders::Status s;
    const auto view = list_->titleClickView(field, &s);
    showView(view, s);
}

// --- search --------------------------------------------------------------

bool OrderPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == searchEdit_ && event->type() == QEvent::MouseButtonPress) {
        // The field's text is kept before it is cleared, so a later Enter on an empty field can
        // restore it.
        rememberedSearch_ = searchEdit_->text();
        // Emptying the field is no search of its own.
        const QSignalBlocker block(searchEdit_);
        searchEdit_->clear();
    }
    return QWidget::eventFilter(watched, event);
}

void OrderPage::searchChanged(const QString& text) {
    // Live searching happens only when the field held text at the last click. After a click on an
    // empty field, typing searches only on Enter.
    if (rememberedSearch_.isEmpty()) return;
    search(text, false);
}

void OrderPage::searchEntered() {
    const QString t = searchEdit_->text();
    noHit_->hide();
    // Enter with text searches and shows a message when nothing is found. Enter on an empty field
    // returns to the open orders.
    if (!t.isEmpty()) {
        search(t, true);
        return;
    }
    showOpenOrders();
    // The text put back is the remembered one, not a search.
    const QSignalBlocker block(searchEdit_);
    searchEdit_->setText(rememberedSearch_);
}

void OrderPage::search(const QString& text, bool translated) {
    if (!list_) return;
    {
        // The wait cursor covers only the queries and is restored before any message box appears.
        WaitCursor wait;
        // Commission first; the remark only when no commission contains the text.
        for (const char* column : {"referenceName", "NOTICE"}) {
            orders::Status s;
            const auto view = orders::OrderView::containing(*env_.db, QString::fromLatin1(column), text, &s);
            // A failure in either query empties the grid and stops the search. For example, a text
            // matching no commission but one remark gives an empty first pass, then the remark
            // hit.
            if (!view || !(s = model_->setView(*view))) {
                model_->clear();
                showStatus(s);
                return;
            }
            if (model_->rowCount() > 0) break;
        }
    }
    // The red label is updated on every search, typed or entered.
    const bool found = model_->rowCount() > 0;
    const TextEntry e = tid("_t_err_noDataFound");
    noHit_->setText(this->text(e));
    noHit_->setVisible(!found);
    // Enter, the fitter's deliberate search, is answered with the message too.
    if (!found && translated)
        prompter_.ask({std::string(e.id), std::string(e.german), fitting::MessageIcon::error, fitting::MessageButtons::ok});
}

// --- row operations ------------------------------------------------------

void OrderPage::editText(const QString& column, const QString& prompt) {
    // Nothing happens without a current row or a list. The dialog starts from the cell's current
    // value.
    const int r = currentRow();
    if (r < 0 || !list_) return;
    const qint64 id = model_->id(r);
    bemForm_->setText(model_->row(r).text(column));
    bemForm_->setPrompt(prompt);
    bemForm_->exec();
    // When the dialog's writeBack is false, nothing is stored.
    if (!bemForm_->writeBack()) return;
    const orders::Status s = list_->setField(id, column, bemForm_->text());
    if (!s) {
        showStatus(s);
        return;
    }
    model_->refreshRow(id);
}

void OrderPage::editRemark() { editText(QStringLiteral("Notice"), text(tid("_t_inf_Notice"))); }
void OrderPage::editCommission() { editText(QStringLiteral("ReferenceName"), text(tid("_t_inf_refernce"))); }

void OrderPage::deleteCurrentOrder() {
    const int r = currentRow();
    if (r < 0 || !list_) return;
    // Any answer other than yes leaves the order in place.
    if (prompter_.ask(message(tid("_t_Info_ConfirmDelete"), fitting::MessageIcon::confirmation, fitting::MessageButtons::yesNo)) !=
        fitting::Answer::yes)
        return;
    const orders::Status s = list_->deleteOrder(model_->id(r));
    if (!s) {
        showStatus(s);
        return;
    }
    // The row leaves the model only after the store has deleted the order.
    model_->removeOrderRow(r);
}

void OrderPage::duplicateCurrentOrder() {
    const int r = currentRow();
    if (r < 0 || !ready()) return;
    // The form gets the current fitter list before the row's values. The open view is reloaded
    // afterwards, whether or not an order was placed.
    performForm_->setFitters(fitterPickList_);
    performForm_->fill(model_->row(r));
    execDuplicate();
    showOpenOrders();
}

void OrderPage::duplicateMarkedOrder() {
    if (!ready()) return;
    // The list decides from the marks. Several shows its message and switches to done orders, One
    // opens the duplicate form, and None shows its message; One and None then reload the open
    // view.
    const orders::OrderList::DuplicatePick pick = list_->duplicateCandidate();
    switch (pick.check) {
    case orders::OrderList::DuplicateCheck::Several:
        if (!pick.message.message.isEmpty())
            prompter_.ask({pick.message.textId.toStdString(), pick.message.message.toStdString(), fitting::MessageIcon::information,
                           fitting::MessageButtons::ok});
        showDoneOrders();
        return;
    case orders::OrderList::DuplicateCheck::One:
        performForm_->setFitters(fitterPickList_);
        performForm_->fill(pick.row);
        execDuplicate();
        break;
    case orders::OrderList::DuplicateCheck::None:
        if (!pick.message.message.isEmpty())
            prompter_.ask({pick.message.textId.toStdString(), pick.message.message.toStdString(), fitting::MessageIcon::information,
                           fitting::MessageButtons::ok});
        break;
    }
    showOpenOrders();
}

void OrderPage::execDuplicate() {
    // onFitterChosen fires only when the dialog placed a new order: a valid id different from
    // before. For example, 17 before and 17 after means nothing was placed.
    const qint64 before = performForm_->placedId();
    performForm_->exec();
    if (performForm_->placedId() >= 0 && performForm_->placedId() != before && onFitterChosen)
        onFitterChosen(performForm_->placedFitter());
}

void OrderPage::showDetails() {
    const int r = currentRow();
    if (r < 0 || !ready()) return;
    const orders::TableRow& row = model_->row(r);
    // The detail labels are translated here, because orderDetails receives them as plain texts.
    orders::DetailTexts words;
    words.normalDelivery = text(tid("_t_lab_Ltv"));
    words.selectFitter = text(tid("_t_lab_SelectedFitter"));
    words.withExchange = text(tid("_t_lab_withExchange"));
    words.withoutExchange = text(tid("_LABEL_OhneR"));
    orders::OrderDetails details =
        orders::orderDetails(*env_.db, row, *env_.ini, env_.printLanguage, env_.decimalSeparator, words);
    // A non-empty status is replaced by the translated status line, filled with the display date
    // and the order medium.
    if (!details.status.isEmpty())
        details.status = transmission::fillPercentS(text(tid("_t_lab_status")),
                                                    {orders::displayDate(row.text(QStringLiteral("generationDate"))), row.text(QStringLiteral("Bestellmedium"))});
    detailForm_->setDetails(details);
    QApplication::beep();
    detailForm_->exec();
}

void OrderPage::refreshFitterPickList() {
    if (!env_.db) return;
    orders::Status s;
    if (const auto fitters = orders::fitters(*env_.db, &s))
        orders::refreshFitterPickList(fitterPickList_, *fitters);
    else
        showStatus(s);
}

void OrderPage::refreshRows(const QList<qint64>& ids) {
    for (qint64 id : ids) model_->refreshRow(id);
}

// --- print, send, export -------------------------------------------------

transmission::OrderFormLabels OrderPage::formLabels() const {
    transmission::OrderFormLabels l;
    l.customerNumber = text(tid("_TEXT_ClientCustomerID"));
    l.customerName = text(tid("_TEXT_ClientCustomerName"));
    l.mail = text(tid("_TEXT_ClientMail"));
    l.phone = text(tid("_TEXT_ClientPhone"));
    l.fax = text(tid("_TEXT_ClientFax"));
    l.commission = text(tid("_TEXT_PrintName"));
    l.eyeSide = text(tid("_TEXT_PrintEyeSide"));
    l.fitter = text(tid("_TEXT_PrintFitter"));
    l.exchange = text(tid("_TEXT_PrintExchange"));
    return l;
}

QString OrderPage::presentForm(const transmission::OrderFormData& form) {
    // A named printer is used first, then a PDF file, and otherwise the preview dialog. An empty
    // return means success; any other text names what failed, or is kFormNotPrinted.
    if (!printerName_.isEmpty()) return transmission::printOrderForm(printerName_, form);
    QPrinter printer(QPrinter::HighResolution);
    if (!pdfFile_.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile_);
        return transmission::paintOrderForm(printer, form) ? QString() : QStringLiteral("PDF: ") + pdfFile_;
    }
    bool painted = true;
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("OrderPreview"));
    preview.setWindowTitle(faxButton_->text());
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&](QPrinter* p) { painted = transmission::paintOrderForm(*p, form) && painted; });
    preview.resize(900, 1000);
    // The preview accepts only when its print action handed the pages to
    // the printer; closing it prints nothing, and nothing counts as faxed.
    if (preview.exec() != QDialog::Accepted) return transmission::kFormNotPrinted;
    return painted ? QString() : QStringLiteral("QPrinter");
}

void OrderPage::faxPrint() {
    if (!ready()) return;
    // showForm is set after construction, so each run presents its forms through presentForm.
    transmission::PrintRunContext c{*env_.db, prompter_, *lots_, env_.printLanguage, QDate::currentDate(), formLabels(), {}};
    c.showForm = [this](const transmission::OrderFormData& form) { return presentForm(form); };
    const transmission::PrintResult r = transmission::faxPrint(c);
    // Not printed: the orders stay marked for the next try.
    if (r.outcome == transmission::PrintOutcome::Cancelled || r.outcome == transmission::PrintOutcome::NotShown) {
        refreshRows(r.ids);
        return;
    }
    // The result decides whether the done or the open view follows.
    if (r.showDoneOrders())
        showDoneOrders();
    else
        showOpenOrders();
}

void OrderPage::reprintDoneOrders() {
    if (!ready()) return;
    transmission::PrintRunContext c{*env_.db, prompter_, *lots_, env_.printLanguage, QDate::currentDate(), formLabels(), {}};
    c.showForm = [this](const transmission::OrderFormData& form) { return presentForm(form); };
    const transmission::PrintResult r = transmission::reprintDoneOrders(c);
    // With no orders to reprint, the view stays as it is.
    if (r.outcome == transmission::PrintOutcome::NoOrders) return;
    showOpenOrders();
}

void OrderPage::sendOnline() {
    if (!ready()) return;
    // Said before anything is written or asked: without an address nothing can go out.
    if (env_.services.orderService.isEmpty()) {
        transmission::showError(prompter_, QStringLiteral("_ERR_ServiceAddress"),
                                transmission::fillPercentS(text(tid("_ERR_ServiceAddress")), {QStringLiteral("UploadFile")}));
        return;
    }
    transmission::OrderService service(*env_.db, env_.services, prompter_);
    transmission::TXMLOrder xml;
    // progress_ holds the dialog during the run so sendProgress can reach it; afterwards it is
    // closed, deleted later and cleared.
    auto* progress = new QProgressDialog(this);
    progress_ = progress;
    progress->setObjectName(QStringLiteral("SendProgress"));
    progress->setWindowTitle(QStringLiteral("Online Bestellung"));
    progress->setWindowModality(Qt::WindowModal);
    // With auto close and reset off, reaching the maximum neither closes nor resets the dialog. A
    // minimum duration of 0 shows it at once.
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(0);
    progress->setCancelButtonText(QStringLiteral("Abbrechen"));

    transmission::SendRunContext c{*env_.db,
                                   prompter_,
                                   *lots_,
                                   env_.versionText,
                                   transmission::orderFileName(*env_.ini, env_.programDir, QDateTime::currentDateTime()),
                                   QDate::currentDate(),
                                   [&service](const QString& file) { return service.sendOrder(file); },
                                   {}};
    c.serviceTimeoutSeconds = env_.services.timeoutSeconds;
    // The index runs from 0 to count, where count is the upload step, and the maximum is count +
    // 1. With three orders, the products show "1", "2" and "3" of 3, then index 3 shows the upload
    // text at 3 of 4 and the bar switches to busy.
    c.progress = [this, progress](int index, int count, const QString& product) {
        progress->setMaximum(count + 1);
        if (index < count) {
            progress->setLabelText(transmission::fillPercentS(text(tid("_t_inf_SendProgress")),
                                                              {QString::number(index + 1), QString::number(count), product}));
        } else {
            progress->setLabelText(text(tid("_t_inf_SendUpload")));
        }
        progress->setValue(index);
        // Processing events lets a click on the cancel button be seen before wasCanceled is
        // checked; returning false tells the run to stop.
        QApplication::processEvents();
        if (progress->wasCanceled()) return false;
        // Waiting for the service: the bar moves, and cancel stops the wait
        // (the service may have the order by then; the run says so).
        if (index == count) progress->setRange(0, 0);
        return true;
    };
    // The service checks the same cancel button while it waits for an answer.
    service.setCancelCheck([progress] { return progress->wasCanceled(); });
    const transmission::SendResult r = transmission::sendMarkedOrders(xml, c);
    progress->close();
    progress->deleteLater();
    progress_ = nullptr;
    // After a cancel, only the touched rows are reloaded so their marks show.
    if (r.outcome == transmission::SendOutcome::Cancelled) {
        refreshRows(r.ids);
        return;
    }
    if (r.showDoneOrders())
        showDoneOrders();
    else
        showOpenOrders();
}

void OrderPage::exportErp() {
    if (!ready()) return;
    const transmission::ErpResult r = transmission::exportErp(*env_.db, *env_.ini, env_.programDir, prompter_);
    // Only the NoOrders outcome reloads the open view; every other outcome leaves the grid as it
    // is.
    if (r.outcome == transmission::ErpOutcome::NoOrders) showOpenOrders();
}

}  // namespace orva::ui

/*
 * Builds a two-column page: a form of nine master data fields taken from kFields, and a grid of
 * fitters with add and delete buttons. loadFields fills the form from the store's database through
 * orders::loadMasterData and masterDataField. SaveBtnClick checks every field's text with
 * nonXmlTextProblem and saves the whole form only if all of them pass. Adding or deleting a fitter
 * writes to the database, then rebuilds the grid with readFitters and calls onFittersChanged on
 * success. The country field is a combo box rather than a line edit, so every loop over kFields
 * branches on the control name "isoCountryCode".
 */
#include "ui/master_data_page.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "fitting/prompter.h"
#include "orders/master_data.h"
#include "orders/xml_text_check.h"
#include "transmission/messages.h"
#include "ui/order_store.h"
#include "ui/ui_texts.h"

namespace orva::ui {

namespace {

using localisation::tid;

// Control, label and column of each field, in the page's order.
struct FieldPlan {
    const char* control;
    const char* label;
    const char* column;
};
// The row order sets the form's order and the order in which SaveBtnClick checks the fields, so
// the first failing row is the one reported. The control and column names differ in case for
// clientID and responseMail, so the two names must not be swapped.
constexpr FieldPlan kFields[] = {
    {"clientName", "Name:", "clientName"},        {"street", "Strasse:", "street"},
    {"zip", "Postleitzahl:", "zip"},              {"city", "Ort:", "city"},
    {"isoCountryCode", "Land:", "isoCountryCode"}, {"phone", "Telefonnummer:", "phone"},
    {"fax", "Faxnummer:", "fax"},                 {"clientID", "Kundennummer:", "clientid"},
    {"responseMail", "E-Mailadresse:", "responsemail"},
};

}  // namespace

MasterDataPage::MasterDataPage(OrderStore& store, fitting::Prompter& prompter, QWidget* parent)
    : QWidget(parent), store_(store), prompter_(prompter) {
    setObjectName(QStringLiteral("StammdatenPage"));
    setProperty("caption", QStringLiteral("MasterData"));
    auto* columns = new QHBoxLayout(this);

    auto* data = new QGroupBox(this);
    data->setObjectName(QStringLiteral("MasterDataGroup"));
    auto* form = new QFormLayout(data);
    for (const FieldPlan& f : kFields) {
        auto* label = new QLabel(QString::fromUtf8(f.label), data);
        label->setObjectName(QStringLiteral("Label_") + QString::fromLatin1(f.control));
        QWidget* edit = nullptr;
        // Only this row builds a combo box and keeps it in country_, which field(), loadFields and
        // SaveBtnClick find by this same control name.
        if (QLatin1String(f.control) == QLatin1String("isoCountryCode")) {
            country_ = new QComboBox(data);
            // Being editable lets the user type a code that is not in the list, and it gives the
            // box the line edit that field() returns.
            country_->setEditable(true);
            country_->addItems({QStringLiteral("DE"), QStringLiteral("CH"), QStringLiteral("AT"), QStringLiteral("ESP"),
                                QStringLiteral("ITA"), QStringLiteral("PL"), QStringLiteral("SLO")});
            // Index -1 leaves the box empty until loadFields sets the stored text.
            country_->setCurrentIndex(-1);
            edit = country_;
        } else {
            edit = new QLineEdit(data);
        }
        // field() finds the line edits by this object name, and SaveBtnClick finds the label
        // through "Label_" plus the same name.
        edit->setObjectName(QString::fromLatin1(f.control));
        edit->setMinimumWidth(260);
        label->setBuddy(edit);
        form->addRow(label, edit);
    }
    save_ = new QPushButton(QStringLiteral("Speichern"), data);
    save_->setObjectName(QStringLiteral("SaveBtn"));
    form->addRow(QString(), save_);
    columns->addWidget(data, 1);

    auto* fitters = new QGroupBox(this);
    fitters->setObjectName(QStringLiteral("FitterGroup"));
    auto* fl = new QVBoxLayout(fitters);
    auto* hint = new QLabel(QStringLiteral("Hier können Sie Ihre Anpasser hinterlegen:"), fitters);
    hint->setObjectName(QStringLiteral("FitterLabel"));
    fl->addWidget(hint);
    auto* row = new QHBoxLayout;
    fitterEdit_ = new QLineEdit(fitters);
    fitterEdit_->setObjectName(QStringLiteral("FitterEdit"));
    auto* add = new QPushButton(QStringLiteral("+"), fitters);
    add->setObjectName(QStringLiteral("AddFitterBtn"));
    add->setToolTip(QStringLiteral("Anpasser hinzufügen"));
    auto* remove = new QPushButton(QStringLiteral("-"), fitters);
    remove->setObjectName(QStringLiteral("DeleteFitterBtn"));
    remove->setToolTip(QStringLiteral("Anpasser löschen"));
    row->addWidget(fitterEdit_, 1);
    row->addWidget(add);
    row->addWidget(remove);
    fl->addLayout(row);
    // Each row's item carries the fitter's database id under Qt::UserRole, and DeleteFitterClick
    // reads it from there.
    grid_ = new QTableWidget(0, 1, fitters);
    grid_->setObjectName(QStringLiteral("AnpassGrid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Anpasser :")});
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Names cannot be edited in the grid; the grid changes only through add and delete, each of
    // which reads it again from the database.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fl->addWidget(grid_, 1);
    columns->addWidget(fitters, 1);

    connect(save_, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
    connect(add, &QPushButton::clicked, this, [this] { AddFitterClick(); });
    connect(remove, &QPushButton::clicked, this, [this] { DeleteFitterClick(); });
}

// Returns nullptr for a name that is not a child line edit, and callers dereference the result
// unchecked, so only control names from kFields may be passed.
QLineEdit* MasterDataPage::field(const QString& objectName) const {
    if (objectName == QLatin1String("isoCountryCode")) return country_->lineEdit();
    return findChild<QLineEdit*>(objectName);
}

int MasterDataPage::loadFields() {
    orders::MasterData data;
    const int result = orders::loadMasterData(store_.database(), data);
    // On failure the fields keep what they show.
    if (result < 0) return result;
    for (const FieldPlan& f : kFields) {
        // The pointer is dereferenced unchecked, so every column in kFields must be one that
        // masterDataField knows.
        const QString value = *orders::masterDataField(data, QString::fromLatin1(f.column));
        // setEditText is used rather than an index, so a stored code that is not in the list still
        // shows.
        if (QLatin1String(f.control) == QLatin1String("isoCountryCode")) country_->setEditText(value);
        else field(QString::fromLatin1(f.control))->setText(value);
    }
    return result;
}

void MasterDataPage::enter() {
    grid_->setHorizontalHeaderLabels({uiText(translator_, tid("_Label_Fitter"))});
    readFitters();
}

void MasterDataPage::readFitters() {
    // The rows are cleared first, so a failed read leaves an empty grid rather than stale names.
    grid_->setRowCount(0);
    const auto list = orders::fitters(store_.database());
    if (!list) return;
    grid_->setRowCount(static_cast<int>(list->size()));
    for (int i = 0; i < list->size(); ++i) {
        auto* item = new QTableWidgetItem((*list)[i].name);
        item->setData(Qt::UserRole, (*list)[i].id);
        grid_->setItem(i, 0, item);
    }
    // Selecting the first row gives DeleteFitterClick a current item without a click.
    if (grid_->rowCount() > 0) grid_->setCurrentCell(0, 0);
}

void MasterDataPage::SaveBtnClick() {
    // These values go into every order file; the file cannot carry control
    // characters, so they are refused here rather than lost there.
    for (const FieldPlan& f : kFields) {
        const QString control = QString::fromLatin1(f.control);
        const QString text = control == QLatin1String("isoCountryCode") ? country_->currentText() : field(control)->text();
        // The field as its label reads on the page, in the fitter's language.
        const auto* shown = findChild<QLabel*>(QStringLiteral("Label_") + control);
        // Falls back to the label text from kFields if the label is not found. The trailing colon
        // is dropped, so "Ort:" becomes "Ort".
        QString label = shown ? shown->text() : QString::fromUtf8(f.label);
        if (label.endsWith(QLatin1Char(':'))) label.chop(1);
        // The first problem stops the save before anything is written to the database.
        if (const auto problem = orders::nonXmlTextProblem(orders::fieldWhat(label), text)) {
            prompter_.ask(fitting::message({*problem}, fitting::MessageIcon::error));
            if (control != QLatin1String("isoCountryCode")) field(control)->setFocus();
            return;
        }
    }
    // Reached only when all nine fields passed; a fresh MasterData is filled with every column, so
    // the save writes the whole form.
    orders::MasterData data;
    for (const FieldPlan& f : kFields) {
        const QString column = QString::fromLatin1(f.column);
        *orders::masterDataField(data, column) = QLatin1String(f.control) == QLatin1String("isoCountryCode")
                                                     ? country_->currentText()
                                                     : field(QString::fromLatin1(f.control))->text();
    }
    const orders::Status s = orders::saveMasterData(store_.database(), data);
    // A true Status reports the information message and a false one reports the error message;
    // each passes the text id together with its German text.
    if (s) {
        const auto e = tid("_t_dat_done");
        prompter_.ask({std::string(e.id), std::string(e.german), fitting::MessageIcon::information, fitting::MessageButtons::ok});
    } else {
        const auto e = tid("_t_dat_failed");
        prompter_.ask({std::string(e.id), std::string(e.german), fitting::MessageIcon::error, fitting::MessageButtons::ok});
    }
}

void MasterDataPage::AddFitterClick() {
    const QString name = fitterEdit_->text();
    // An empty name is ignored without a message.
    if (name.isEmpty()) return;
    if (const auto problem = orders::nonXmlTextProblem(localisation::catalogueText(tid("_t_txt_TheFitter")), name)) {
        prompter_.ask(fitting::message({*problem}, fitting::MessageIcon::error));
        return;
    }
    const orders::Status s = orders::addFitter(store_.database(), name);
    // The grid is read again even after a failure, so it always mirrors the database.
    if (!s) prompter_.ask(transmission::statusMessage(s));
    readFitters();
    // Selects the last row. With an empty grid the row is -1, which leaves no current cell.
    grid_->setCurrentCell(grid_->rowCount() - 1, 0);
    // Listeners hear only of successful changes, and only if a callback is set.
    if (s && onFittersChanged) onFittersChanged();
}

void MasterDataPage::DeleteFitterClick() {
    const auto* item = grid_->currentItem();
    if (!item) return;
    // The id is the one readFitters stored in the item under Qt::UserRole.
    const orders::Status s = orders::deleteFitter(store_.database(), item->data(Qt::UserRole).toLongLong());
    if (!s) prompter_.ask(transmission::statusMessage(s));
    // The read moves the selection back to the first row.
    readFitters();
    if (s && onFittersChanged) onFittersChanged();
}

}  // namespace orva::ui

#pragma once
// The order list page: the grid over OrderItems with its marks, sorting,
// search and context menu, and the buttons that print, fax, export, send and
// duplicate. The order and transmission layers do the work; the page shows
// their results and asks the fitter through the dialogs and the Prompter.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>

#include "fitting/prompter.h"
#include "orders/order_list.h"
#include "transmission/order_form.h"
#include "transmission/service_settings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressDialog;
class QPushButton;
class QTableView;

namespace orva::localisation {
class Translator;
struct TextEntry;
}  // namespace orva::localisation

namespace orva::platform {
class IniFile;
}

namespace orva::ui {

class OrderTableModel;
class TBemForm;
class TDetailForm;
class TPerformForm;
class TTARLODlgForm;
class TarloLotQuestion;

// What the page works with; the window fills it once the database is open.
struct OrderPageEnvironment {
    orders::OrderDatabase* db = nullptr;
    const platform::IniFile* ini = nullptr;
    std::filesystem::path programDir;
    QString languageCode = QStringLiteral("DEU");   // the user-interface language
    QString printLanguage = QStringLiteral("DEU");  // its print format tables
    bool onlineAvailable = false;                   // verdantiaAvailable of the fitting
    char decimalSeparator = ',';
    QString versionText;  // the catalogue id in the order file
    QString userName;
    transmission::ServiceSettings services;
};

class OrderPage : public QWidget {
public:
    explicit OrderPage(fitting::Prompter& prompter, QWidget* parent = nullptr);
    ~OrderPage() override;

    void setEnvironment(OrderPageEnvironment environment);
    const OrderPageEnvironment& environment() const { return env_; }
    void setTranslator(const localisation::Translator* translator) { translator_ = translator; }

    // Where the printed form goes: the preview (default, from which the
    // fitter prints on any printer, a fax queue included), or straight to a
    // printer, or into a PDF file through the printer path.
    void setFormPreview() { printerName_.clear(), pdfFile_.clear(); }
    void setFormPrinter(const QString& printerName) { printerName_ = printerName, pdfFile_.clear(); }
    void setFormPdfFile(const QString& fileName) { pdfFile_ = fileName, printerName_.clear(); }

    // Entering the page from the navigation bar: the open orders.
    void enterPage();
    void showOpenOrders();
    void showDoneOrders();
    bool showingDoneOrders() const { return showingDone_; }

    // The grid's operations on its current row.
    void editRemark();
    void editCommission();
    void deleteCurrentOrder();
    void duplicateCurrentOrder();
    void showDetails();
    // The buttons.
    void duplicateMarkedOrder();
    void faxPrint();
    void reprintDoneOrders();
    void sendOnline();
    void exportErp();
    // After a change of the fitters.
    void refreshFitterPickList();
    const QStringList& fitterPickList() const { return fitterPickList_; }
    // The remembered search text.
    const QString& rememberedSearch() const { return rememberedSearch_; }

    QTableView* grid() const { return grid_; }
    OrderTableModel* model() const { return model_; }
    QComboBox* statusBox() const { return statusBox_; }
    QLineEdit* searchEdit() const { return searchEdit_; }
    QPushButton* faxButton() const { return faxButton_; }
    QPushButton* onlineButton() const { return onlineButton_; }
    QPushButton* reprintButton() const { return reprintButton_; }
    QPushButton* exportButton() const { return exportButton_; }
    QPushButton* duplicateButton() const { return duplicateButton_; }
    QMenu* contextMenu() const { return menu_; }
    TBemForm* bemForm() const { return bemForm_; }
    TDetailForm* detailForm() const { return detailForm_; }
    TPerformForm* performForm() const { return performForm_; }
    TTARLODlgForm* tarloForm() const { return tarloForm_; }
    // The progress of the running send, nullptr between runs.
    QProgressDialog* sendProgress() const;

    // The view switched between open and done orders; the navigation bar follows.
    std::function<void(bool done)> onViewChanged;
    // A duplicate went on the list with this fitter.
    std::function<void(const QString& fitter)> onFitterChosen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrid();
    void buildButtons();
    void buildMenu();
    void setView(bool done);
    void statusChanged(int index);
    void titleClicked(int column);
    void cellClicked(const QModelIndex& index);
    void searchChanged(const QString& text);
    void searchEntered();
    void search(const QString& text, bool translated);
    void editText(const QString& column, const QString& prompt);
    void refreshRows(const QList<qint64>& ids);
    // `view` from its first page, or the failure that left no view.
    void showView(const std::optional<orders::OrderView>& view, const orders::Status& status);
    void showStatus(const orders::Status& status);
    bool ready() const { return env_.db && env_.ini; }
    int currentRow() const;
    QString text(const localisation::TextEntry& entry) const;
    transmission::OrderFormLabels formLabels() const;
    QString presentForm(const transmission::OrderFormData& form);
    void updateOnlineButton();
    void execDuplicate();

    fitting::Prompter& prompter_;
    const localisation::Translator* translator_ = nullptr;
    OrderPageEnvironment env_;
    std::unique_ptr<orders::OrderList> list_;
    OrderTableModel* model_;
    QTableView* grid_ = nullptr;
    QComboBox* statusBox_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    QLabel* noHit_ = nullptr;  // "no hit" of the search being typed
    QPushButton* faxButton_ = nullptr;
    QPushButton* onlineButton_ = nullptr;
    QPushButton* reprintButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPushButton* duplicateButton_ = nullptr;
    QMenu* menu_ = nullptr;
    TBemForm* bemForm_;
    TDetailForm* detailForm_;
    TPerformForm* performForm_;
    TTARLODlgForm* tarloForm_;
    std::unique_ptr<TarloLotQuestion> lots_;
    QPointer<QProgressDialog> progress_;
    QStringList fitterPickList_;
    QString rememberedSearch_;
    QString printerName_, pdfFile_;
    bool showingDone_ = false;
};

}  // namespace orva::ui

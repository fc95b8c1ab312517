#pragma once
// The master data page: the practice's nine master data fields with their
// save button, and its fitters (add, delete) in a grid.

#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace orva::fitting {
class Prompter;
}
namespace orva::localisation {
class Translator;
}

namespace orva::ui {

class OrderStore;

class MasterDataPage : public QWidget {
public:
    MasterDataPage(OrderStore& store, fitting::Prompter& prompter, QWidget* parent = nullptr);
    void setTranslator(const localisation::Translator* translator) { translator_ = translator; }

    // Start-up: the fields take the stored master data. The result is that of
    // loading them (0 name, 2 only a customer number, 3 neither, -1 failure).
    int loadFields();
    // The page is opened: the fitters grid is read again; the fields keep
    // what they show.
    void enter();

    void SaveBtnClick();
    void AddFitterClick();
    void DeleteFitterClick();

    QLineEdit* field(const QString& objectName) const;
    QComboBox* countryBox() const { return country_; }
    QLineEdit* fitterEdit() const { return fitterEdit_; }
    QTableWidget* fitterGrid() const { return grid_; }

    // After a fitter was added or deleted (the order grid's pick list follows).
    std::function<void()> onFittersChanged;

private:
    void readFitters();

    OrderStore& store_;
    fitting::Prompter& prompter_;
    const localisation::Translator* translator_ = nullptr;
    QComboBox* country_;
    QLineEdit* fitterEdit_;
    QTableWidget* grid_;
    QPushButton* save_;
};

}  // namespace orva::ui

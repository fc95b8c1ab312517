#pragma once
// The main window: navigation bar, top area, the central page stack, the
// bottom buttons and the status bar. It renders the session's display state
// and forwards every click to the session handler of the same name.

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include "fitting/fitting_session.h"
#include "localisation/language_file.h"
#include "platform/ini_file.h"
#include "ui/order_store.h"
#include "ui/page_parts.h"
#include "ui/refraction_support.h"

class QLabel;
class QPushButton;
class QStackedWidget;

namespace orva::platform {
class System;
}
namespace orva::about {
class AboutHooks;
}
namespace orva::localisation {
class Translator;
}

namespace orva::orders {
class OrderDatabase;
}

namespace orva::ui {

class FamilyPageWidget;
class LensKindPage;
class LensOnEyePanel;
struct LensOnEyeTexts;
class NavigationBar;
class TKonturd;
class Tdform1;
class FileTransferPage;
class MasterDataPage;
class OrderPage;
class TopArea;
class UeberLinse;
class TBRefForm;
class TBRefWLSphForm;

class FormLT : public QMainWindow {
public:
    FormLT(FittingSession& session, fitting::Prompter& prompter, QWidget* parent = nullptr);
    ~FormLT() override;

    // The translator of the texts the window puts together itself (update
    // check, agreement); German when none is given. Given before start().
    void setTranslator(const localisation::Translator* translator) { translator_ = translator; }

    // Start-up as the host starts the program; the window shows the outcome.
    void start(platform::System& system, const fitting::StartOptions& options = {});
    // The language file of the start-up, put into the window's texts.
    void applyLanguageFile(const localisation::LanguageFile& file);
    void render(const DisplayState& display);
    // Runs a session handler and shows its result.
    void run(const Handler& handler);

    NavigationBar* navigationBar() const { return navigation_; }
    TopArea* topArea() const { return top_; }
    QStackedWidget* pageControl() const { return pages_; }
    FamilyPageWidget* familyPage(int page) const;
    LensKindPage* lensKindPage() const { return lensKind_; }
    QLabel* statusPanel(int i) const { return status_[static_cast<std::size_t>(i)]; }
    // Updates, news and the information box; null before start().
    about::AboutHooks* aboutHooks() const { return about_; }
    // The windows that live as long as this one.
    UeberLinse* lensInformationWindow() const { return lensInformation_; }
    Tdform1* lensDataWindow() const { return lensData_; }
    TKonturd* contourWindow() const { return contour_; }
    OrderPage* orderPage() const { return orderPage_; }
    MasterDataPage* masterDataPage() const { return masterData_; }
    FileTransferPage* fileTransferPage() const { return transfer_; }
    // The order database with ORVA.INI, the fitting record store and the
    // ordering context, as the order dialog and the order pages use them.
    OrderStore& orderStore() { return orders_; }
    // The translator given, nullptr for German.
    const localisation::Translator* translator() const { return translator_; }

    // The order dialog for a list a refraction dialog hands over; on success
    // the window shows the open orders. A trial lens (ACL=ACL in the list)
    // opens it in fitting-lens mode unless `fittingLens` says otherwise.
    bool openOrderView(QStringList& list, std::optional<bool> fittingLens = std::nullopt);
    // Status bar panel 1: the fitter of the last order put on the list.
    void showFitter(const QString& fitter);
    // The picture's file in the templates folder.
    static constexpr const char* kVerdantiaBackgroundFile = "Verdantia.jpg";
    // The order page with "offene Bestellungen" in the navigation bar.
    void showOpenOrders();
    // Shows the order list page with the open (or the done) orders.
    void showOrderPage(bool done = false);

    // The order database of the run, opened by start(); nullptr when it could
    // not be opened. Every page and dialog that works on orders uses this one.
    orders::OrderDatabase* orderDatabase() const;
    // ORVA.INI as read when the database was opened.
    const platform::IniFile& configuration() const { return configuration_; }

    // What the refraction dialogs get: translator, master data, the order
    // hook. Prompter and fitting flags are filled in at each opening.
    RefractionEnvironment& refractionEnvironment() { return refraction_; }
    // "ACL Berechnung" / "CL Berechnung".
    void LensCalculateBTNClick();
    // The translator's template "Default.HLD" in the language folder: every
    // text of every window (the dialogs made only when they open included)
    // and every message. A double click on the PEMTRO hint list asks for it.
    bool writeDefaultLanguageFile(std::string* error = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildBottomPanel(QWidget* parent);
    void buildStatusBar();
    void applyLanguageAdjustments();
    void showVerdantiaBackground();
    void openFromNavigation(const QString& name);
    // The computed picture of the current lens, with the installation's
    // example photo of the clicked item beside it where one ships.
    void showDemoPicture(const QString& prefix, int item, const QString& caption);
    // The about layer's part of the start: news and banner, the agreement dialog.
    void startAbout(const platform::System& system);
    bool confirmUsageAgreement();
    void showVersion(const platform::System& system);
    bool navigationBlocked() const;
    void buildSideWindows(QWidget* topPanel);
    void showLensInformation();
    void showLensDataList();
    // Opens the order database of the installation; false when it cannot be opened.
    bool openOrderDatabase(platform::System& system);
    void connectOrderPage(platform::System& system);
    // The window in the fitter's language (form_lt_language.cpp).
    QString text(const localisation::TextEntry& entry) const;
    void buildCalculateCaptions();
    QString calculateCaption(const DisplayState& d) const;
    DisplayState localised(const DisplayState& d) const;
    QString infoPanelText(const DisplayState& d) const;
    void applyCatalogueCaptions();
    LensOnEyeTexts lensOnEyeTexts() const;
    void applyLensOnEyeTexts();
    void connectTemplateWriter();
    void logDatabaseFailure(const QString& detail) const;
    void logLine(const QString& text) const;

    FittingSession& session_;
    fitting::Prompter& prompter_;
    NavigationBar* navigation_;
    TopArea* top_;
    QLabel* infoPanel_;
    QStackedWidget* pages_;
    std::vector<FamilyPageWidget*> families_;
    LensOnEyePanel* demoLensOnEye_ = nullptr;  // in the demo picture window, once opened
    LensKindPage* lensKind_;
    OrderPage* orderPage_ = nullptr;
    MasterDataPage* masterData_ = nullptr;
    FileTransferPage* transfer_ = nullptr;
    OrderStore orders_;
    std::unique_ptr<orders::OrderDatabase> orderDb_;
    platform::IniFile configuration_;
    QWidget* bottomPanel_ = nullptr;
    QPushButton* proposal_ = nullptr;
    QPushButton* fluo_ = nullptr;
    QPushButton* lensCalculate_ = nullptr;
    QPushButton* finalCalculate_ = nullptr;
    std::array<QPushButton*, 2> calculateCaptions_{};  // hidden: "ACL Berechnung", "CL Berechnung"
    std::array<QLabel*, 4> status_{};
    bool started_ = false;
    bool destroying_ = false;
    const localisation::Translator* translator_ = nullptr;
    std::unique_ptr<localisation::Translator> german_;
    about::AboutHooks* about_ = nullptr;
    UeberLinse* lensInformation_ = nullptr;
    Tdform1* lensData_ = nullptr;
    TKonturd* contour_ = nullptr;
    std::filesystem::path programFolder_;
    RefractionEnvironment refraction_;
    TBRefForm* refForm_ = nullptr;
    TBRefWLSphForm* softForm_ = nullptr;
    int navigationPageShown_ = -1;
    // The system the session runs the contour program through.
    std::unique_ptr<platform::System> sessionSystem_;
};

}  // namespace orva::ui

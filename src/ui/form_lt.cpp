/*
 * Builds and runs the main fitting window: a navigation bar, a top area, a stack of thirteen
 * pages, the calculation buttons and a four-panel status bar. Pages and buttons hand their actions
 * to run, which calls the handler on the session, shows the returned state through render, and
 * closes the window once the session has closed. The constructor only builds and wires widgets.
 * start must follow: it opens the order database, starts the session on a system that shows the
 * wait cursor, gives the pages their environment and language, and renders the first state.
 * started_ and destroying_ gate session activation and handlers at those two ends.
 */
#include "ui/form_lt.h"

#include "ordering/order_entry.h"

#include <QApplication>
#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "about/about_hooks.h"
#include "localisation/qt/fill_props.h"
#include "localisation/qt/widget_texts.h"
#include "localisation/translator.h"
#include "orders/master_data.h"
#include "orders/order_configuration.h"
#include "orders/order_database.h"
#include "orders/print_language.h"
#include "platform/system.h"
#include "transmission/service_settings.h"
#include "ui/family_page.h"
#include "ui/file_transfer_page.h"
#include "ui/lens_kind_page.h"
#include "ui/lens_on_eye.h"
#include "ui/master_data_page.h"
#include "ui/navigation_bar.h"
#include "ui/order_page.h"
#include "ui/order_view_form.h"
#include "ui/screen_fit.h"
#include "ui/top_area.h"

namespace orva::ui {

using fitting::FamilyPage::lensKind;

namespace {

// The system as the session sees it: the window shows the wait cursor while
// an outside program runs and the window cannot answer.
class WaitingSystem : public platform::System {
public:
    // Holds a reference only, so the wrapped system must outlive this wrapper, which start keeps
    // in sessionSystem_ for the window's lifetime.
    explicit WaitingSystem(platform::System& inner) : inner_(inner) {}
    // Every query passes straight to the wrapped system; only runAndWait adds behaviour.
    std::filesystem::path programFolder() const override { return inner_.programFolder(); }
    std::filesystem::path workingFolder() const override { return inner_.workingFolder(); }
    std::vector<std::string> parameters() const override { return inner_.parameters(); }
    std::string languageCode() const override { return inner_.languageCode(); }
    std::string userName() const override { return inner_.userName(); }
    std::string versionText() const override { return inner_.versionText(); }
    platform::CalendarDate programFileDate() const override { return inner_.programFileDate(); }
    platform::ProcessResult runAndWait(const std::filesystem::path& program, const std::vector<std::string>& args,
                                       const std::filesystem::path& workingDir) override {
        // The wait cursor is set before the program starts. processEvents lets it be painted but
        // skips user input, so no click is handled while the blocking call runs.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        auto result = inner_.runAndWait(program, args, workingDir);
        // Restored once the call returns; Qt stacks override cursors, so each set needs exactly
        // one restore.
        QApplication::restoreOverrideCursor();
        return result;
    }

private:
    platform::System& inner_;
};

// Index into kPageNames is the stack index. The constructor adds exactly this many pages, so every
// page constant it switches to must be below 13.
constexpr int kPageCount = 13;
// Pages of the central stack that are not built from a family table yet keep
// their place so that page numbers stay those of the fitting state.
const char* const kPageNames[kPageCount] = {
    "ORBEXPage",   "KOVAPage",      "ZRPage",        "KeratokonusPage", "PEMTROPage",
    "lumaNoxPage", "WeichePage",    "SkleralPage",   "VerdantiaPage",   "LensKindPage",
    "OrderPage",   "StammdatenPage", "TransferPage"};

// The page stack asks for the room of the page in front only: a large page
// elsewhere in the stack must not stretch the window or its scroll range.
class PageStack : public QStackedWidget {
public:
    // Each page switch invalidates the cached hint, so the layout and scroll area ask again for
    // the new front page's size.
    explicit PageStack(QWidget* parent) : QStackedWidget(parent) {
        connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
    }
    // Takes the larger of the front page's hint and minimum hint, so a page whose minimum exceeds
    // its hint is not squeezed. With no page, it falls back to the stack's own hint, which spans
    // every page.
    QSize sizeHint() const override {
        const QWidget* w = currentWidget();
        return w ? w->sizeHint().expandedTo(w->minimumSizeHint()) : QStackedWidget::sizeHint();
    }
    QSize minimumSizeHint() const override {
        const QWidget* w = currentWidget();
        return w ? w->minimumSizeHint() : QStackedWidget::minimumSizeHint();
    }
};

}  // namespace

// Builds all widgets and their wiring without starting the session; texts, database, translators
// and the first render come later in start.
FormLT::FormLT(FittingSession& session, fitting::Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), session_(session), prompter_(prompter) {
    setObjectName(QStringLiteral("FormLT"));
    setWindowTitle(QStringLiteral("TALEN-ANPASSUNG"));
    // Pages and the top area get this dispatch rather than the session itself, so each of their
    // actions goes through run and ends in a render.
    const Dispatch dispatch = [this](const Handler& h) { run(h); };

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("MainPanel"));
    auto* columns = new QHBoxLayout(central);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);

    navigation_ = new NavigationBar(central);
    navigation_->setMinimumWidth(190);
    navigation_->setMaximumWidth(220);
    // A family button changes page through the session rather than the stack directly, so the
    // session's state and the page in front stay in step.
    navigation_->onFamily = [this](int page) {
        run([page](FittingSession& s) { return s.PageContChange(true, page); });
    };
    navigation_->onOther = [this](const QString& name) { openFromNavigation(name); };
    columns->addWidget(navigation_);

    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    auto* topPanel = new QFrame(central);
    topPanel->setObjectName(QStringLiteral("TopPanel"));
    topPanel->setFrameShape(QFrame::StyledPanel);
    auto* topLayout = new QHBoxLayout(topPanel);
    top_ = new TopArea(dispatch, session_, topPanel);
    top_->onDemo = [this](const QString& prefix, int item, const QString& caption) {
        showDemoPicture(prefix, item, caption);
    };
    infoPanel_ = new QLabel(topPanel);
    infoPanel_->setObjectName(QStringLiteral("InfoPanel"));
    infoPanel_->setAlignment(Qt::AlignCenter);
    infoPanel_->setMinimumWidth(200);
    QFont infoFont = infoPanel_->font();
    infoFont.setBold(true);
    // The info text is 30% larger than the label's default, e.g. 9 pt becomes 11.7 pt.
    infoFont.setPointSizeF(infoFont.pointSizeF() * 1.3);
    infoPanel_->setFont(infoFont);
    auto* eyePatient = new QLabel(topPanel);
    eyePatient->setObjectName(QStringLiteral("EyePatientLabel"));
    topLayout->addWidget(top_, 1);
    topLayout->addWidget(eyePatient);
    topLayout->addWidget(infoPanel_);
    right->addWidget(topPanel);
    buildSideWindows(topPanel);

    pages_ = new PageStack(central);
    pages_->setObjectName(QStringLiteral("PageControl"));
    // The first five stack indices are the table-built family pages, in this order; a plan's
    // position in this array is its page number.
    const FamilyPagePlan plans[] = {orbexPagePlan(), kovaPagePlan(), zrPagePlan(), keratoconusPagePlan(),
                                    pemtroPagePlan()};
    for (int p = 0; p < kPageCount; ++p) {
        QWidget* page = nullptr;
        if (p < static_cast<int>(std::size(plans))) {
            auto* family = new FamilyPageWidget(plans[p], dispatch, session_, pages_);
            families_.push_back(family);
            page = family;
        } else if (p == fitting::FamilyPage::lumanox || p == fitting::FamilyPage::soft) {
            auto* family = p == fitting::FamilyPage::lumanox ? makeLumanoxPage(dispatch, session_, pages_)
                                                             : makeSoftPage(dispatch, session_, pages_);
            families_.push_back(family);
            page = family;
        } else if (p == lensKind) {
            lensKind_ = new LensKindPage(pages_);
            // Both buttons tell the session the lens kind: true for soft, false for rigid.
            connect(lensKind_->softButton, &QPushButton::clicked, this,
                    [this] { run([](FittingSession& s) { return s.ButtonhartClick(true); }); });
            connect(lensKind_->rigidButton, &QPushButton::clicked, this,
                    [this] { run([](FittingSession& s) { return s.ButtonhartClick(false); }); });
            page = lensKind_;
        } else if (p == fitting::FamilyPage::orders) {
            orderPage_ = new OrderPage(prompter_, pages_);
            // Both order buttons become checkable, and exactly one is checked. name[3] is 'D' only
            // in "BtnDoneOrders" ('O' in "BtnOpenOrders"), so done == true checks the done button
            // and false checks the open one.
            orderPage_->onViewChanged = [this](bool done) {
                for (const char* name : {"BtnOpenOrders", "BtnDoneOrders"}) {
                    QToolButton* b = navigation_->button(QString::fromLatin1(name));
                    b->setCheckable(true);
                    b->setChecked(done == (name[3] == 'D'));
                }
            };
            orderPage_->onFitterChosen = [this](const QString& fitter) { showFitter(fitter); };
            page = orderPage_;
        } else if (p == fitting::FamilyPage::masterData) {
            // orders_ is only attached to the database in start, so this page loads its fields
            // there, after the attach.
            masterData_ = new MasterDataPage(orders_, prompter_, pages_);
            // New fitters join the order grid's pick list at once.
            masterData_->onFittersChanged = [this] { orderPage_->refreshFitterPickList(); };
            page = masterData_;
        } else if (p == fitting::FamilyPage::fileTransfer) {
            transfer_ = new FileTransferPage(orders_, prompter_, pages_);
            page = transfer_;
        } else {
            page = new QWidget(pages_);
            page->setObjectName(QString::fromLatin1(kPageNames[p]));
        }
        pages_->addWidget(page);
    }
    // The window opens on the lens-kind page until a render names another.
    pages_->setCurrentIndex(lensKind);
    // Pages taller than the screen scroll; the buttons and the status bar stay.
    right->addWidget(scrollingArea(pages_, central), 1);
    buildBottomPanel(central);
    right->addWidget(bottomPanel_);
    columns->addLayout(right, 1);
    setCentralWidget(central);
    buildStatusBar();
    resize(1024, 720);
    keepDialogsOnScreen(this);

    // Activation counts when the fitter comes back from another program; the
    // window's own message boxes hand the focus back without it, or the
    // information shown on activation would reopen itself for ever.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Ignored until start has set started_, so an activation during startup never calls
        // activate on a session that is not running yet.
        if (state == Qt::ApplicationActive && started_ && isVisible()) session_.activate();
    });
}

void FormLT::buildBottomPanel(QWidget* parent) {
    bottomPanel_ = new QFrame(parent);
    bottomPanel_->setObjectName(QStringLiteral("BottomPanel"));
    auto* layout = new QHBoxLayout(bottomPanel_);
    // Every bottom button is a child of the bottom panel with the same minimum height; the object
    // name is what other code looks it up by.
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, bottomPanel_);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumHeight(34);
        return b;
    };
    proposal_ = button("TalenOfferBTN", QStringLiteral("TALEN Vorschlag"));
    fluo_ = button("FluoSimulationBTN", QStringLiteral("<< FLUO >>"));
    lensCalculate_ = button("LensCalculateBTN", QStringLiteral("ACL Berechnung"));
    finalCalculate_ = button("CalculateBtn", QStringLiteral("Endgültige Berechnung"));
    connect(finalCalculate_, &QPushButton::clicked, this, [this] { showLensInformation(); });
    connect(lensCalculate_, &QPushButton::clicked, this, [this] { LensCalculateBTNClick(); });
    // Session member functions serve directly as handlers, so their returned state is rendered
    // like any other.
    connect(proposal_, &QPushButton::clicked, this, [this] { run(&FittingSession::TalenOfferBTNClick); });
    connect(fluo_, &QPushButton::clicked, this, [this] { run(&FittingSession::FluoSimulationBTNClick); });
    layout->addWidget(proposal_);
    layout->addWidget(lensCalculate_);
    layout->addWidget(finalCalculate_);
    layout->addStretch(1);
    layout->addWidget(fluo_);
    // FLUO ends the session: the last stop of the tab chain, never one the
    // fitter passes on the way to the calculation.
    setTabOrder(proposal_, lensCalculate_);
    setTabOrder(lensCalculate_, finalCalculate_);
    setTabOrder(finalCalculate_, fluo_);
    buildCalculateCaptions();
}

void FormLT::keyPressEvent(QKeyEvent* event) {
    // Enter presses the focused button, as Space does; the fields that give
    // Enter a meaning of their own take it before it comes here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        // Only enabled push and tool buttons of this window are clicked. Check boxes, radio
        // buttons and buttons in other windows fall through to the default handling.
        if (button && (qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)) &&
            button->window() == this && button->isEnabled()) {
            button->click();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

void FormLT::buildStatusBar() {
    auto* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    QFont bold(QStringLiteral("Arial"));
    bold.setBold(true);
    // Panel 2 gets a minimum of 200 and stretch 1, so it takes all spare width; the other panels
    // keep their listed minimums.
    const int widths[4] = {70, 150, 700, 50};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        label->setFont(bold);
        label->setMinimumWidth(i == 2 ? 200 : widths[i]);
        // Panel 0 holds the plain "Anpasser :" caption; panels 1 to 3 are framed values: the
        // fitter from showFitter, and the session's status text in panel 2.
        if (i != 0) label->setFrameShape(QFrame::StyledPanel);
        bar->addWidget(label, i == 2 ? 1 : 0);
        status_[static_cast<std::size_t>(i)] = label;
    }
    status_[0]->setText(QStringLiteral("Anpasser :"));
    status_[2]->setAlignment(Qt::AlignCenter);
    status_[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Taking the window down hides it, and a field losing its focus then would
// report an exit to the session and render into pages already gone.
FormLT::~FormLT() {
    // run checks this flag, so a handler fired during teardown neither reaches the session nor
    // renders.
    destroying_ = true;
    // Blocking every child's signals keeps focus-out and similar signals silent while the children
    // are destroyed.
    for (auto* child : findChildren<QObject*>()) child->blockSignals(true);
}

// Linear search by page number; returns nullptr for pages that are not family pages, such as the
// lens-kind or order page.
FamilyPageWidget* FormLT::familyPage(int page) const {
    for (auto* f : families_)
        if (f->page() == page) return f;
    return nullptr;
}

void FormLT::start(platform::System& system, const fitting::StartOptions& options) {
    programFolder_ = system.programFolder();
    startAbout(system);
    // The session asks through this callback, so the agreement dialog belongs to this window.
    session_.setUsageAgreementDialog([this] { return confirmUsageAgreement(); });
    fitting::StartOptions withDatabase = options;
    // The database counts as open only if the caller reports one and opening it here succeeds; on
    // failure the session starts without it.
    withDatabase.databaseOpened = options.databaseOpened && openOrderDatabase(system);
    // The supplier port is read from the database only when the options gave none.
    if (withDatabase.databaseOpened && withDatabase.supplierPort.empty())
        withDatabase.supplierPort = orders::supplierPort(*orderDb_).toStdString();
    // The session gets the wrapper, so each program it runs shows the wait cursor.
    sessionSystem_ = std::make_unique<WaitingSystem>(system);
    const DisplayState d = session_.start(*sessionSystem_, withDatabase);
    // Must follow session start, because the order page's environment reads the session's state.
    connectOrderPage(system);
    orders_.attach(orderDatabase(), configuration_, system.programFolder());
    orders_.setContext(QString::fromStdString(system.userName()),
                       QString::fromStdString(orders::CCTransformer(system.languageCode())), session_.decimalSeparator());
    masterData_->setTranslator(translator_);
    transfer_->setTranslator(translator_);
    orderPage_->setTranslator(translator_);
    // Needs the attach just above; without an open order store the master data fields stay as
    // built.
    if (orders_.isOpen()) masterData_->loadFields();
    applyLanguageAdjustments();
    showVerdantiaBackground();
    applyCatalogueCaptions();
    applyLensOnEyeTexts();
    connectTemplateWriter();
    // Family pages are fitted only when the window already has a screen to measure.
    if (const QScreen* shownOn = screen()) fitFamilyPages(pages_, shownOn->geometry().width());
    // Set before the first render, so from here on returning to the application calls
    // session_.activate.
    started_ = true;
    render(d);
    showVersion(system);
    // If the session ended during start, the window closes at once.
    if (session_.closed()) close();
}

void FormLT::applyLanguageFile(const localisation::LanguageFile& file) {
    localisation::FillProps({this}, file);
}

void FormLT::showVerdantiaBackground() {
    // Desks that may order Verdantia lenses online see the maker's picture
    // when the installation has it; without the file nothing is missing.
    QPixmap picture;
    const auto& state = session_.state();
    if (state.verdantiaAvailable) {
        const QString file = QString::fromStdString(state.templatesFolder) + QLatin1String(kVerdantiaBackgroundFile);
        // A missing or unreadable file leaves a null pixmap, which the page receives, just as it
        // does when Verdantia is not available.
        if (!QFileInfo::exists(file) || !picture.load(file)) picture = QPixmap();
    }
    lensKind_->setBackground(picture);
}

void FormLT::applyLanguageAdjustments() {
    const auto& a = session_.languageAdjustments();
    if (a.removeOrbexButton) {
        if (auto* b = navigation_->familyButton(0)) b->hide();
    }
    if (a.disableOpenOrdersButton) navigation_->button(QStringLiteral("BtnOpenOrders"))->setEnabled(false);
    if (a.hideDemoPictures) lensKind_->picture->hide();
    // The Dayvia hint is cleared for every language except German.
    if (session_.state().languageCode != "DEU") lensKind_->dayviaHint->clear();
    if (a.hidePemtroHints) {
        if (auto* hints = top_->findChild<QWidget*>(QStringLiteral("PemtroBox"))) hints->hide();
    }
    if (a.lumanoxZonesFromZr) {
        // The lumaNox list takes the ZR group's items as the language file left them.
        auto* zr = findChild<QWidget*>(QStringLiteral("RadioGroupOZ"));
        auto* lumanox = findChild<QWidget*>(QStringLiteral("ComboBox1"));
        if (zr && lumanox) {
            const QStringList items = localisation::items(zr);
            // Item i of the ZR group becomes item i of the lumaNox list; only as many items as ZR
            // has are set, and any further lumaNox items stay as they were.
            for (int i = 0; i < items.size(); ++i) localisation::setItem(lumanox, i, items[i]);
        }
    }
    // Every label with that name is set, wherever it sits.
    if (!a.pemtroFlatMeridianLabel.empty()) {
        for (auto* caption : findChildren<QLabel*>(QStringLiteral("LabelFlacherMeridianPEMTROToCaption")))
            caption->setText(QString::fromStdString(a.pemtroFlatMeridianLabel));
    }
}

void FormLT::run(const Handler& handler) {
    // After the destructor has begun, handlers are dropped without reaching the session.
    if (destroying_) return;
    render(handler(session_));
    if (session_.closed()) close();
}

void FormLT::render(const DisplayState& display) {
    // Texts are localised once here, before any widget sees them.
    const DisplayState d = localised(display);
    // Worked out before the stack switches: entering counts only when the order page was not
    // already in front, so enterPage runs once per entry rather than on every render.
    const bool enteringOrders = d.page == fitting::FamilyPage::orders && pages_->currentIndex() != d.page;
    // An out-of-range page, e.g. -1, leaves the current page in front.
    if (d.page >= 0 && d.page < pages_->count()) pages_->setCurrentIndex(d.page);
    if (enteringOrders) orderPage_->enterPage();
    pages_->setVisible(d.familyPagesVisible);
    for (auto* f : families_) f->render(d);
    // An open demo window follows the lens while there is a rigid one.
    if (demoLensOnEye_ && demoLensOnEye_->window()->isVisible() && (d.tearLayer || !d.tearLayerNote.empty()))
        demoLensOnEye_->render(d);
    // The top area and info panel follow every render, whichever page is in front.
    top_->render(d);
    infoPanel_->setText(infoPanelText(d));
    // Which eye and whose lens, beside the lens on every family page.
    if (auto* eyePatient = findChild<QLabel*>(QStringLiteral("EyePatientLabel"))) {
        const auto& state = session_.state();
        eyePatient->setText(
            ordering::eyeAndPatientText(QString::fromStdString(state.eyeSide), QString::fromStdString(state.commission),
                                        translator_));
        // Hidden off the family pages and whenever no eye side is set.
        eyePatient->setVisible(d.familyPagesVisible && !state.eyeSide.empty());
    }

    proposal_->setVisible(d.proposalVisible);
    proposal_->setEnabled(d.proposalEnabled);
    fluo_->setVisible(d.fluoVisible);
    fluo_->setEnabled(d.fluoEnabled);
    lensCalculate_->setVisible(d.calculateVisible);
    lensCalculate_->setText(calculateCaption(d));
    bottomPanel_->setVisible(d.bottomPanelVisible);

    navigation_->setNavigationCursor(d.cursor);
    navigation_->pressFamilyButton(d.pressedButton);
    // The bar drops the transfer page whenever the session says it is not shown.
    if (!d.transferPageShown) navigation_->removeTransferPage();
    // The bar follows the session only when it names another page, so a page
    // the fitter opened in the bar stays open while the lens is stepped.
    if (d.navigationPage != navigationPageShown_ && d.navigationPage >= 0 && d.navigationPage < navigation_->count()) {
        navigation_->setCurrentIndex(d.navigationPage);
        navigationPageShown_ = d.navigationPage;
    }

    status_[2]->setText(QString::fromStdString(d.statusParentApp));
}

void FormLT::openFromNavigation(const QString& name) {
    if (name == QLatin1String("BtnOpenOrders") || name == QLatin1String("BtnDoneOrders")) {
        showOrderPage(name == QLatin1String("BtnDoneOrders"));
    } else if (name == QLatin1String("BtnStammdaten")) {
        // Master data, like the order page, hides the calculation buttons, clears the info panel
        // and puts the top area on its neutral page.
        bottomPanel_->hide();
        masterData_->enter();
        pages_->setCurrentIndex(fitting::FamilyPage::masterData);
        top_->setCurrentIndex(TopArea::kNeutralPage);
        infoPanel_->clear();
    } else if (name == QLatin1String("BtnTransfer")) {
        pages_->setCurrentIndex(fitting::FamilyPage::fileTransfer);
        top_->setCurrentIndex(TopArea::kNeutralPage);
        // enter runs after the switch, so its note about a missing customer number comes with the
        // transfer page in front.
        transfer_->enter();
    } else if (name == QLatin1String("BtnUpdates")) {
        // about_ may be null; both buttons then do nothing.
        if (about_) about_->checkForUpdates(navigationBlocked());
    } else if (name == QLatin1String("BtnInfo")) {
        if (about_) about_->showProgramInfo(this, navigationBlocked());
    }
}

bool FormLT::openOrderView(QStringList& list, std::optional<bool> fittingLens) {
    OrderViewSetup setup = orderViewSetup(session_.state(), orders_, prompter_, translator_);
    // An explicit fittingLens wins; without one, the list itself decides.
    setup.fittingLens = fittingLens.value_or(listIsFittingLens(list));
    QString fitter;
    // When the view returns false, nothing else changes. Otherwise the chosen fitter goes to the
    // status bar and the open orders come to the front.
    if (!ui::openOrderView(this, list, setup, &fitter)) return false;
    showFitter(fitter);
    showOpenOrders();
    return true;
}

void FormLT::showFitter(const QString& fitter) {
    // The fitter who ordered last works at this desk; a selector left without
    // a choice shows that none was made.
    const QString name = fitter.trimmed();
    constexpr auto placeholder = localisation::tid("_t_lab_SelectedFitter");
    // Counts as none: an empty or blank name, the placeholder in the current language, or its
    // German text. Example: "  " trims to empty and shows "[...]".
    const bool none = name.isEmpty() || name == text(placeholder) ||
                      name == QString::fromUtf8(placeholder.german.data(), qsizetype(placeholder.german.size()));
    status_[1]->setText(none ? QStringLiteral("[...]") : name);
}

void FormLT::showOpenOrders() {
    showOrderPage(false);
    // The bar also switches to the order group when it has one named PageBestellungen.
    if (auto* group = navigation_->findChild<QWidget*>(QStringLiteral("PageBestellungen"))) navigation_->setCurrentWidget(group);
}

void FormLT::showOrderPage(bool done) {
    pages_->setCurrentIndex(fitting::FamilyPage::orders);
    top_->setCurrentIndex(TopArea::kNeutralPage);
    bottomPanel_->hide();
    infoPanel_->clear();
    // enterPage runs before showDoneOrders, so the done list replaces what the page's normal entry
    // shows.
    orderPage_->enterPage();
    if (done) orderPage_->showDoneOrders();
}

// --- the order database ----------------------------------------------------

orders::OrderDatabase* FormLT::orderDatabase() const { return orderDb_ && orderDb_->isOpen() ? orderDb_.get() : nullptr; }

// Replaces any earlier database object. A failure is logged with its message and returns false.
bool FormLT::openOrderDatabase(platform::System& system) {
    const std::filesystem::path programDir = system.programFolder();
    orderDb_ = std::make_unique<orders::OrderDatabase>();
    const orders::Status s = orders::openConfiguredDatabase(*orderDb_, programDir, configuration_);
    if (!s) logDatabaseFailure(s.message);
    // The order list works without its indexes, only slower; the log says why.
    if (s && !orderDb_->indexProblem().isEmpty()) logLine(QStringLiteral("WARNING: ") + orderDb_->indexProblem());
    return s.ok;
}

void FormLT::connectOrderPage(platform::System& system) {
    OrderPageEnvironment env;
    env.db = orderDatabase();
    env.ini = &configuration_;
    env.programDir = system.programFolder();
    env.languageCode = QString::fromStdString(session_.state().languageCode);
    // Uses the same transformed system language as the order store's context in start.
    env.printLanguage = QString::fromStdString(orders::CCTransformer(system.languageCode()));
    env.onlineAvailable = session_.state().verdantiaAvailable;
    env.decimalSeparator = session_.decimalSeparator();
    env.versionText = QString::fromStdString(system.versionText());
    env.userName = QString::fromStdString(system.userName());
    env.services = transmission::serviceSettings(configuration_);
    orderPage_->setEnvironment(std::move(env));
}

void FormLT::showDemoPicture(const QString& prefix, int item, const QString& caption) {
    const auto& code = session_.state().languageCode;
    // Both ESN and ESP pick the Spanish photo. Example: templates folder "T/", prefix "fluo", item
    // 3 and code "ESP" give "T/fluo3_sp.jpg".
    const bool spanish = code == "ESN" || code == "ESP";
    const QString file = QString::fromStdString(session_.state().templatesFolder) + prefix + QString::number(item) +
                         (spanish ? QStringLiteral("_sp.jpg") : QStringLiteral(".jpg"));
    // The example photos are optional: an installation without them shows
    // the computed picture alone; a photo that is there but cannot be read
    // is reported.
    QPixmap photo;
    if (QFileInfo::exists(file) && !photo.load(file)) {
        prompter_.ask(fitting::message({localisation::catalogueTextWith(localisation::tid("_ERR_FileOpen"), {file.toStdString()})},
                                       fitting::MessageIcon::error));
    }
    auto* demo = findChild<QDialog*>(QStringLiteral("DemoForm"));
    // The dialog is built once and found by its object name afterwards; demoLensOnEye_ is set only
    // here, so it stays null until the first demo and render skips it.
    if (!demo) {
        demo = new QDialog(this);
        demo->setObjectName(QStringLiteral("DemoForm"));
        auto* layout = new QHBoxLayout(demo);
        auto* computed = new QVBoxLayout;
        auto* computedTitle = new QLabel(text(localisation::tid("_Label_FluoComputed")), demo);
        computedTitle->setObjectName(QStringLiteral("LabelDemoComputed"));
        computed->addWidget(computedTitle);
        demoLensOnEye_ = new LensOnEyePanel(QStringLiteral("Demo"), demo);
        demoLensOnEye_->setTexts(lensOnEyeTexts());
        computed->addWidget(demoLensOnEye_);
        computed->addStretch(1);
        layout->addLayout(computed);
        auto* photoColumn = new QVBoxLayout;
        auto* photoTitle = new QLabel(text(localisation::tid("_Label_FluoPhoto")), demo);
        photoTitle->setObjectName(QStringLiteral("LabelDemoPhoto"));
        photoColumn->addWidget(photoTitle);
        auto* image = new QLabel(demo);
        image->setObjectName(QStringLiteral("DemoImage"));
        photoColumn->addWidget(image);
        photoColumn->addStretch(1);
        layout->addLayout(photoColumn);
    }
    demo->setWindowTitle(caption);
    // The lens is drawn from the session's current display state each time the dialog is shown.
    demoLensOnEye_->render(session_.display());
    auto* image = demo->findChild<QLabel*>(QStringLiteral("DemoImage"));
    image->setPixmap(photo);
    // Without a photo, the image and its title are both hidden, and adjustSize shrinks the dialog
    // to the computed column.
    image->setVisible(!photo.isNull());
    demo->findChild<QLabel*>(QStringLiteral("LabelDemoPhoto"))->setVisible(!photo.isNull());
    demo->adjustSize();
    demo->show();
}

void FormLT::closeEvent(QCloseEvent* event) {
    // A session that is already closed, e.g. after run closed the window, is not closed twice; the
    // close event is always accepted.
    if (!session_.closed()) session_.close();
    event->accept();
}

}  // namespace orva::ui

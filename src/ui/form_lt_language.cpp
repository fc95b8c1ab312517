// The main window in the fitter's language: the texts the session hands over
// by catalogue id, the info panel from the window's own (translated)
// controls, the captions the code sets through the translator, and the
// translator's template language file.
#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "about/program_info_dialog.h"
#include "about/usage_agreement.h"
#include "fitting/orthok_entry.h"
#include "localisation/qt/file_fill.h"
#include "localisation/qt/widget_texts.h"
#include "localisation/translator.h"
#include "ui/family_page.h"
#include "ui/form_lt.h"
#include "ui/lens_on_eye.h"
#include "ui/navigation_bar.h"
#include "ui/order_view_form.h"
#include "ui/tbref_form.h"
#include "ui/tbref_wlsph_form.h"
#include "ui/top_area.h"

namespace orva::ui {

namespace {

// A double click on the PEMTRO hint list asks for the template file.
class DoubleClick : public QObject {
public:
    DoubleClick(std::function<void()> action, QObject* parent) : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) {
            action_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

constexpr const char* kCalculateCaptions[2] = {"ACLBerechnungBTN", "CLBerechnungBTN"};

}  // namespace

QString FormLT::text(const localisation::TextEntry& entry) const {
    const std::string t = translator_ ? translator_->text(entry) : std::string();
    return QString::fromStdString(t.empty() ? std::string(entry.german) : t);
}

void FormLT::buildCalculateCaptions() {
    // The calculate button takes the caption of one of these two; they are
    // never shown, but a language file translates them like any button.
    const QString captions[2] = {QStringLiteral("ACL Berechnung"), QStringLiteral("CL Berechnung")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(captions[i], bottomPanel_);
        b->setObjectName(QString::fromLatin1(kCalculateCaptions[i]));
        b->hide();
        calculateCaptions_[static_cast<std::size_t>(i)] = b;
    }
}

QString FormLT::calculateCaption(const DisplayState& d) const {
    return calculateCaptions_[d.calculateCaption == "CL Berechnung" ? 1 : 0]->text();
}

DisplayState FormLT::localised(const DisplayState& d) const {
    if (!translator_ || !translator_->current()) return d;
    DisplayState shown = d;
    for (auto& l : shown.labels) {
        if (l.textId.empty()) continue;
        const std::string t = translator_->Misc(l.text, l.textId);
        if (!t.empty()) l.text = t;
    }
    // The Ferit base curve is a category after the word "Typ"; the word is
    // shown in the fitter's language, the lens keeps the German text.
    constexpr auto typeWord = localisation::tid("EXtx25");
    if (d.page == fitting::FamilyPage::soft) {
        for (auto& r : shown.rows) {
            if (r.name == "r0" && r.text.starts_with(typeWord.german))
                r.text = text(typeWord).toStdString() + r.text.substr(typeWord.german.size());
        }
    }
    return shown;
}

QString FormLT::infoPanelText(const DisplayState& d) const {
    const auto& source = d.infoPanelSource;
    const QString suffix = QString::fromStdString(source.suffix);
    if (!source.group.empty()) {
        const auto* group = findChild<QWidget*>(QString::fromStdString(source.group));
        const QStringList items = group ? localisation::items(group) : QStringList();
        if (source.item >= 0 && source.item < items.size()) return items[source.item] + suffix;
    } else if (source.buttonTag >= 0) {
        const QString caption = navigation_->familyButtonCaption(source.buttonTag, QString());
        if (!caption.isEmpty()) return caption + suffix;
    }
    return QString::fromStdString(d.infoPanel);
}

void FormLT::applyCatalogueCaptions() {
    if (!translator_ || !translator_->current()) return;
    using localisation::tid;
    const std::pair<QString, localisation::TextEntry> captions[] = {
        {QStringLiteral("LabelBRef"), tid("_Label_BRef")},
        {QStringLiteral("Label") + QString::fromLatin1(fitting::kSphereField), tid("_Label_SPH")},
        {QStringLiteral("Label") + QString::fromLatin1(fitting::kCylinderField), tid("_Label_CYL")},
        {QStringLiteral("Label") + QString::fromLatin1(fitting::kAxisField), tid("_Label_AXIS")},
        {QStringLiteral("Label") + QString::fromLatin1(fitting::kVertexField), tid("_Label_HSA")},
        {QStringLiteral("RefractionLumanoxBtn"), tid("_Btn_RefractionLumanox")},
        {QStringLiteral("StatusPanel0"), tid("_Label_Fitter")},
    };
    for (const auto& [name, entry] : captions) {
        for (auto* w : findChildren<QWidget*>(name)) localisation::setCaption(w, text(entry));
    }
}

LensOnEyeTexts FormLT::lensOnEyeTexts() const {
    LensOnEyeTexts t = ui::lensOnEyeTexts([this](const localisation::TextEntry& e) { return text(e); });
    t.decimalSeparator = QLatin1Char(session_.decimalSeparator());
    return t;
}

void FormLT::applyLensOnEyeTexts() {
    const LensOnEyeTexts texts = lensOnEyeTexts();
    for (auto* f : families_)
        if (auto* eye = f->lensOnEye()) eye->setTexts(texts);
    if (demoLensOnEye_) demoLensOnEye_->setTexts(texts);
}

void FormLT::connectTemplateWriter() {
    if (auto* hints = top_->findChild<QWidget*>(QStringLiteral("PemtroBox"))) {
        auto* filter = new DoubleClick([this] { writeDefaultLanguageFile(); }, hints);
        hints->installEventFilter(filter);
        if (auto* view = hints->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport"))) view->installEventFilter(filter);
    }
}

bool FormLT::writeDefaultLanguageFile(std::string* error) {
    if (!translator_) return false;
    // Every window of the program, the dialogs that are made only when they
    // open included, so the template lists all of the texts.
    RefractionEnvironment env = refraction_;
    if (!env.translator) env.translator = translator_;
    if (!refForm_) refForm_ = new TBRefForm(env, this);
    if (!softForm_) softForm_ = new TBRefWLSphForm(env, this);
    TOrderViewForm orderView(this);
    about::ProgramInfoDialog info(QString(), {}, std::nullopt, this);
    about::UsageAgreementDialog agreement(*translator_, this);
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) windows << w;
    return localisation::FileFill(*translator_, "Default", windows, error);
}

void FormLT::logDatabaseFailure(const QString& detail) const {
    logLine(QStringLiteral("ERROR: ") + QString::fromUtf8(localisation::tid("_ERR_DBClosed").german.data()) +
            (detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + QLatin1Char(')')));
}

void FormLT::logLine(const QString& text) const {
    // The installation's log; a line per entry, the newest last.
    QFile log(QString::fromStdString((programFolder_ / "ORVA.log").string()));
    if (!log.open(QIODevice::Append | QIODevice::Text)) return;
    log.write((QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + text + QLatin1Char('\n')).toUtf8());
}

}  // namespace orva::ui

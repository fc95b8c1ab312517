// The soft-lens page: the soft type, base curve, diameter, optic zone and
// TARLO flattening as texts, the CS profile with its picture and hint.
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "ui/family_page.h"

namespace orva::ui {

using S = FittingSession;

namespace {

// The field name is the row key, and after "SpinButtsorelle" it is the spin button's name; it is
// copied into a std::string so the up and down lambdas carry their own copy to the session calls.
RowPlan softRow(const char* value, const char* caption) {
    const std::string field = value;
    return {field, QString::fromUtf8(caption), QStringLiteral("SpinButtsorelle") + QString::fromLatin1(value),
            [field](S& s) { return s.SpinButtsorelleUpClick(field); },
            [field](S& s) { return s.SpinButtsorelleDownClick(field); }};
}

FamilyPagePlan softPagePlan() {
    FamilyPagePlan plan{"WeichePage", "sorelle", fitting::FamilyPage::soft, {}};
    // One sub-page with three value rows and a flattening row on the eps buttons, followed by the
    // type and CS-profile radio groups, whose click hands the item index to the session.
    plan.subPages.push_back(
        {"WeicheSheet",
         {softRow("r0", "r0:"), softRow("dg", "dg:"), softRow("d0", "d0:"),
          // The flattening steps on the AS value's buttons.
          {"flattening", "Abflachung:", "SpinButtoneps", &S::SpinButtonepsUpClick, &S::SpinButtonepsDownClick}},
         {{"RadioGroupWeich", "TYP: ", {"T-WAVE", "nLumira", "TARLO", "Ferit", "Solvane 54"},
           [](S& s, int item) { return s.RadioGroupWeichClick(item); }},
          {"RadioGroupCSProfil", "CSProfil:", {"A- steiler", "B- gerade", "C- flacher"},
           [](S& s, int item) { return s.RadioGroupCSProfilClick(item); }}},
         {},
         {}});
    return plan;
}

class SoftPage : public FamilyPageWidget {
public:
    // The picture and hint labels are appended below the plan's rows; the cast assumes the base
    // widget lays itself out in a QVBoxLayout.
    SoftPage(Dispatch dispatch, FittingSession& session, QWidget* parent)
        : FamilyPageWidget(softPagePlan(), std::move(dispatch), session, parent) {
        picture_ = new QLabel(this);
        picture_->setObjectName(QStringLiteral("ImageCSProfil"));
        picture_->setAlignment(Qt::AlignCenter);
        hint_ = new QLabel(this);
        hint_->setObjectName(QStringLiteral("LabelCSPInfo"));
        hint_->setWordWrap(true);
        auto* outer = static_cast<QVBoxLayout*>(layout());
        outer->addWidget(picture_);
        outer->addWidget(hint_);
    }

    void render(const DisplayState& d) override {
        FamilyPageWidget::render(d);
        // The base render runs for every state, but the picture and hint are only updated when the
        // state is for this page.
        if (d.page != page()) return;
        const auto* p = d.picture("ImageCSProfil");
        // A missing picture entry hides the label.
        picture_->setVisible(p && p->visible);
        const QString file = p ? QString::fromStdString(p->file) : QString();
        // The pixmap is reloaded only when the file name changes, so repeated renders do not read
        // the file again; an empty name gives an empty pixmap.
        if (file != shownFile_) {
            picture_->setPixmap(QPixmap(file));
            shownFile_ = file;
        }
        const auto* l = d.label("LabelCSPInfo");
        // With no label entry the hint is hidden and keeps its old text.
        hint_->setVisible(l && l->visible);
        // The texts carry their line breaks as "\n\r".
        if (l) hint_->setText(QString::fromStdString(l->text).remove(QLatin1Char('\r')));
    }

private:
    QLabel* picture_;
    QLabel* hint_;
    QString shownFile_;
};

}  // namespace

FamilyPageWidget* makeSoftPage(Dispatch dispatch, FittingSession& session, QWidget* parent) {
    return new SoftPage(std::move(dispatch), session, parent);
}

}  // namespace orva::ui

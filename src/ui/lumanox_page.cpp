// The lumaNox page: the orthokeratology refraction entry with the correction
// value above, the reverse-geometry rows below, and the cover panel over the
// rows until a correction value exists.
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "fitting/orthok_entry.h"
#include "ui/family_page.h"
#include "ui/lens_on_eye.h"

namespace orva::ui {

using S = FittingSession;

namespace {

// The two item captions, shared by the central-zone and the peripheral radio groups of every
// sheet.
const QStringList kShapes = {"Asphärisch", "Sphärisch"};
// Rows the page never shows step buttons for.
const Handler kNoStep = [](S& s) { return s.display(); };

// One sheet per type, alike: the toric one shows its steep rows.
SubPagePlan lumanoxSheet(const char* name) {
    // Each row holds a key, a caption, a spin-button name and the up and down handlers. The flat
    // and steep rows of r1 and r2 call the same session handler, with false for flat and true for
    // steep. The r3, r3st and d2 rows use kNoStep, which only returns the current display. The
    // radio groups get no handler here. The first two buttons both dispatch ButtoklrandClick.
    return {name,
            {{"r0", "r0 :", "SpinButtonr0p1", &S::SpinButtonr0p1UpClick, &S::SpinButtonr0p1DownClick},
             {"dg", "dg :", "SpinButtondgp1", &S::SpinButtondgp1UpClick, &S::SpinButtondgp1DownClick},
             {"r1", "r1 :", "SpinButtr1kc", [](S& s) { return s.SpinButtr1kcUpClick(false); },
              [](S& s) { return s.SpinButtr1kcDownClick(false); }},
             {"r1st", "r1st :", "SpinButtr1stkc", [](S& s) { return s.SpinButtr1kcUpClick(true); },
              [](S& s) { return s.SpinButtr1kcDownClick(true); }},
             {"r2", "r2 :", "SpinButtr2kc", [](S& s) { return s.SpinButtr2kcUpClick(false); },
              [](S& s) { return s.SpinButtr2kcDownClick(false); }},
             {"r2st", "r2st :", "SpinButtr2stkc", [](S& s) { return s.SpinButtr2kcUpClick(true); },
              [](S& s) { return s.SpinButtr2kcDownClick(true); }},
             {"r3", "r3 :", "SpinButtr3kc", kNoStep, kNoStep},
             {"r3st", "r3st :", "SpinButtr3stkc", kNoStep, kNoStep},
             {"d0", "d0 :", "SpinButtkld0", &S::SpinButtkld0UpClick, &S::SpinButtkld0DownClick},
             {"d1", "d1 :", "SpinButtd1kc", &S::SpinButtd1kcUpClick, &S::SpinButtd1kcDownClick},
             {"d2", "d2 :", "SpinButtd2kc", kNoStep, kNoStep},
             {"bb", "0,3 - 0,8", "SpinButtbb", &S::SpinButtbbUpClick, &S::SpinButtbbDownClick},
             {"rb", "11,0 - 12,5", "SpinButtrb", &S::SpinButtrbUpClick, &S::SpinButtrbDownClick},
             {"epsper", "AS-P:", "SpinButtepsper", &S::SpinButtepsperUpClick, &S::SpinButtepsperDownClick}},
            {{"RadGrOklzentral", "Zentrale Zone:", kShapes, nullptr}, {"RadGrOklper", "Peripher:", kShapes, nullptr}},
            {{"LabelR1zusteil", "r1 zu steil"}, {"LabelR1stzusteil", "r1st zu steil"}},
            {{"ButtoklrandAS", "Radien an AS anpassen", &S::ButtoklrandClick},
             {"Buttoklrand", "Radien an d1 anpassen", &S::ButtoklrandClick},
             {"Buttoklranr", "Radien an r0 anpassen", &S::ButtoklranrClick}}};
}

FamilyPagePlan lumanoxPagePlan() {
    FamilyPagePlan plan{"lumaNoxPage", "okl", fitting::FamilyPage::lumanox, {}};
    // Both sheets come from the same function, so any row change applies to the spherical and the
    // toric sheet alike.
    plan.subPages.push_back(lumanoxSheet("lumaNoxSphSheet"));
    plan.subPages.push_back(lumanoxSheet("lumaNoxToricSheet"));
    return plan;
}

// "!#9,99" of the original forms in Qt's notation: '9' there is an optional
// digit, '0' a required one; blanks stand for the empty places.
QString qtMask(const std::string& mask) {
    // For example, "!#9,99" becomes "#0,00; ". The '!' is dropped, '9' and '0' swap, and every
    // other character is kept.
    QString out;
    for (char c : mask) {
        if (c == '!') continue;
        out += c == '9' ? QChar('0') : c == '0' ? QChar('9') : QChar(c);
    }
    // The part after ';' sets a blank as Qt's fill character. An empty mask stays empty, so
    // setInputMask removes any mask.
    return out.isEmpty() ? out : out + QStringLiteral("; ");
}

// Enter in a masked field is the session's key handler, not the line edit's.
class EnterKey : public QObject {
public:
    EnterKey(std::function<void()> onEnter, QObject* parent) : QObject(parent), onEnter_(std::move(onEnter)) {}

protected:
    // Returning true keeps Return and keypad Enter from the line edit, so its own editingFinished
    // does not fire for that key. The callback dispatches the exit itself instead.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                onEnter_();
                return true;
            }
        }
        // All other events, including other keys, reach the line edit unchanged.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onEnter_;
};

// A masked field fills its places in overwrite mode: typing "90" at the start
// of an axis showing "  0" would give "900". The first character typed into a
// field that shows no value but zero replaces that zero instead.
class ZeroReplacedByTyping : public QObject {
public:
    // The edit is the parent, so the filter is deleted together with its field.
    explicit ZeroReplacedByTyping(QLineEdit* edit) : QObject(edit), edit_(edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) fresh_ = true;
        if (event->type() == QEvent::KeyPress) {
            const QString typed = static_cast<QKeyEvent*>(event)->text();
            // Only printable characters count. Arrows, Tab and Enter (whose text "\r" is not
            // printable) leave fresh_ set and never clear the field.
            if (!typed.isEmpty() && typed.at(0).isPrint()) {
                if (fresh_ && showsZero()) {
                    edit_->clear();
                    edit_->setCursorPosition(0);
                }
                // After the first printable key, later keys type normally until the field gains
                // focus again.
                fresh_ = false;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool showsZero() const {
        const QString shown = edit_->displayText();
        // For example, "  0" and "+0,00" count as zero, while "-0,25" does not. An empty display
        // also counts.
        return std::all_of(shown.begin(), shown.end(), [](QChar c) { return QStringLiteral(" 0,.+-").contains(c); });
    }
    QLineEdit* edit_;
    bool fresh_ = false;
};

// Adds a refraction entry frame above the family page's sub-pages, a sagitta table beside them,
// and a cover frame. The cover is not in any layout and is placed by hand over everything below
// the entry.
class LumanoxPage : public FamilyPageWidget {
public:
    LumanoxPage(Dispatch dispatch, FittingSession& session, QWidget* parent)
        : FamilyPageWidget(lumanoxPagePlan(), dispatch, session, parent) {
        entry_ = new QFrame(this);
        entry_->setObjectName(QStringLiteral("LumanoxRefraction"));
        auto* grid = new QGridLayout(entry_);
        grid->setContentsMargins(0, 0, 0, 0);
        auto* title = new QLabel(QStringLiteral("Brillenrefraktion"), entry_);
        title->setObjectName(QStringLiteral("LabelBRef"));
        grid->addWidget(title, 0, 0);
        // Each field's object name is its field name. renderEntry looks up the display's text
        // field by that name, so the two must match.
        const std::pair<const char*, const char*> fields[] = {{fitting::kSphereField, "sph"},
                                                              {fitting::kCylinderField, "cyl"},
                                                              {fitting::kAxisField, "Achse"},
                                                              {fitting::kVertexField, "HSA"}};
        int column = 1;
        for (const auto& [name, caption] : fields) {
            auto* label = new QLabel(QString::fromUtf8(caption), entry_);
            label->setObjectName(QStringLiteral("Label") + QString::fromLatin1(name));
            auto* edit = new QLineEdit(entry_);
            edit->setObjectName(QString::fromLatin1(name));
            // Wide enough for "-00,000" plus 16 pixels of frame and margin.
            edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-00,000")) + 16);
            // The name is copied into a std::string so that each lambda owns its own field name.
            const std::string field = name;
            // textEdited and editingFinished come from the fitter only, never from setText.
            connect(edit, &QLineEdit::textEdited, edit, [dispatch, edit, field] {
                // displayText includes the mask's blanks, so the session receives the text exactly
                // as shown.
                const std::string text = edit->displayText().toStdString();
                dispatch([field, text](S& s) { return s.EditLumanoxKorrektionswertChange(field, text); });
            });
            // A focus the rendering moves is no exit of the fitter's.
            connect(edit, &QLineEdit::editingFinished, edit, [this, dispatch, field] {
                // rendering_ is true only inside renderEntry, so focus moves made while showing
                // the display dispatch no exit.
                if (!rendering_) dispatch([field](S& s) { return s.CyleditExit(field); });
            });
            // Enter moves the focus on, and leaving the field is its exit.
            edit->installEventFilter(new EnterKey(
                [dispatch, field] {
                    dispatch([field](S& s) { return s.EditLumanoxKorrektionswertKeyDown(field, 13); });
                    dispatch([field](S& s) { return s.CyleditExit(field); });
                },
                edit));
            // Qt calls the filter installed last first, so this filter sees each key before
            // EnterKey does.
            edit->installEventFilter(new ZeroReplacedByTyping(edit));
            grid->addWidget(label, 0, column);
            grid->addWidget(edit, 1, column);
            // fields_ keeps the order sphere, cylinder, axis, vertex.
            fields_.push_back(edit);
            ++column;
        }
        auto* compute = new QPushButton(QStringLiteral("Korrektionswert berechnen"), entry_);
        compute->setObjectName(QStringLiteral("RefractionLumanoxBtn"));
        // This dispatches the same FieldExit handler as the session's field exit.
        connect(compute, &QPushButton::clicked, compute, [dispatch] { dispatch(&S::FieldExit); });
        grid->addWidget(compute, 1, column++);

        correctionLabel_ = new QLabel(QStringLiteral("Korrrektionswert"), entry_);
        correctionLabel_->setObjectName(QStringLiteral("LabellumanoxKorrrektionswert"));
        correction_ = new QLineEdit(entry_);
        correction_->setObjectName(QStringLiteral("Editokldpt"));
        // Read-only: the value changes only through the session, via the spin halves below, and is
        // then shown by renderEntry.
        correction_->setReadOnly(true);
        correction_->setMaximumWidth(correction_->fontMetrics().horizontalAdvance(QStringLiteral("-00,000")) + 16);
        correctionSpin_ = new QWidget(entry_);
        correctionSpin_->setObjectName(QStringLiteral("SpinButtonLumanoxKorrektionsWert"));
        auto* spinLayout = new QVBoxLayout(correctionSpin_);
        spinLayout->setContentsMargins(0, 0, 0, 0);
        spinLayout->setSpacing(0);
        auto* stronger = new QToolButton(correctionSpin_);
        stronger->setObjectName(QStringLiteral("SpinButtonLumanoxKorrektionsWertUp"));
        stronger->setArrowType(Qt::UpArrow);
        auto* weaker = new QToolButton(correctionSpin_);
        weaker->setObjectName(QStringLiteral("SpinButtonLumanoxKorrektionsWertDown"));
        weaker->setArrowType(Qt::DownArrow);
        for (auto* b : {stronger, weaker}) {
            // Without focus, clicking an arrow leaves the focus in the field being typed in, so no
            // editingFinished and no exit is dispatched for that field.
            b->setFocusPolicy(Qt::NoFocus);
            b->setFixedSize(22, 13);
            spinLayout->addWidget(b);
        }
        // The up half makes the correction stronger: its handler is the "Down" one.
        connect(stronger, &QToolButton::clicked, stronger,
                [dispatch] { dispatch(&S::SpinButtonLumanoxKorrektionsWertDownClick); });
        // The down half makes the correction weaker and dispatches the "Up" handler.
        connect(weaker, &QToolButton::clicked, weaker,
                [dispatch] { dispatch(&S::SpinButtonLumanoxKorrektionsWertUpClick); });
        grid->addWidget(correctionLabel_, 0, column);
        auto* correctionRow = new QHBoxLayout;
        correctionRow->addWidget(correction_);
        correctionRow->addWidget(correctionSpin_);
        grid->addLayout(correctionRow, 1, column++);

        types_ = new ChoiceGroupBox({"LumanoxRadioGroup", "TYP:", {"Lumanox", "Lumanox-T"}, nullptr, true}, entry_);
        types_->onClick = [dispatch](int item) {
            dispatch([item](S& s) { return s.typeGroupClick("LumanoxRadioGroup", item); });
        };
        // The session is captured by reference, so it must outlive the page.
        types_->onEnter = [&session] { session.mouseEntered("LumanoxRadioGroup"); };
        grid->addWidget(types_, 0, column++, 2, 1);

        auto* zoneLabel = new QLabel(QStringLiteral("Optikzone :"), entry_);
        zoneLabel->setObjectName(QStringLiteral("LabelOptikzone"));
        zone_ = new QComboBox(entry_);
        zone_->setObjectName(QStringLiteral("ComboBox1"));
        // Item indices 0 to 3 are the indices ComboBox1Change receives and itemIndex sets.
        zone_->addItems({"rund", "oval 0,5", "oval 1,0", "oval 1,5"});
        // activated comes from the fitter only.
        connect(zone_, &QComboBox::activated, zone_,
                [dispatch](int item) { dispatch([item](S& s) { return s.ComboBox1Change(item); }); });
        zoneLabel_ = zoneLabel;
        grid->addWidget(zoneLabel, 0, column);
        grid->addWidget(zone_, 1, column++);
        // The column after the last control absorbs any spare width.
        grid->setColumnStretch(column, 1);

        auto* notes = new QVBoxLayout;
        // The five notes stay hidden until renderEntry finds a visible label with the same object
        // name in the display.
        for (const char* name : {"LabelKorrektionswertGeaendert", "LabelWerteNichtGemessen",
                                 "LabelKorrektionswertBegrenzt", "LabelKorrekturVorsicht", "LabelR1Hinweis"}) {
            auto* note = new QLabel(entry_);
            note->setObjectName(QString::fromLatin1(name));
            note->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
            note->hide();
            notes->addWidget(note);
            notes_.push_back(note);
        }
        // The notes row spans every column, including the stretch column.
        grid->addLayout(notes, 2, 0, 1, column + 1);
        // The base page's layout must be a QVBoxLayout for this cast to hold; index 0 puts the
        // entry above everything else in it.
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, entry_);

        sagittas_ = new QFrame(this);
        sagittas_->setObjectName(QStringLiteral("LumanoxSagittas"));
        auto* sagGrid = new QGridLayout(sagittas_);
        auto* sagTitle = new QLabel(QStringLiteral("Scheiteltiefen in [mm] :"), sagittas_);
        sagTitle->setObjectName(QStringLiteral("LabelScheiteltiefen"));
        sagGrid->addWidget(sagTitle, 0, 0, 1, 5);
        // Column 0 holds the row captions, so its heading stays empty and the loop starts at 1.
        const char* const heads[] = {"", "Linse", "HH flach", "Linse steil", "HH steil"};
        for (int c = 1; c < 5; ++c) {
            auto* head = new QLabel(QString::fromUtf8(heads[c]), sagittas_);
            head->setObjectName(QStringLiteral("LabelSagHead%1").arg(c));
            sagGrid->addWidget(head, 1, c, Qt::AlignRight);
        }
        // Cells are pushed row by row, so cell r,c has index r×5+c and matches table->cells in
        // that order. For example, row 2, column 3 is index 13.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c) {
                auto* cell = new QLabel(sagittas_);
                cell->setObjectName(QStringLiteral("LabelSag%1%2").arg(r).arg(c));
                sagGrid->addWidget(cell, r + 2, c, c == 0 ? Qt::AlignLeft : Qt::AlignRight);
                sagCells_.push_back(cell);
            }
        sagGrid->setColumnStretch(5, 1);
        // Beside the rows, the sagittas and the picture next to them: the
        // central touch and the tear reservoir of the reverse geometry beside
        // the heights that make them.
        addBesideSubPages(sagittas_);
        // lensOnEye() may return null; when a panel exists, its central touch and reservoir notes
        // are turned on.
        if (auto* eye = lensOnEye()) eye->showReverseGeometry(true);

        // The cover lies over everything below the entry.
        cover_ = new QFrame(this);
        cover_->setObjectName(QStringLiteral("LumanoxPanel"));
        cover_->setAutoFillBackground(true);
        cover_->setFrameShape(QFrame::StyledPanel);
        auto* coverLayout = new QVBoxLayout(cover_);
        coverPicture_ = new QLabel(cover_);
        coverPicture_->setObjectName(QStringLiteral("ImageLumanox"));
        coverPicture_->setAlignment(Qt::AlignCenter);
        coverLayout->addWidget(coverPicture_);
        // The cover stays hidden until the display asks for LumanoxPanel.
        cover_->hide();
        // The templates folder is read from the session each time it is needed, not stored once.
        templates_ = [&session] { return QString::fromStdString(session.state().templatesFolder); };
    }

    // The base class renders first. Only a display of this page fills the entry, and rendering_
    // marks that span so programmatic changes dispatch nothing.
    void render(const DisplayState& d) override {
        FamilyPageWidget::render(d);
        if (d.page != page()) return;
        rendering_ = true;
        renderEntry(d);
        rendering_ = false;
    }

protected:
    // The cover is outside any layout, so it must be placed again on every resize.
    void resizeEvent(QResizeEvent* event) override {
        FamilyPageWidget::resizeEvent(event);
        placeCover();
    }

private:
    void renderEntry(const DisplayState& d) {
        for (auto* edit : fields_) {
            const auto* f = d.textField(edit->objectName().toStdString());
            if (!f) continue;
            // Setting a mask again clears the field; Qt also reports it without its blank.
            const QString mask = qtMask(f->mask);
            // The applied mask is remembered in a property, and setInputMask is called only when
            // it changes.
            if (edit->property("orvaMask").toString() != mask) {
                edit->setInputMask(mask);
                edit->setProperty("orvaMask", mask);
            }
            const QString text = QString::fromStdString(f->text);
            // Rewriting what the field already shows would move the fitter's cursor.
            if (edit->displayText() != text) edit->setText(text);
        }
        const auto* c = d.textField("Editokldpt");
        const bool correctionShown = c && c->visible;
        // The text is set even while the field is hidden, so it is current when it shows.
        if (c) correction_->setText(QString::fromStdString(c->text));
        correction_->setVisible(correctionShown);
        correctionSpin_->setVisible(correctionShown);
        correctionLabel_->setVisible(d.labelShown("LabellumanoxKorrrektionswert"));
        for (auto* note : notes_) {
            const auto* l = d.label(note->objectName().toStdString());
            note->setVisible(l && l->visible);
            if (l) note->setText(QString::fromStdString(l->text));
        }
        if (const auto* g = d.group("LumanoxRadioGroup")) types_->render(*g);
        const auto* zone = d.group("ComboBox1");
        zone_->setVisible(zone && zone->visible);
        zoneLabel_->setVisible(zone && zone->visible);
        if (zone) {
            // Blocks the combo's signals while its index is set from the display.
            const QSignalBlocker block(zone_);
            zone_->setCurrentIndex(zone->itemIndex);
        }
        const auto* table = d.table("LumanoxSagittas");
        sagittas_->setVisible(table && table->visible);
        for (std::size_t i = 0; i < sagCells_.size(); ++i)
            sagCells_[i]->setText(table && i < table->cells.size() ? QString::fromStdString(table->cells[i]) : QString());
        const bool covered = d.hasPanel("LumanoxPanel");
        // The picture is loaded once, from the templates folder. If the file fails to load, the
        // pixmap stays null and loading is tried again on the next render.
        if (covered && coverPicture_->pixmap().isNull())
            coverPicture_->setPixmap(QPixmap(templates_() + QStringLiteral("lumanox_1.jpg")));
        cover_->setVisible(covered);
        // Notes shown or hidden change the entry's height, so the cover is placed again on every
        // render.
        placeCover();
        if (!d.focus.empty()) {
            // The display names the widget to focus by its object name; a name with no child here
            // is ignored.
            if (auto* w = findChild<QWidget*>(QString::fromStdString(d.focus))) {
                w->setFocus();
                // What the fitter types next replaces what the field holds.
                if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
            }
        }
    }

    void placeCover() {
        // For example, with the entry's bottom at 120 on a 600×500 page, the cover spans y 124 to
        // 500 (height 376); on a page shorter than the entry the height is clamped to 0.
        const int top = entry_->geometry().bottom() + 4;
        cover_->setGeometry(0, top, width(), std::max(0, height() - top));
        // raise keeps the cover above the sub-pages and the panels beside them.
        cover_->raise();
    }

    QFrame* entry_;
    std::vector<QLineEdit*> fields_;
    QLabel* correctionLabel_;
    QLineEdit* correction_;
    QWidget* correctionSpin_;
    ChoiceGroupBox* types_;
    QComboBox* zone_;
    QLabel* zoneLabel_;
    std::vector<QLabel*> notes_;
    QFrame* sagittas_;
    std::vector<QLabel*> sagCells_;
    QFrame* cover_;
    QLabel* coverPicture_;
    std::function<QString()> templates_;
    bool rendering_ = false;
};

}  // namespace

// The returned page gets its parent from the caller through the constructor.
FamilyPageWidget* makeLumanoxPage(Dispatch dispatch, FittingSession& session, QWidget* parent) {
    return new LumanoxPage(std::move(dispatch), session, parent);
}

}  // namespace orva::ui

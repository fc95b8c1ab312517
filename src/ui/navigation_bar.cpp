/*
 * Builds the navigation side bar as a QToolBox with five pages of tool buttons. The lens family
 * buttons sit in an exclusive QButtonGroup: their group id is the page index passed to onFamily,
 * and their "tag" property is the family number used for lookups. Every other button reports its
 * object name through onOther. The navigation cursor state gates both kinds of click. pressedTag_
 * follows the checked family button, so a blocked click can restore it.
 */
#include "ui/navigation_bar.h"

#include <QButtonGroup>
#include <QToolButton>
#include <QVBoxLayout>

namespace orva::ui {

namespace {

// name is the object name, tag is the family number matched by familyButton, and page is both the
// group id and the value passed to onFamily.
struct FamilyButton {
    const char* name;
    const char* caption;
    int tag;
    int page;
};

// Tags are the family's number in stored records and orders, not its page:
// PEMTRO carries 5, so no button has tag 4.
constexpr FamilyButton kFamilyButtons[] = {
    {"BtnORBEX", "ORBEX", 0, 0},           {"BtnKOVA", "KOVA", 1, 1},       {"BtnZR", "ZR1 - ZR4", 2, 2},
    {"BtnKERATOKONUS", "KERATOKONUS", 3, 3}, {"BtnPEMTRO", "PEMTRO", 5, 4}, {"BtnlumaNox", "lumaNox", 6, 5},
    {"BtnWeich", "Weiche Linse", 7, 6},
};

// The header gradient, white single-line caption shifted while pressed, and
// the two nested button frames: navy when pressed, black and white otherwise.
const char* const kStyle = R"(
QToolBox { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #dfe7f3, stop:1 #b9c8e0); }
QToolBox::tab {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5c7fb8, stop:1 #2c4a80);
    color: white; font-weight: bold; border: 1px solid #1d3260; padding: 4px;
}
QToolBox::tab:selected { padding-top: 5px; padding-bottom: 3px; }
QToolBox > QScrollArea > QWidget > QWidget {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #eef2f9, stop:1 #ccd8ec);
}
QToolButton { border: 1px solid black; outline: 1px solid white; background: transparent; padding: 6px; }
QToolButton:checked, QToolButton:pressed { border: 2px solid navy; background: #c6d3ee; }
QToolBox::tab:focus { border: 2px dotted white; }
QToolButton:focus { border: 2px dotted #d06000; }
QToolButton:checked:focus { border: 2px dotted #d06000; background: #c6d3ee; }
)";

}  // namespace

NavigationBar::NavigationBar(QWidget* parent) : QToolBox(parent), family_(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("NavigationBar"));
    setStyleSheet(QString::fromLatin1(kStyle));

    auto* lenses = addButtonPage(QStringLiteral("PageContactlinsen"), QStringLiteral("Contactlinsen"));
    for (const auto& f : kFamilyButtons) {
        // Passing true keeps addButton from connecting clicked; family clicks arrive only through
        // the group's idClicked.
        auto* b = addButton(lenses, QString::fromLatin1(f.name), QString::fromUtf8(f.caption), true);
        b->setProperty("tag", f.tag);
        b->setCheckable(true);
        // The group id is the page, not the tag, so PEMTRO has id 4 and tag 5.
        family_->addButton(b, f.page);
    }
    // The group has already checked the clicked button by the time idClicked fires. When the
    // cursor is not the hand, the previous button is pressed again, or all are unchecked if
    // pressedTag_ is -1.
    connect(family_, &QButtonGroup::idClicked, this, [this](int page) {
        if (cursor_ != fitting::NavigationCursor::hand) {
            pressFamilyButton(pressedTag_);  // the click changed nothing
            return;
        }
        if (onFamily) onFamily(page);
    });

    auto* orders = addButtonPage(QStringLiteral("PageBestellungen"), QStringLiteral("Bestellungen"));
    addButton(orders, QStringLiteral("BtnOpenOrders"), QStringLiteral("offene Bestellungen"));
    addButton(orders, QStringLiteral("BtnDoneOrders"), QStringLiteral("erledigte Bestellungen"));
    auto* settings = addButtonPage(QStringLiteral("PageEinstellungen"), QStringLiteral("Einstellungen"));
    addButton(settings, QStringLiteral("BtnStammdaten"), QStringLiteral("Stammdaten"));
    addButton(settings, QStringLiteral("BtnUpdates"), QStringLiteral("Auf Updates prüfen"));
    auto* info = addButtonPage(QStringLiteral("PageProgramminfo"), QStringLiteral("Programminfo"));
    addButton(info, QStringLiteral("BtnInfo"), QStringLiteral("ORVA Info"));
    transferPage_ = addButtonPage(QStringLiteral("PageDatenuebertragung"), QStringLiteral("Datenübertragung"));
    addButton(transferPage_, QStringLiteral("BtnTransfer"), QStringLiteral("Datenübertragung"));
}

// Each page's layout starts with only a stretch, and addButton inserts in front of it, so buttons
// stack at the top in the order they are added.
QWidget* NavigationBar::addButtonPage(const QString& name, const QString& caption) {
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addStretch(1);
    addItem(page, caption);
    return page;
}

QToolButton* NavigationBar::addButton(QWidget* page, const QString& name, const QString& caption, bool family) {
    auto* b = new QToolButton(page);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    layout->insertWidget(layout->count() - 1, b);
    if (!family) {
        // name is captured by value, so onOther receives the object name, for example
        // "BtnStammdaten". These buttons act under both the hand and the arrow cursor; only
        // noEntry blocks them.
        connect(b, &QToolButton::clicked, this, [this, name] {
            if (cursor_ != fitting::NavigationCursor::noEntry && onOther) onOther(name);
        });
    }
    return b;
}

// Searches by the "tag" property, not by the group id, and looks at no more than the first eight
// buttons; tag 4 finds none and returns nullptr.
QAbstractButton* NavigationBar::familyButton(int tag) const {
    const auto buttons = family_->buttons();
    for (int i = 0; i < buttons.size() && i < 8; ++i)
        if (buttons[i]->property("tag").toInt() == tag) return buttons[i];
    return nullptr;
}

QToolButton* NavigationBar::button(const QString& objectName) const {
    return findChild<QToolButton*>(objectName);
}

void NavigationBar::pressFamilyButton(int tag) {
    auto* b = familyButton(tag);
    if (!b) {
        // Any unknown tag other than -1 changes neither the checked button nor pressedTag_.
        if (tag == -1) {  // no family in front: nothing pressed
            // An exclusive group keeps its checked button checked, so exclusivity is lifted while
            // it is unchecked.
            family_->setExclusive(false);
            if (auto* c = family_->checkedButton()) c->setChecked(false);
            family_->setExclusive(true);
            pressedTag_ = -1;
        }
        return;
    }
    b->setChecked(true);
    pressedTag_ = tag;
}

QString NavigationBar::familyButtonCaption(int tag, const QString& fallback) const {
    const auto* b = familyButton(tag);
    // An unknown tag, such as 4, returns the caller's fallback text.
    return b ? b->text() : fallback;
}

void NavigationBar::setNavigationCursor(fitting::NavigationCursor cursor) {
    // The state is stored before the cursor shape is set; the click handlers check the stored
    // state, not the shape.
    cursor_ = cursor;
    switch (cursor) {
        case fitting::NavigationCursor::hand: setCursor(Qt::PointingHandCursor); break;
        case fitting::NavigationCursor::noEntry: setCursor(Qt::ForbiddenCursor); break;
        case fitting::NavigationCursor::arrow: setCursor(Qt::ArrowCursor); break;
    }
}

void NavigationBar::removeTransferPage() {
    // A second call does nothing, because the pointer is cleared below.
    if (!transferPage_) return;
    // The page is taken out of the tool box first; deleteLater then frees it once control returns
    // to the event loop.
    removeItem(indexOf(transferPage_));
    transferPage_->deleteLater();
    transferPage_ = nullptr;
}

}  // namespace orva::ui

#pragma once
// The navigation bar on the left: pages with their buttons, the family
// buttons carrying the tags the display refresh presses, and the cursor that
// says which buttons act.

#include <QToolBox>
#include <functional>

#include "fitting/display_state.h"

class QAbstractButton;
class QButtonGroup;
class QToolButton;

namespace orva::ui {

class NavigationBar : public QToolBox {
public:
    explicit NavigationBar(QWidget* parent = nullptr);

    // Family button with this tag shown pressed; the first eight buttons of
    // page 0 are searched, nothing happens when none carries the tag.
    void pressFamilyButton(int tag);
    // Caption of the family button with this tag, `fallback` when none has it.
    QString familyButtonCaption(int tag, const QString& fallback) const;

    void setNavigationCursor(fitting::NavigationCursor cursor);
    fitting::NavigationCursor navigationCursor() const { return cursor_; }
    void removeTransferPage();

    QAbstractButton* familyButton(int tag) const;
    QToolButton* button(const QString& objectName) const;

    // A family button was clicked while the hand cursor is shown: the page it opens.
    std::function<void(int page)> onFamily;
    // A button of pages 1 to 4 was clicked while it may act: its object name.
    std::function<void(const QString& name)> onOther;

private:
    QWidget* addButtonPage(const QString& name, const QString& caption);
    QToolButton* addButton(QWidget* page, const QString& name, const QString& caption, bool family = false);

    QButtonGroup* family_;
    QWidget* transferPage_ = nullptr;
    fitting::NavigationCursor cursor_ = fitting::NavigationCursor::hand;
    int pressedTag_ = -1;
};

}  // namespace orva::ui

#pragma once
// Fitting the window to the fitter's screen. Screens up to 1280 pixels wide
// get smaller text (80 % up to 1024, 85 % above), larger ones bigger text so
// the pages use the room instead of leaving the controls in a corner; every
// page and dialog scrolls rather than outgrowing the screen. Below 1000
// pixels the family pages take a 12-pixel font so their rows still fit
// beside the navigation bar.

#include <QSize>

class QObject;
class QScrollArea;
class QStackedWidget;
class QWidget;

namespace orva::ui {

inline constexpr int kNarrowScreenWidth = 1000;
inline constexpr int kNarrowScreenFontPixels = 12;

// The factor the application font is scaled by on a screen of this size.
double screenScale(QSize screen);
// Scales the application font for the primary screen; the factor applied.
double applyScreenScale();

// The family pages of the central page control (ORBEX to soft lenses).
void fitFamilyPages(QStackedWidget* pages, int screenWidth);

// A scroll area around `content` that shows it whole where there is room
// and scrolls where there is not; the area takes the content's size as its
// own wish, so a dialog opens at its natural size on a large screen.
QScrollArea* scrollingArea(QWidget* content, QWidget* parent);

// Everything of the dialog's top-level box layout but its last `keptAtEnd`
// items (the closing buttons) moved into a scrolling area, so the buttons
// stay on the screen however tall the rest grows.
void scrollDialogBody(QWidget* dialog, int keptAtEnd);

// Hidden parts keep their room: a panel that appears later then does not
// make its dialog jump in size.
void keepRoomWhenHidden(QWidget* part);

// Every dialog shown while the returned object lives is kept on its screen.
QObject* keepDialogsOnScreen(QObject* parent);

// A dialog or window grown to its wish but no larger than the free area of
// its screen, and moved inside it; it never shrinks below its size.
void keepOnScreen(QWidget* window);

}  // namespace orva::ui

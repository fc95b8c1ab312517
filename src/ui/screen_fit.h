#pragma once
// Small screens: below 1000 pixels the family pages take a 12-pixel font so
// their rows still fit beside the navigation bar.

class QStackedWidget;

namespace orva::ui {

inline constexpr int kNarrowScreenWidth = 1000;
inline constexpr int kNarrowScreenFontPixels = 12;

// The family pages of the central page control (ORBEX to soft lenses).
void fitFamilyPages(QStackedWidget* pages, int screenWidth);

}  // namespace orva::ui

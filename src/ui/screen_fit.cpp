#include "ui/screen_fit.h"

#include <QStackedWidget>

#include "fitting/fitting_state.h"

namespace orva::ui {

void fitFamilyPages(QStackedWidget* pages, int screenWidth) {
    if (screenWidth >= kNarrowScreenWidth) return;
    for (int p = fitting::FamilyPage::orbex; p <= fitting::FamilyPage::soft && p < pages->count(); ++p) {
        QWidget* page = pages->widget(p);
        QFont font = page->font();
        font.setPixelSize(kNarrowScreenFontPixels);
        page->setFont(font);
    }
}

}  // namespace orva::ui

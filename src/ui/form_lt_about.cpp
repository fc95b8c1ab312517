// The main window's updates, news, banner, information box and usage
// agreement: the about layer does the work, the window shows the results.
#include <QDate>
#include <QLabel>
#include <QPixmap>

#include "about/about_hooks.h"
#include "about/version_display.h"
#include "localisation/translator.h"
#include "platform/system.h"
#include "ui/form_lt.h"
#include "ui/lens_kind_page.h"
#include "ui/navigation_bar.h"
#include "ui/news_ticker.h"
#include "ui/top_area.h"

namespace orva::ui {

void FormLT::startAbout(const platform::System& system) {
    if (!translator_) {
        german_ = std::make_unique<localisation::Translator>();
        translator_ = german_.get();
    }
    delete about_;
    about_ = new about::AboutHooks(system, system.programFolder() / "ORVA.INI", *translator_, prompter_, this);
    connect(about_, &about::AboutHooks::newsLineArrived, top_->newsTicker(), &NewsTicker::addLine);
    connect(about_, &about::AboutHooks::bannerArrived, this, [this](const QImage& banner) {
        lensKind_->picture->setPixmap(QPixmap::fromImage(banner));
        lensKind_->picture->show();
    });
    // Returns at once; news and banner arrive while the fitter works.
    const QDate today = QDate::currentDate();
    about_->startNewsAndBanner({today.year(), today.month(), today.day()});
}

bool FormLT::confirmUsageAgreement() { return !about_ || about_->confirmUsageAgreement(this); }

void FormLT::showVersion(const platform::System& system) {
    status_[3]->setText(about::statusBarVersionText(about_->versionText(), system.programFileDate()));
}

bool FormLT::navigationBlocked() const {
    return navigation_->navigationCursor() == fitting::NavigationCursor::noEntry;
}

}  // namespace orva::ui

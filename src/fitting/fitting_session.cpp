/*
 * Builds the session around the caller's prompter and decimal separator, and applies the
 * language-dependent settings to the state.
 */
#include "fitting/fitting_session.h"

namespace orva::fitting {

FittingSession::FittingSession(Prompter& prompter, char decimalSeparator)
    : prompter_(prompter), separator_(decimalSeparator) {}

void FittingSession::applyLanguage(const std::string& languageCode) {
    state_.languageCode = languageCode;
    languageAdjustments_ = fitting::languageAdjustments(languageCode);
    const auto& a = languageAdjustments_;
    // A negative value leaves the setting alone; 0 hides, 1 shows. The two lines below only ever
    // turn settings off or on, never back.
    if (a.showLensCalculate >= 0) state_.showLensCalculate = a.showLensCalculate == 1;
    if (!a.keepTransferPage) state_.keepTransferPage = false;
    if (a.kovaForOrbex) state_.kovaForOrbex = true;
}

}  // namespace orva::fitting

/*
 * Builds the string lists that the lumaNox and soft final-lens paths pass on.
 */
#include "ui/final_lens_calculation.h"

namespace orva::ui {

bool lumanoxFinalLens(QStringList& windowList, const OrderHook& order) {
    windowList << QLatin1String(kLumanoxPowerLine);
    // The hook works on a copy, so its edits never reach the window's list.
    QStringList copy = windowList;
    return order ? order(copy) : false;
}

QStringList softDialogList(const QStringList& windowList, int softType, const QString& baseCurveText) {
    QStringList copy = windowList;
    if (softType == kSoftTypeFerit) copy << QStringLiteral("RTEXT=") + baseCurveText;
    return copy;
}

}  // namespace orva::ui

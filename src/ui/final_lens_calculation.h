#pragma once
// The final lens calculation of the soft and lumaNox pages: a soft lens goes
// to the soft-lens refraction dialog, a lumaNox lens straight to the order as
// a final lens with its fixed flat-meridian power.

#include <QStringList>

#include "ui/refraction_support.h"

namespace orva::ui {

// The lumaNox power key the order carries.
inline constexpr const char* kLumanoxPowerLine = "dptfl1=0,75";

// Appends the power line to the window's list and hands a copy to the order
// hook; the hook's answer.
bool lumanoxFinalLens(QStringList& windowList, const OrderHook& order);

// Soft types of the window's soft type group.
inline constexpr int kSoftTypeTarlo = 2;
inline constexpr int kSoftTypeFerit = 3;
// The soft dialog's copy of the list: a Ferit lens carries the text of the
// base-curve field as "RTEXT=".
QStringList softDialogList(const QStringList& windowList, int softType, const QString& baseCurveText);

}  // namespace orva::ui

#include "ui/final_lens_calculation.h"

namespace orva::ui {

bool lumanoxFinalLens(QStringList& windowList, const OrderHook& order) {
    windowList << QLatin1String(kLumanoxPowerLine);
    QStringList copy = windowList;
    return order ? order(copy) : false;
}

}  // namespace orva::ui

#pragma once
// The order data of the lens in front, as the calculate buttons hand them on:
// the patient fields, the central radii and the lens data list of the family
// page, assembled by the order layer.

#include <QStringList>
#include <filesystem>

#include "engine/lens_data_list.h"
#include "fitting/fitting_state.h"

namespace orva::ui {

// The lens data list of the order: the soft page's own values on the soft
// page, the lens description on every other page.
engine::LensDataList orderLensData(const fitting::FittingState& s);
// "Kunde=" from kunde.txt in the program folder, then the name=value lines.
QStringList assembleOrderData(const fitting::FittingState& s, const std::filesystem::path& programFolder);

}  // namespace orva::ui

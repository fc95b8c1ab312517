#pragma once
// The order parameter list of the lens on the current family page, as the
// calculate buttons hand it on: the patient fields, the central radii and the
// lens data list of the page, assembled by the order layer.

#include <QStringList>
#include <filesystem>

#include "engine/lens_data_list.h"
#include "fitting/fitting_state.h"

namespace orva::ordering {

// The lens data list of the order: the soft page's own values on the soft
// page, the lens description on every other page.
engine::LensDataList orderLensData(const fitting::FittingState& s);
// "Kunde=" from kunde.txt in the program folder, then the name=value lines.
QStringList orderParameterList(const fitting::FittingState& s, const std::filesystem::path& programDir);

}  // namespace orva::ordering

// Lens description: the lens data list of a fitted lens.
#include "calc_ops.h"
#include "engine/lens_description.h"

namespace orva::calc {
namespace {

const OpRegistrar opDescribe("describeLens", [](const json& q) {
    const engine::LensSelections sel = readSelections(q);
    // The lens and the toric record are both optional; a missing one is passed as a
    // value-initialised record, so describeLens always gets all three arguments.
    const engine::TScrolldaten lens = hasLens(q) ? readLens(q) : engine::TScrolldaten{};
    const engine::ToricLensRecord toric = hasToric(q) ? readToric(q) : engine::ToricLensRecord{};

    const engine::LensDataList list = engine::describeLens(sel, lens, toric);
    json rows = json::array();
    const auto& names = engine::LensDataList::names();
    // Each row pairs the name at index i with the value at the same index, so the rows follow the
    // order of names(), and values() must have at least as many entries as names().
    for (std::size_t i = 0; i < names.size(); ++i) rows.push_back(json::array({std::string(names[i]), list.values()[i]}));
    return json{{"list", rows}};
});

}  // namespace
}  // namespace orva::calc

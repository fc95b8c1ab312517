// The soft lens proposal.
#include "calc_ops.h"
#include "engine/proposal_soft.h"

namespace orva::calc {
namespace {

// The separator is checked as in formatStepped and only its one character goes to the engine;
// weidat starts out default-constructed and gets filled by proposeSoft, and tarloSelected defaults
// to false.
const OpRegistrar r1("proposeSoft", [](const json& q) {
    const engine::TRadSatz cornea = readCornea(q);
    const bool tarloSelected = flagOr(q, "tarloSelected", false);
    const std::string sep = has(q, "separator") ? text(q, "separator") : std::string(".");
    if (sep != "," && sep != ".") throw CalcError("argument 'separator' must be \",\" or \".\"");
    engine::TWeidat weidat;
    const engine::Messages messages = engine::proposeSoft(cornea, weidat, tarloSelected, sep[0]);
    json ids = json::array();
    for (const auto& m : messages) ids.push_back(m.id);
    return json{{"weidat", writeWeidat(weidat)}, {"messages", ids}};
});

}  // namespace
}  // namespace orva::calc

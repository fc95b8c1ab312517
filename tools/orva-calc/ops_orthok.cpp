// Orthokeratology design.
#include "calc_ops.h"
#include "engine/orthok_design.h"

namespace orva::calc {
namespace {

// Keeps only the id of each message, in the order the engine reported them.
json messageIds(const engine::Messages& messages) {
    json ids = json::array();
    for (const auto& m : messages) ids.push_back(m.id);
    return ids;
}

// Returns the r0 for the cornea and a target correction in dioptres, as the engine computes it.
const OpRegistrar target("r0FromTarget", [](const json& q) {
    return json{{"value", engine::r0FromTarget(readCornea(q), num(q, "dpt"))}};
});

// Like r0FromTarget, but with no target given: only the cornea record goes in.
const OpRegistrar maxCorrection("r0ForMaxCorrection", [](const json& q) {
    return json{{"value", engine::r0ForMaxCorrection(readCornea(q))}};
});

// The result is put in unwrapped, so its JSON type follows the return type of r1TooSteep.
const OpRegistrar tooSteep("r1TooSteep", [](const json& q) {
    return json{{"value", engine::r1TooSteep(num(q, "r0"), num(q, "r1"), num(q, "d1"))}};
});

// orthoKDesign changes the lens in place and returns its messages; the answer carries the
// rewritten lens and only the message ids.
const OpRegistrar design("orthoKDesign", [](const json& q) {
    engine::TScrolldaten lens = readLens(q);
    const auto messages = engine::orthoKDesign(readCornea(q), lens, flag(q, "newDesign"), readProfile(q),
                                               flag(q, "recomputeOnly"), flag(q, "asphericPeriphery"),
                                               flag(q, "keepR0"));
    return json{{"lens", writeLens(lens)}, {"messages", messageIds(messages)}};
});

const OpRegistrar toricDesign("orthoKToricDesign", [](const json& q) {
    engine::TScrolldaten lens = readLens(q);
    engine::ToricLensRecord toric = readToric(q);
    // ovalCode is not const because it goes to orthoKToricDesign and is echoed after the call, so
    // the answer carries its value once the design is done.
    int ovalCode = integer(q, "ovalCode");
    // The flag order differs from orthoKDesign: keepPeriphery comes right after the toric record
    // and newDesign comes last.
    const auto messages = engine::orthoKToricDesign(readCornea(q), lens, toric, flag(q, "keepPeriphery"),
                                                    readProfile(q), ovalCode, flag(q, "recomputeOnly"),
                                                    flag(q, "asphericPeriphery"), flag(q, "keepR0"),
                                                    flag(q, "newDesign"));
    return json{{"lens", writeLens(lens)}, {"toric", writeToric(toric)}, {"ovalCode", ovalCode},
                {"messages", messageIds(messages)}};
});

// Only the lens record is read and changed here; the toric variant below updates both records.
const OpRegistrar refitR1("refitR1AfterD0", [](const json& q) {
    engine::TScrolldaten lens = readLens(q);
    engine::refitR1AfterD0(lens);
    return json{{"lens", writeLens(lens)}};
});

const OpRegistrar refitR1st("refitR1stAfterD0", [](const json& q) {
    engine::TScrolldaten lens = readLens(q);
    engine::ToricLensRecord toric = readToric(q);
    engine::refitR1stAfterD0(lens, toric);
    return json{{"lens", writeLens(lens)}, {"toric", writeToric(toric)}};
});

// Both records are read and written back whether or not isToric is set, so a request must carry
// both.
const OpRegistrar refitChord("refitRadiiToChord", [](const json& q) {
    engine::TScrolldaten lens = readLens(q);
    engine::ToricLensRecord toric = readToric(q);
    engine::refitRadiiToChord(lens, toric, flag(q, "isToric"), num(q, "chord"), readProfile(q), readCornea(q));
    return json{{"lens", writeLens(lens)}, {"toric", writeToric(toric)}};
});

}  // namespace
}  // namespace orva::calc

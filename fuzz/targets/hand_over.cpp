// The hand-over "KERARAD.DAT": whatever the host writes, the session starts,
// every family page shows numbers (no NAN, no INF) and FLUO writes no record
// the next visit would refuse.
#include <cstddef>
#include <cstdint>

#include "fitting/lens_record.h"
#include "session_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orva;
    using sessiondriver::json;
    const auto& folder = fuzz::scratchFolder();
    fuzz::writeFile(folder / "KERARAD.DAT", std::string_view(reinterpret_cast<const char*>(data), size));
    std::filesystem::remove(folder / "KERAMEM.MEM");
    std::filesystem::remove(folder / "LDATEN.TXT");

    sessiondriver::Driver d;
    d.prompter.answers.assign(8, fitting::Answer::yes);
    if (!fuzz::request(d, fuzz::startRequest()).value("ok", false)) return 0;
    fuzz::request(d, {{"op", "ButtonhartClick"}, {"soft", false}});
    for (int page : {0, 1, 2, 3, 4, 5}) fuzz::request(d, {{"op", "PageContChange"}, {"page", page}});
    // What FLUO would hand back must come back at the next visit.
    if (d.session && !d.session->closed()) {
        const std::string record = fitting::lensRecordText(d.session->state(), ',');
        FUZZ_CHECK(!fuzz::showsNonNumber(record), "the lens record holds a non-number: " + record);
        fitting::FittingState next;
        fitting::ScriptedPrompter prompter;
        const auto back = fitting::restoreLensRecord(record, next, ',', prompter, nullptr);
        FUZZ_CHECK(back.restored, "the next visit refuses the record " + record + ": " + back.error);
    }
    fuzz::request(d, {{"op", "FluoSimulationBTNClick"}});
    if (std::filesystem::exists(folder / "LDATEN.TXT")) {
        const std::string record = fuzz::readFile(folder / "LDATEN.TXT");
        FUZZ_CHECK(!fuzz::showsNonNumber(record), "LDATEN.TXT holds a non-number: " + record);
    }
    return 0;
}

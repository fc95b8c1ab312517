// The stored lens record (line 22 of the hand-over): a record is restored
// whole or refused with a reason and the state left alone; a restored lens
// holds only numbers, and written again it restores again.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fitting/lens_record.h"
#include "fuzz_check.h"

namespace {

bool allFinite(const orva::fitting::FittingState& s) {
    const auto& l = s.lens;
    const auto& t = s.toric;
    for (double v : {l.r0, l.eps, l.dg, l.d0, l.d1, l.d2, l.r1, l.r2, l.r3, l.dpt, l.epsper, l.bb, l.rb, l.epshh, t.rfl,
                     t.rst, t.dg, t.d0, t.d1, t.d2, t.r1fl, t.r1st, t.r2fl, t.r3fl, t.eps, t.eps2, t.eps3, t.eps4,
                     t.lor1, t.lor2, t.lor3, t.lor4, t.ovalzone, s.d1Initial})
        if (!std::isfinite(v)) return false;
    for (const auto& row : t.zr4Radii)
        for (double v : row)
            if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orva::fitting;
    const std::string_view record(reinterpret_cast<const char*>(data), size);
    FittingState s;
    const FittingState before = s;
    ScriptedPrompter prompter;
    int proposals = 0;
    const auto r = restoreLensRecord(record, s, ',', prompter, [&](FittingState&) { ++proposals; });
    if (!r.restored) {
        FUZZ_CHECK(!r.error.empty(), "refused without a reason");
        FUZZ_CHECK(s.lens == before.lens && s.toric == before.toric && s.currentPage == before.currentPage,
                   "a refused record changed the state");
        return 0;
    }
    FUZZ_CHECK(allFinite(s), "a restored lens holds a non-number");
    // A scleral record opens a soft fitting, whose record takes another path.
    if (s.softMode) return 0;
    const std::string again = lensRecordText(s, ',');
    FUZZ_CHECK(!orva::fuzz::showsNonNumber(again), "written as " + again);
    FittingState next;
    const auto back = restoreLensRecord(again, next, ',', prompter, [](FittingState&) {});
    FUZZ_CHECK(back.restored, "rewritten record refused: " + again + ": " + back.error);
    return 0;
}

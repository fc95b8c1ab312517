// Cornea contour files: any text is used or refused with a reason; a used
// one leaves only numbers in the measured profile.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/cornea_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orva::engine;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TRadSatz cornea{7.8, 7.7, 7.95, 7.85, 7.96, 7.84, 11.8, -1, 175, -2, -1, -11, -11, -11, -11};
    MeasuredProfile measured{};
    const CorneaFileResult r = parseCorneaFile(text, cornea, measured);
    FUZZ_CHECK(r.usable == (r.problem == CorneaFileProblem::none), "usable and problem disagree");
    FUZZ_CHECK(r.usable || !r.detail.empty(), "a refused file without a reason");
    if (r.usable)
        for (const auto& meridian : measured)
            for (double h : meridian) FUZZ_CHECK(std::isfinite(h), "a measured height is no number");
    return 0;
}

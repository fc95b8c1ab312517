// orva-calc's JSON lines: every line gets one answer line with "ok".
#include <cstddef>
#include <cstdint>

#include "calc_ops.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using orva::calc::json;
    const std::string line(reinterpret_cast<const char*>(data), size);
    const std::string answer = orva::calc::handleLine(line);
    // A line break inside would split the answer over two output lines.
    FUZZ_CHECK(answer.find('\n') == std::string::npos, "an answer of more than one line");
    // With exceptions off, text that is no JSON parses to a discarded value instead of throwing,
    // and the next check catches that value.
    const json parsed = json::parse(answer, nullptr, false);
    FUZZ_CHECK(!parsed.is_discarded() && parsed.contains("ok"), "the answer is no JSON with \"ok\": " + answer);
    return 0;
}

// orva-session's JSON lines: after a normal start, any request is answered or
// refused, the driver goes on, and the display never shows a non-number.
#include <cstddef>
#include <cstdint>

#include "session_support.h"

namespace {
constexpr const char* kHandOver =
    "7.80\r\n7.70\r\n7.95\r\n7.85\r\n7.96\r\n7.84\r\nDEU\r\n11.8\r\n0\r\n-\r\n-1\r\n0\r\n0\r\n0\r\n175\r\nR\r\n"
    "0.45\r\n0.40\r\n-11\r\n0.42\r\n44.1\r\n-1\r\nX\r\nMueller, Anna\r\n12031975\r\n13122026\r\n101500\r\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orva;
    using sessiondriver::json;
    const auto& folder = fuzz::scratchFolder();
    fuzz::writeFile(folder / "KERARAD.DAT", kHandOver);
    std::filesystem::remove(folder / "KERAMEM.MEM");

    sessiondriver::Driver d;
    FUZZ_CHECK(fuzz::request(d, fuzz::startRequest()).value("ok", false), "the normal start failed");
    fuzz::request(d, {{"op", "ButtonhartClick"}, {"soft", false}});
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (int lines = 0; start <= text.size() && lines < 16; ++lines) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const json req = json::parse(text.substr(start, end - start), nullptr, false);
        start = end + 1;
        if (req.is_discarded()) continue;
        // A new start would leave the prepared folder; the hand-over target covers starts.
        if (req.is_object() && req.contains("op") && req["op"] == "start") continue;
        const json answer = fuzz::request(d, req);
        FUZZ_CHECK(answer.contains("ok"), "an answer without \"ok\"");
        (void)answer.dump(-1, ' ', false, json::error_handler_t::replace);
    }
    return 0;
}

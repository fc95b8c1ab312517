#pragma once
// The host's hand-over: "KERARAD.DAT" (one value a line) and "KERAMEM.MEM",
// the copy of the previous hand-over. The parse functions take text so that
// every default of the line table can be checked without files.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fitting/fitting_state.h"
#include "fitting/prompter.h"

namespace orva::fitting {

inline constexpr const char* kHandOverFileName = "KERARAD.DAT";
inline constexpr const char* kHandOverMemoryFileName = "KERAMEM.MEM";

// Code 0..10 from the keratoconus stage text of line 9.
int keratoconusStageCode(std::string_view stageText);
// Umlauts and a few accented letters spelled out for the order texts.
std::string transliterateCommission(std::string_view utf8);
// Lines 0..5, 7, 9 and 10 equal as texts, each only where both have it.
bool sameAsLastHandOver(const std::vector<std::string>& lines, const std::vector<std::string>& previous);

struct HandOverParse {
    bool radiusError = false;  // a radius or the iris line is missing, no number or impossible
    // Lines whose value was not taken as read, each naming the line (counted
    // from 1, as an editor shows it), the value and what became of it.
    std::vector<std::string> refused;
};
// Fills the corneal data and the patient fields from the lines of
// "KERARAD.DAT"; lines the file lacks take their defaults.
HandOverParse takeHandOverLines(const std::vector<std::string>& lines, FittingState& state);

inline UserMessage radiusErrorMessage() {
    return {"_ERR_Radius", "Fehler bei den Radien!", MessageIcon::error, MessageButtons::ok};
}

inline UserMessage handOverValuesMessage(const std::vector<std::string>& refused) {
    std::string text = "Unplausible Werte in \"" + std::string(kHandOverFileName) + "\" wurden nicht übernommen:";
    for (const auto& r : refused) text += "\n" + r;
    return {"_ERR_HandOverValue", text, MessageIcon::error, MessageButtons::ok};
}

struct HandOverRead {
    bool read = false;                  // false: the rest of the start-up cannot run
    std::vector<UserMessage> messages;  // to be shown in this order
};
// Reads "KERARAD.DAT" of the working folder into the state, compares it with
// "KERAMEM.MEM" and stores it there for the next start.
HandOverRead readHandOver(const std::filesystem::path& workingDir, FittingState& state);

}  // namespace orva::fitting

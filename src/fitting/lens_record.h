#pragma once
// The stored lens record: one "#"-separated line describing the fitted lens.
// It goes to the host as "LDATEN.TXT" and comes back at the next visit as
// line 22 of the hand-over, so writer and reader must agree field by field.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "fitting/fitting_state.h"
#include "fitting/prompter.h"

namespace orva::fitting {

inline constexpr const char* kLensRecordFileName = "LDATEN.TXT";

// The record of the lens the state shows; numbers of the lens block with the
// user's decimal separator.
std::string lensRecordText(const FittingState& state, char decimalSeparator);

// Writes the record as "LDATEN.TXT" into the working folder, through a
// temporary file so the host never reads half a record.
// `error` gets the reason in German, `reason` as a message shows it.
bool writeLensRecord(const std::filesystem::path& workingDir, const FittingState& state, char decimalSeparator,
                     std::string* error = nullptr, localisation::MessageText* reason = nullptr);

struct LensRecordRestore {
    bool restored = false;  // false: the record was unusable, the state is unchanged
    std::string error;      // why, in German
    localisation::MessageText reason = {};  // why, as the message shows it in the fitter's language
};

inline UserMessage lensRecordErrorMessage(const localisation::MessageText& reason) {
    return message({localisation::catalogueText(localisation::tid("_ERR_LensRecord"), {reason})}, MessageIcon::error);
}
inline UserMessage verdantiaNoMoreMessage() {
    return {"_t_err_noMoreEss",
            "Eine Verdantia kann nur noch Nachbestellt werden!\n\rWir empfehlen den Wechsel auf eine Polyra",
            MessageIcon::information, MessageButtons::ok};
}

// Restores a rigid record ("h" or "c") into the state. An old Verdantia record
// shows its message and lets `runProposal` choose a family first. The record is
// checked whole before anything changes, so a damaged one leaves the state as
// it was.
LensRecordRestore restoreLensRecord(std::string_view record, FittingState& state, char decimalSeparator,
                                    Prompter& prompter, const std::function<void(FittingState&)>& runProposal);

}  // namespace orva::fitting

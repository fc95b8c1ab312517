// "<< FLUO >>": the order data for the contour program, the contour program
// itself, and the stored lens record for the host. Every failure stops the
// hand-back with a message and leaves the program open; "LDATEN.TXT" is
// written only after the contour program answered.
#include <charconv>
#include <cmath>

#include "fitting/fitting_session.h"
#include "fitting/lens_data_file.h"
#include "fitting/lens_record.h"
#include "fitting/lens_selections.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/text_file.h"

namespace orva::fitting {

namespace {

constexpr const char* kContourProgramName = "Konturberechn";
constexpr const char* kContourFeedbackName = "Kontfeedback.txt";

UserMessage fluoError(const localisation::TextEntry& entry, std::vector<localisation::MessageText> args) {
    return message({localisation::catalogueText(entry, std::move(args))}, MessageIcon::error);
}

localisation::MessageText name(const std::string& file) { return localisation::value(file); }

bool isInteger(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::filesystem::path FittingSession::contourProgram() const {
    const auto ini = platform::IniFile::load(programDir_ / "ORVA.INI").value_or(platform::IniFile{});
    const std::string configured = ini.readString("PATH", "CONTOUR", "");
    if (!configured.empty()) {
        const auto path = platform::configuredPath(configured);
        return path.is_absolute() ? path : platform::joinConfigured(programDir_, configured);
    }
    return platform::locateProgram(programDir_, kContourProgramName);
}

DisplayState FittingSession::FluoSimulationBTNClick() {
    auto& s = state_;
    // The lumaNox page is covered until it has a correction value.
    if (s.currentPage == FamilyPage::lumanox && !s.orthoKRefraction.correctionShown) return display_;
    // A lens outside its own limits is neither handed back nor ordered.
    if (refusedOutsideLimits()) return display_;

    auto list = describeCurrentLens(s);
    list.setByName("err3", "?");
    std::string error;
    localisation::MessageText reason;
    if (!saveLensDataFile(list, workingDir_, &error, &reason)) {
        show(fluoError(localisation::tid("_ERR_FileWrite"), {name(kLensDataFileName), reason}));
        return display_;
    }
    if (s.currentPage == FamilyPage::soft) {
        // No contour for a soft lens; the host still needs the record, or the
        // fitted soft lens is lost for the next visit.
        if (!writeLensRecord(workingDir_, s, separator_, &error, &reason)) {
            show(fluoError(localisation::tid("_ERR_FileWrite"), {name(kLensRecordFileName), reason}));
            return display_;
        }
        close();
        return display_;
    }

    const auto program = contourProgram();
    const auto feedback = programDir_ / kContourFeedbackName;
    // An answer left from an earlier run must not pass for this one.
    std::error_code ec;
    std::filesystem::remove(feedback, ec);
    const bool startable = !program.empty() && system_;
    const auto run = startable ? system_->runAndWait(program, {program.string()}, workingDir_)
                               : platform::ProcessResult{false, false, -1, {}};
    if (!run.started) {
        show(fluoError(localisation::tid("_ERR_ContourProgram"),
                       {name(program.empty() ? std::string(kContourProgramName) : program.string()),
                        startable ? name(run.error) : localisation::catalogueText(localisation::tid("_TEXT_NotFound"))}));
        return display_;
    }
    const auto text = platform::readHostTextFile(feedback, &error);
    if (!text) {
        show(fluoError(localisation::tid("_ERR_ContourFeedback"), {name(kContourFeedbackName), name(error)}));
        return display_;
    }
    const auto lines = platform::splitLines(*text);
    if (lines.empty() || !isInteger(lines[0])) {
        show(fluoError(localisation::tid("_ERR_ContourFeedbackNumber"), {name(kContourFeedbackName)}));
        return display_;
    }
    if (!writeLensRecord(workingDir_, s, separator_, &error, &reason)) {
        show(fluoError(localisation::tid("_ERR_FileWrite"), {name(kLensRecordFileName), reason}));
        return display_;
    }
    s.contourDone = true;
    close();
    return display_;
}

}  // namespace orva::fitting

// Start-up of the session as the host starts the program, the hand-over
// processing, and what activating and closing the window do.
#include <cctype>
#include <charconv>
#include <cstdio>
#include <random>

#include "engine/corneal_profile.h"
#include "fitting/contour_status.h"
#include "fitting/fitting_session.h"
#include "fitting/hand_over.h"
#include "fitting/lens_record.h"
#include "platform/cornea_files.h"
#include "platform/ini_file.h"
#include "platform/paths.h"

namespace orva::fitting {

namespace {

constexpr const char* kIniFileName = "ORVA.INI";

// The first folder below the root, as the status bar names the host.
std::string parentName(const std::filesystem::path& programDir) {
    for (const auto& part : programDir.relative_path()) {
        std::string name = part.string();
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return name;
    }
    return {};
}

std::string shortDate(const platform::CalendarDate& d) {
    char buf[16];
    // Day and month with two digits and the year with four, separated by dots.
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year);
    return buf;
}

UserMessage usageAgreementQuestion(const std::filesystem::path& file) {
    // The file path is a value put into the catalogue text after the lookup.
    return message({localisation::catalogueTextWith(localisation::tid("_CONFIRM_UsageAgreement"), {file.string()})},
                   MessageIcon::confirmation, MessageButtons::yesNo);
}

}  // namespace

// The steps must run in this order: create phase, show phase, hand-over read, axis preparation, a
// reset of the fitting state, then the hand-over processing or the lens-kind page, the order-list
// override, and last the first-start agreement.
DisplayState FittingSession::start(platform::System& system, const StartOptions& options) {
    system_ = &system;
    programDir_ = system.programFolder();
    workingDir_ = system.workingFolder();
    auto& s = state_;

    // Create phase.
    s.showLensCalculate = true;
    display_.statusParentApp = "ParentApp: " + parentName(programDir_);
    std::string error;
    const auto iniPath = programDir_ / kIniFileName;
    // A failed load leaves an empty INI with the defaults and only logs the error; the templates
    // entry then defaults to an empty string.
    auto ini = platform::IniFile::load(iniPath, &error).value_or(platform::IniFile{});
    if (!error.empty()) log_.push_back("ERROR: " + error);
    const std::string templates = ini.readString("PATH", "TEMPLATES", "");
    s.templatesFolder = platform::joinConfigured(programDir_, templates).string() + "/";
    // Without a database, the language, zf, order-list mode and the transfer page keep their
    // previous values.
    if (!options.databaseOpened) {
        log_.push_back("ERROR: Fehler bei der Datenbankconnection");
    } else {
        s.keepTransferPage = true;
        s.orderListMode = orderListModeFrom(system.parameters());
        const std::string code = system.languageCode();
        s.verdantiaAvailable = options.supplierPort == "IE" || code == "DEU" || code == "DEA" || code == "DES";
        applyLanguage(code);
        // A zf of 0 or more in the options is taken as it is; otherwise zf is 0 or 1 at random.
        if (options.zf >= 0) {
            s.zf = options.zf;
        } else {
            std::random_device rd;
            s.zf = static_cast<int>(rd() % 2u);
        }
    }

    // Show phase: the orthokeratology refraction fields start as their masks leave them.
    const std::string sep(1, separator_);
    s.orthoKRefraction.sphere = "  " + sep + "  ";
    s.orthoKRefraction.cylinder = " 0" + sep + "00";
    s.orthoKRefraction.axis = "  0";
    s.orthoKRefraction.vertexDistance = "  ";
    s.d1Initial = -1;
    s.expertMode = true;
    s.proposalSwitch = true;
    display_.fluoEnabled = true;
    display_.statusVersion =
        "Version: " + system.versionText() + "  " + shortDate(system.programFileDate()) + "     ";
    display_.transferPageShown = s.keepTransferPage;

    // The messages from reading are shown even when nothing was read. In that case the axis and
    // the fitting state are left untouched.
    const auto read = readHandOver(workingDir_, s);
    for (const auto& m : read.messages) show(m);
    if (!read.read) return display_;

    const auto axis = prepareAxis(s.cornea[engine::rad::flatAxis]);
    s.cornea[engine::rad::flatAxis] = axis.axis;
    s.toric.axisCopy = axis.axis;
    s.toric.axisClass = axis.axisClass;
    s.flatMeridianHorizontal = axis.flatMeridianHorizontal;

    s.contourDone = false;
    s.toric.d0 = 0;
    s.toricLens = false;
    s.kcChoice = 0;
    s.geometryType = s.subType = s.subType2 = s.opticZoneIndex = 0;
    s.hintFlag1 = s.hintFlag2 = s.hintFlag3 = s.hintFlag4 = false;

    // "X" stands for no stored record, as processHandOver also sets it after a failed restore. A
    // record starting with 'w' starts soft mode with originCode 18, which activate() reports.
    s.storedLensRecord = storedRecordKind(s.storedLensRecord);
    if (s.storedLensRecord != "X") {
        s.lensDataHandedOver = true;
        if (s.storedLensRecord[0] == 'w') {
            s.softMode = true;
            s.originCode = 18;
        }
        processHandOver();
    } else {
        s.currentPage = FamilyPage::lensKind;
        display_.page = FamilyPage::lensKind;
        display_.topPage = 7;
        display_.fluoVisible = false;
        display_.proposalVisible = false;
        display_.cursor = NavigationCursor::noEntry;
    }

    // Order-list mode overrides whatever page the hand-over chose.
    if (s.orderListMode) {
        display_.bottomPanelVisible = false;
        display_.infoPanel.clear();
        display_.page = FamilyPage::orders;
        display_.topPage = 7;
        display_.navigationPage = 1;
        display_.cursor = NavigationCursor::arrow;
    }

    // Only the PLK language asks. An injected dialog takes precedence, but it does not write the
    // FIRSTSTART flag. Through the prompter a yes clears the flag and saves the INI, and a failed
    // save is only logged.
    if (ini.readBool("PARAMETER", "FIRSTSTART", true) && s.languageCode == "PLK") {
        // Declining closes the window, and closing cancels the contour hand-back.
        if (usageAgreementDialog_) {
            if (!usageAgreementDialog_()) close();
        } else {
            const auto agreement = platform::joinConfigured(programDir_, "ORVA\\DB\\POLISH.HTML");
            if (prompter_.ask(usageAgreementQuestion(agreement)) == Answer::yes) {
                ini.writeBool("PARAMETER", "FIRSTSTART", false);
                if (!ini.save(iniPath, &error)) log_.push_back("ERROR: " + error);
            } else {
                close();
            }
        }
    }
    return display_;
}

// The measured profile is filled with -12 before the import. The model profile is always built,
// and measured rows are merged over it only when a cornea file was read.
void FittingSession::processHandOver() {
    auto& s = state_;
    s.proposalPending = true;
    s.kcChoice = 0;
    s.corneaFileCount = 0;
    for (auto& meridian : s.measuredProfile) meridian.fill(-12);
    s.sagProfile.fill(0);

    const auto import = platform::readCorneaFile(workingDir_ / kHandOverFileName, s.eyeSide, s.cornea,
                                                 s.measuredProfile);
    s.corneaFileCount = import.result > 0 ? 1 : 0;
    if (!import.note.empty()) log_.push_back(import.note);
    const auto model = engine::scleralDataFromModel(s.cornea, s.commission, s.eyeSide);
    engine::buildModelProfile(!s.flatMeridianHorizontal, model, s.sagProfile);
    if (s.corneaFileCount > 0) {
        engine::measuredToRows(!s.flatMeridianHorizontal, s.measuredProfile, s.corneaFileProfile);
        engine::mergeMeasured(s.corneaFileProfile, s.sagProfile);
    }
    s.softPage.verdantiaTypeB = false;
    s.kcChoice = 0;

    if (!s.softMode && s.lensDataHandedOver) {
        // The callback lets the restore run a proposal while it works.
        const auto restored = restoreLensRecord(s.storedLensRecord, s, separator_, prompter_,
                                                [this](FittingState&) { proposal(); });
        if (restored.restored) {
            s.proposalPending = false;
        } else {
            // A damaged record is reported and the lens proposed afresh.
            show(lensRecordErrorMessage(restored.reason));
            s.storedLensRecord = "X";
            s.lensDataHandedOver = false;
        }
    }
    if (!s.softMode) {
        if (s.proposalPending)
            proposal();
        else
            refresh();
        display_.fluoEnabled = true;
        return;
    }

    // The FLUO button stays enabled: on the soft page it hands the soft record back.
    if (s.originCode != 18) s.originCode = 17;
    s.currentPage = FamilyPage::soft;
    const std::string& record = s.storedLensRecord;
    // The record is used only when its third character is '8'. A digit in its fifth character
    // chooses the soft type, which the TARLO preset then overrides with 2.
    const bool useRecord = s.lensDataHandedOver && record.size() > 2 && record[2] == '8';
    s.eventsEnabled = false;
    s.softPage.softType = 0;
    if (useRecord && record.size() > 4 && std::isdigit(static_cast<unsigned char>(record[4])))
        s.softPage.softType = record[4] - '0';
    if (s.tarloPreset) s.softPage.softType = 2;
    s.eventsEnabled = true;
    // The refresh writes the proposal; the record's values then replace it
    // in the edits until the next refresh.
    refresh();
    if (useRecord) {
        std::vector<std::string> f;
        std::size_t start = 0;
        // The record is split at '#'. "a##b" gives "a", "" and "b"; a trailing '#' adds no empty
        // field. A field that is missing reads as an empty string.
        for (auto hash = record.find('#'); hash != std::string::npos; hash = record.find('#', start)) {
            f.push_back(record.substr(start, hash - start));
            start = hash + 1;
        }
        if (start < record.size()) f.push_back(record.substr(start));
        const auto field = [&](std::size_t i) { return i < f.size() ? f[i] : std::string(); };
        s.softPage.r0 = field(3);
        s.softPage.dg = field(4);
        s.softPage.d0 = field(5);
        const std::string profile = field(6);
        // A profile of A, B or C gives 0, 1 or 2; anything else gives 1.
        s.softPage.profileIndex = profile == "A" ? 0 : profile == "B" ? 1 : profile == "C" ? 2 : 1;
        if (f.size() > 7) {
            int v = 0;
            const auto [end, ec] = std::from_chars(f[7].data(), f[7].data() + f[7].size(), v);
            // Field 7 counts only when the whole field parses as an integer; otherwise it gives 0.
            // With 7 fields or fewer, passThroughValue is left unchanged.
            s.passThroughValue = ec == std::errc() && end == f[7].data() + f[7].size() && !f[7].empty() ? v : 0;
        }
        softRows(display_);
    }
}

void FittingSession::activate() {
    // Only the origin codes 18 and 19 show the message about stored fitting values.
    if (state_.originCode == 18 || state_.originCode == 19)
        show({"EXtx22", "Gespeicherte Anpasswerte aus Kundendatei werden eingestellt.", MessageIcon::information,
              MessageButtons::ok});
}

void FittingSession::close() {
    // konturabbr runs only when no contour was done; its failure is logged and the window counts
    // as closed all the same.
    if (!state_.contourDone) {
        std::string error;
        if (!konturabbr(programDir_, &error)) log_.push_back("ERROR: " + error);
    }
    closed_ = true;
}

}  // namespace orva::fitting

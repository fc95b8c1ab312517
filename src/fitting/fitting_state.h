#pragma once
// The working data of one fitting: the patient's cornea as the host handed it
// over, the lens currently shown, the family and type choices, and the flags
// that steer proposal, display and order. The calculations change the records
// in place; everything else here is set by the session's handlers.

#include <cstdint>
#include <string>

#include "engine/records.h"
#include "engine/refraction_record.h"

namespace orva::fitting {

using engine::MeasuredProfile;
using engine::SagProfile;
using engine::TRadSatz;
using engine::TScrolldaten;
using engine::ToricLensRecord;
namespace FamilyPage = engine::FamilyPage;

// The orthokeratology refraction fields of the lumaNox page, kept as the
// fitter's edits show them: the stored lens record carries these texts.
struct OrthoKRefractionTexts {
    std::string sphere;
    std::string cylinder;
    std::string vertexDistance;
    std::string axis;
    std::string correction;  // the correction value edit
    // What the page shows besides the texts: the correction edit with its
    // spin button and label (without it the cover panel hides the page), and
    // the note labels.
    bool correctionShown = false;
    bool correctionChanged = false;  // "Korrektionswert geändert"
    bool notMeasured = false;        // "Werte nicht gemessen"
    bool limitedNote = false;        // "Korrektionswert auf -4,5 begrenzt"
    bool overLimitWarning = false;   // "Vorsicht Korrektur über -4,5 dpt"
    bool operator==(const OrthoKRefractionTexts&) const = default;
};

// The soft page's controls that a stored soft record sets.
struct SoftPageFields {
    int softType = 0;          // soft type group index
    std::string r0, dg, d0;    // edit texts
    std::string flattening;    // TARLO "Abflachung:" edit text
    int profileIndex = 1;      // "CSProfil:" group: 0 A, 1 B (the default), 2 C
    bool verdantiaTypeB = false;
    bool operator==(const SoftPageFields&) const = default;
};

struct FittingState {
    // Records the calculations work on.
    TRadSatz cornea{};
    TScrolldaten lens;
    ToricLensRecord toric;
    SagProfile sagProfile{};
    SagProfile corneaFileProfile{};   // second profile from the cornea files
    MeasuredProfile measuredProfile{};

    // Selections and lens attributes.
    int currentPage = 0;
    int geometryType = 0;
    int subType = 0;
    int subType2 = 0;
    int opticZoneIndex = 0;
    int proType = 0;
    std::uint8_t kcChoice = 0;  // 0 none, 1 declined, 2 confirmed
    std::string kcVariantSuffix;
    bool hintFlag1 = false;
    bool hintFlag2 = false;
    bool hintFlag3 = false;
    bool hintFlag4 = false;
    int originCode = 0;
    int passThroughValue = 0;
    double d1Initial = 0;
    std::string typeNameSuffix;
    int zf = 0;

    // Patient and hand-over fields.
    std::string eyeSide;
    std::string commission;
    std::string birthDate;
    std::string fittingDate;
    std::string fittingTime;
    std::string hostLanguage;
    int hostCounter = 0;
    std::string kcStageText;
    std::string storedLensRecord;
    bool sameAsLastHandOver = false;
    int corneaFileCount = 0;

    // Page fields outside the records that the stored record restores.
    OrthoKRefractionTexts orthoKRefraction;
    engine::TBrefdaten orthoKRecord;  // refraction record of the lumaNox entry
    SoftPageFields softPage;

    // Flags and settings.
    bool toricLens = false;
    bool eventsEnabled = false;
    bool softMode = false;
    bool lensDataHandedOver = false;
    bool proposalPending = false;
    bool flatMeridianHorizontal = false;
    bool contourDone = false;
    bool showLensCalculate = false;
    bool keepTransferPage = false;
    bool verdantiaAvailable = false;
    bool kovaForOrbex = false;
    bool orderListMode = false;
    bool expertMode = false;
    bool proposalSwitch = false;
    bool tarloPreset = false;
    bool reverseWarning = false;
    std::string languageCode;

    // Where the pictures lie (program folder + TEMPLATES).
    std::string templatesFolder;
};

// The letter a family writes into stored lens records (pages 0..8), or 0.
char familyLetter(int page);
// The page of a record's family letter, or -1 for an unknown letter.
int pageFromLetter(char letter);
// Navigation-bar button tag of a family page, or -1 when it has no button.
int familyButtonTag(int page);
// Top-area page shown with a family page, or -1 when it has none.
int familyTopPage(int page);

}  // namespace orva::fitting

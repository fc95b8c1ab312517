/*
 * Tests the lens record: lensRecordText turns a FittingState into one '#'-separated line using the
 * decimal separator it is given, writeLensRecord stores that line as the record file, and
 * restoreLensRecord reads it back through a prompter and an optional proposal callback. Helpers
 * build a spherical ORBEX state and toric variants of it, and compare two states field by field.
 * The tests cover the written format, round trips for several rigid families, the ZR type order,
 * short records, and records that are damaged or impossible. Such records must leave the target
 * state untouched and name the offending field.
 */
#include <gtest/gtest.h>

#include "english.h"

#include "fitting/lens_record.h"
#include "temp_folder.h"

#include <optional>

namespace orva::fitting {
namespace {

// Every written lens field gets its own value here, so a round trip that swaps or drops a field
// shows up as a mismatch; the flags, passThroughValue, originCode and d1Initial fill the record's
// tail.
FittingState orbexSpherical() {
    FittingState s;
    s.currentPage = FamilyPage::orbex;
    s.lens.r0 = 7.85;
    s.lens.eps = 0.4;
    s.lens.asw = 4;
    s.lens.dg = 9.6;
    s.lens.d0 = 8.2;
    s.lens.d1 = 9.0;
    s.lens.d2 = 9.3;
    s.lens.r1 = 8.85;
    s.lens.r2 = 9.5;
    s.lens.r3 = 11.2;
    s.lens.epsper = 0.55;
    s.lens.bb = 0.35;
    s.lens.rb = 11.25;
    s.lens.epshh = 0.43;
    s.lens.fi1 = 14;
    s.hintFlag1 = true;
    s.passThroughValue = 3;
    s.originCode = 3;
    s.d1Initial = -1;
    return s;
}

// dg is set on both the toric and the spherical record, so the diameter check that runs for every
// family holds whichever record the layout writes.
FittingState withToric(FittingState s, int page, int geometryType) {
    s.currentPage = page;
    s.geometryType = geometryType;
    s.toricLens = true;
    auto& t = s.toric;
    t.rfl = 7.9;
    t.rst = 7.45;
    t.r1fl = 8.9;
    t.r1st = 8.45;
    t.r2fl = 9.6;
    t.r3fl = 11.4;
    t.eps = -0.3;
    t.asw1 = -3;
    t.eps2 = 0.2;
    t.asw2 = 2;
    t.eps3 = 0.5;
    t.asw3 = 5;
    t.eps4 = 0.6;
    t.asw4 = 6;
    t.dg = s.lens.dg = 9.8;
    t.d0 = 8.0;
    t.d1 = 8.8;
    t.d2 = 9.4;
    t.lor1 = 8.1;
    t.lor2 = 8.2;
    t.lor3 = 8.3;
    t.ovalzone = 0.5;
    return s;
}

// The record with written field `i` (0-based, as the writer counts) replaced.
std::string withField(const std::string& record, std::size_t i, const std::string& text) {
    // start moves past i separators, so it lands at the first character of field i; the text from
    // the next '#' onwards is kept. Example: for i = 4 in "h#a#9,6#0,4#7,85#…" start points at
    // "7,85", the r0 field.
    std::size_t start = 0;
    for (std::size_t k = 0; k < i; ++k) start = record.find('#', start) + 1;
    return record.substr(0, start) + text + record.substr(record.find('#', start));
}

// hostCounter is set before restoring because the scleral case restores with 2; with no proposal
// callback, a failed restore prints the record and its error.
FittingState restored(const std::string& record, int hostCounter = 0) {
    FittingState s;
    s.hostCounter = hostCounter;
    ScriptedPrompter prompter;
    const auto r = restoreLensRecord(record, s, ',', prompter, nullptr);
    EXPECT_TRUE(r.restored) << record << ": " << r.error;
    return s;
}

// Only selections, flags and tail values are compared here, so each case can pick a spherical or a
// toric lens comparison separately.
void expectSameSelections(const FittingState& a, const FittingState& b, const std::string& name) {
    EXPECT_EQ(a.currentPage, b.currentPage) << name;
    EXPECT_EQ(a.geometryType, b.geometryType) << name;
    EXPECT_EQ(a.subType, b.subType) << name;
    EXPECT_EQ(a.subType2, b.subType2) << name;
    EXPECT_EQ(a.opticZoneIndex, b.opticZoneIndex) << name;
    EXPECT_EQ(a.proType, b.proType) << name;
    EXPECT_EQ(a.kcChoice, b.kcChoice) << name;
    EXPECT_EQ(a.toricLens, b.toricLens) << name;
    EXPECT_EQ(a.hintFlag1, b.hintFlag1) << name;
    EXPECT_EQ(a.hintFlag2, b.hintFlag2) << name;
    EXPECT_EQ(a.hintFlag3, b.hintFlag3) << name;
    EXPECT_EQ(a.hintFlag4, b.hintFlag4) << name;
    EXPECT_EQ(a.passThroughValue, b.passThroughValue) << name;
    EXPECT_EQ(a.d1Initial, b.d1Initial) << name;
}

// Doubles are compared exactly: every value in these states has at most two decimals, so writing
// and reading back must give the same number.
void expectSameSphericalLens(const TScrolldaten& a, const TScrolldaten& b, const std::string& name) {
    for (auto [x, y, field] : {std::tuple{a.r0, b.r0, "r0"}, {a.eps, b.eps, "eps"}, {a.dg, b.dg, "dg"},
                               {a.d0, b.d0, "d0"}, {a.d1, b.d1, "d1"}, {a.d2, b.d2, "d2"}, {a.r1, b.r1, "r1"},
                               {a.r2, b.r2, "r2"}, {a.r3, b.r3, "r3"}, {a.bb, b.bb, "bb"}, {a.rb, b.rb, "rb"},
                               {a.epshh, b.epshh, "epshh"}, {a.epsper, b.epsper, "epsper"}})
        EXPECT_EQ(x, y) << name << " " << field;
    EXPECT_EQ(a.asw, b.asw) << name;
    EXPECT_EQ(a.zrkctyp, b.zrkctyp) << name;
}

// zr4Radii is compared as a whole, so its 3 by 4 radii must come back in the same positions.
void expectSameToricLens(const ToricLensRecord& a, const ToricLensRecord& b, const std::string& name) {
    for (auto [x, y, field] : {std::tuple{a.rfl, b.rfl, "rfl"}, {a.rst, b.rst, "rst"}, {a.dg, b.dg, "dg"},
                               {a.d0, b.d0, "d0"}, {a.d1, b.d1, "d1"}, {a.d2, b.d2, "d2"},
                               {a.r1fl, b.r1fl, "r1fl"}, {a.r1st, b.r1st, "r1st"}, {a.r2fl, b.r2fl, "r2fl"},
                               {a.r3fl, b.r3fl, "r3fl"}, {a.eps, b.eps, "eps"}, {a.eps2, b.eps2, "eps2"},
                               {a.eps3, b.eps3, "eps3"}, {a.eps4, b.eps4, "eps4"}, {a.ovalzone, b.ovalzone, "oval"},
                               {a.lor1, b.lor1, "lor1"}, {a.lor2, b.lor2, "lor2"}, {a.lor3, b.lor3, "lor3"}})
        EXPECT_EQ(x, y) << name << " " << field;
    EXPECT_EQ(a.asw1, b.asw1) << name;
    EXPECT_EQ(a.asw2, b.asw2) << name;
    EXPECT_EQ(a.asw3, b.asw3) << name;
    EXPECT_EQ(a.asw4, b.asw4) << name;
    EXPECT_EQ(a.zr4Radii, b.zr4Radii) << name;
}

// Counting from 0, field 2 is dg, field 4 r0, fields 5 to 7 r1 to r3 with two decimals, and fields
// 8 to 10 d0 to d2 with one decimal. Each "f" is an unfilled slot of the spherical layout, and
// "14" is fi1. Field 26 is originCode, field 27 the type digits, field 28 the four hint flags
// ("1000" for hintFlag1 alone), field 29 passThroughValue, and field 35 d1Initial.
TEST(LensRecord, WritesTheFieldsInTheirFormats) {
    const auto s = orbexSpherical();
    EXPECT_EQ(lensRecordText(s, ','),
              "h#a#9,6#0,4#7,85#8,85#9,50#11,20#8,2#9,0#9,3#0,00#0,55#f#f#f#f#f#f#14#f#0,35#11,25#0,43#0#"
              "0#3#0000#1000#3#####-#-1,0#");
    // With '.' as separator only the decimal mark changes; the field order and the rounding stay
    // the same.
    EXPECT_EQ(lensRecordText(s, '.').substr(0, 20), "h#a#9.6#0.4#7.85#8.8");
}

TEST(LensRecord, EveryRigidFamilyComesBackAsTheSameLens) {
    struct Case {
        std::string name;
        FittingState state;
        // Left empty, the comparison uses the full toric record of the state.
        std::optional<ToricLensRecord> storedToric = std::nullopt;  // when the layout keeps only part of the record
    };
    std::vector<Case> cases;
    cases.push_back({"ORBEX spherical", orbexSpherical()});
    {
        auto s = withToric(orbexSpherical(), FamilyPage::orbex, 2);
        s.subType = 1;
        s.hintFlag4 = true;
        cases.push_back({"ORBEX toric", s});
    }
    {
        auto s = withToric(orbexSpherical(), FamilyPage::kova, 1);
        s.subType = 1;
        cases.push_back({"KOVA F MAC", s});
    }
    // Spherical ZR types are spread over the stored order checked below, so more than one stored
    // code is exercised.
    for (int type : {0, 3, 4, 6, 8}) {
        auto s = orbexSpherical();
        s.currentPage = FamilyPage::zr;
        s.subType = type;
        s.hintFlag1 = false;
        s.hintFlag2 = true;
        cases.push_back({"ZR spherical type " + std::to_string(type), s});
    }
    {
        auto s = withToric(orbexSpherical(), FamilyPage::zr, 2);
        s.subType = 4;
        s.subType2 = 2;
        cases.push_back({"ZR toric", s});
    }
    {
        auto s = withToric(orbexSpherical(), FamilyPage::keratoconus, 1);
        s.subType = 3;
        s.subType2 = 3;
        s.kcChoice = 2;
        s.kcVariantSuffix = "-F";
        s.opticZoneIndex = 1;
        s.proType = 1;
        s.lens.zrkctyp = 1;
        cases.push_back({"keratoconus toric", s});
    }
    {
        auto s = orbexSpherical();
        s.currentPage = FamilyPage::keratoconus;
        s.subType = 2;
        s.kcChoice = 1;
        s.kcVariantSuffix = "-I";
        cases.push_back({"keratoconus spherical", s});
    }
    {
        auto s = withToric(orbexSpherical(), FamilyPage::pemtro, 1);
        s.subType = 1;
        // Three rows of four radii, each row distinct, so a transposed or shifted row fails the
        // comparison.
        s.toric.zr4Radii = {{{8.1, 8.15, 8.2, 8.25}, {8.6, 8.65, 8.7, 8.75}, {9.6, 9.65, 9.7, 9.75}}};
        s.hintFlag2 = true;
        // The ZR 4 toric layout brings back only the flat and steep radii, dg, the three zones,
        // ovalzone and zr4Radii, so the other toric fields are expected at their defaults.
        ToricLensRecord stored;
        stored.rfl = s.toric.rfl;
        stored.rst = s.toric.rst;
        stored.dg = s.toric.dg;
        stored.d0 = s.toric.d0;
        stored.d1 = s.toric.d1;
        stored.d2 = s.toric.d2;
        stored.ovalzone = s.toric.ovalzone;
        stored.zr4Radii = s.toric.zr4Radii;
        cases.push_back({"PEMTRO ZR 4 toric", s, stored});
    }
    {
        auto s = withToric(orbexSpherical(), FamilyPage::pemtro, 0);
        s.toric.lor4 = 8.4;
        cases.push_back({"PEMTRO AS", s});
    }
    // Each case is written with ',' and restored into a fresh state; a toric lens is compared on
    // its toric record, a spherical lens on its spherical one.
    for (const auto& c : cases) {
        const auto back = restored(lensRecordText(c.state, ','));
        expectSameSelections(back, c.state, c.name);
        if (c.state.toricLens)
            expectSameToricLens(back.toric, c.storedToric.value_or(c.state.toric), c.name);
        else
            expectSameSphericalLens(back.lens, c.state.lens, c.name);
        // The spherical dg comes back even for toric cases, since withToric sets both diameters to
        // 9.8.
        EXPECT_EQ(back.lens.dg, c.state.lens.dg) << c.name;
        if (c.state.currentPage != FamilyPage::pemtro) {
            // PEMTRO is left out of the fi1 check, while each other family restores fi1 as 14.
            EXPECT_EQ(back.lens.fi1, 14) << c.name;
        }
        if (c.state.currentPage == FamilyPage::keratoconus) {
            EXPECT_EQ(back.kcVariantSuffix, c.state.kcVariantSuffix) << c.name;
        }
        // The restored originCode is 19 whatever was written; the written value is 3.
        EXPECT_EQ(back.originCode, 19) << c.name;
    }
}

TEST(LensRecord, ZrTypesAreStoredInTheirOwnOrder) {
    auto s = orbexSpherical();
    s.currentPage = FamilyPage::zr;
    // The stored code is the second digit of field 27. Example: subType 3 is written as "0000",
    // and subType 0 as "0200".
    const int stored[] = {2, 3, 4, 0, 1, 5, 6, 7, 8};
    for (int type = 0; type < 9; ++type) {
        s.subType = type;
        const auto text = lensRecordText(s, ',');
        // "#0#3#" is zrkctyp 0 and originCode 3, so the four characters after it are field 27.
        EXPECT_EQ(text.substr(text.find("#0#3#") + 5, 4), "0" + std::to_string(stored[type]) + "00") << type;
    }
}

// The toric lumaNox restores rst equal to rfl, and rfl takes r0. Its dpt is read from the sphere
// of the correction, "-2,50", not from the lens block.
TEST(LensRecord, ToricLumanoxComesBackWithEqualRadii) {
    auto s = orbexSpherical();
    s.currentPage = FamilyPage::lumanox;
    s.geometryType = 1;
    s.toricLens = true;
    s.lens.r0 = 8.1;
    s.lens.r1 = 7.6543;
    s.lens.eps = -0.5;
    s.lens.asw = -5;
    s.lens.epsper = 0.3;
    s.toric.r1st = 7.5;
    s.toric.r2st = 8.0;
    s.toric.r3st = 9.0;
    s.orthoKRefraction = {"-2,50", " 0,00", "12", "0", "-2,50"};
    const auto back = restored(lensRecordText(s, ','));
    EXPECT_TRUE(back.toricLens);
    EXPECT_EQ(back.geometryType, 1);
    EXPECT_EQ(back.toric.rfl, 8.1);
    EXPECT_EQ(back.toric.rst, back.toric.rfl);
    EXPECT_EQ(back.lens.r0, 8.1);
    EXPECT_EQ(back.lens.r1, 7.6543);
    EXPECT_EQ(back.lens.eps, -0.5);
    EXPECT_EQ(back.lens.asw, -5);
    EXPECT_EQ(back.lens.epsper, 0.3);
    EXPECT_EQ(back.toric.r1st, 7.5);
    EXPECT_EQ(back.toric.r3st, 9.0);
    EXPECT_EQ(back.lens.dpt, -2.5);  // from the correction edit, not the block
    EXPECT_EQ(back.orthoKRefraction.sphere, "-2,50");
    EXPECT_EQ(back.orthoKRefraction.vertexDistance, "12");
}

TEST(LensRecord, SphericalLumanoxStaysSphericalOnlyWithEmptySlots) {
    auto s = orbexSpherical();
    s.currentPage = FamilyPage::lumanox;
    const auto text = lensRecordText(s, ',');
    EXPECT_EQ(restored(text).geometryType, 0);
    // An older record without any "f" slot counts as toric, whatever its
    // geometry digit says.
    auto toric = s;
    toric.geometryType = 1;
    toric.toricLens = true;
    // The toric record fills every slot, so after field 27 is set to "0000" it contains no "f" at
    // all, which the assert confirms.
    const auto older = withField(lensRecordText(toric, ','), 27, "0000");
    ASSERT_EQ(older.find('f'), std::string::npos);
    EXPECT_EQ(restored(older).geometryType, 1);
}

// A scleral record is written with the letter "s". Restored with hostCounter 2, it opens the soft
// page in softMode with r0 cleared and originCode 20.
TEST(LensRecord, ScleralRecordOpensASoftFitting) {
    auto s = orbexSpherical();
    s.currentPage = FamilyPage::scleral;
    const auto text = lensRecordText(s, ',');
    EXPECT_EQ(text.substr(0, 4), "h#s#");
    const auto back = restored(text, 2);
    EXPECT_EQ(back.currentPage, FamilyPage::soft);
    EXPECT_TRUE(back.softMode);
    EXPECT_EQ(back.lens.r0, 0);
    EXPECT_EQ(back.originCode, 20);
}

TEST(LensRecord, ShortRecordTakesTheDefaultsOfTheMissingTail) {
    const auto full = lensRecordText(orbexSpherical(), ',');
    std::size_t cut = 0;
    // After 29 separators only fields 0 to 28 remain, so passThroughValue, the correction and
    // d1Initial take their defaults.
    for (int i = 0; i < 29; ++i) cut = full.find('#', cut) + 1;
    const auto back = restored(full.substr(0, cut));
    EXPECT_EQ(back.lens.r0, 7.85);
    EXPECT_EQ(back.passThroughValue, 0);
    EXPECT_EQ(back.orthoKRefraction.cylinder, " 000");
    EXPECT_EQ(back.orthoKRefraction.axis, "0");
    EXPECT_EQ(back.orthoKRefraction.vertexDistance, "0");
    EXPECT_EQ(back.d1Initial, -1);
}

// The record "#0000#" is first found at field 27, so "type field short" cuts the type digits to
// two.
TEST(LensRecord, DamagedRecordsLeaveTheStateAlone) {
    const auto good = lensRecordText(orbexSpherical(), ',');
    const std::pair<const char*, std::string> cases[] = {
        {"cut inside the lens block", good.substr(0, 40)},
        {"unknown family", "h#z" + good.substr(3)},
        {"soft record", "w#8#1#8,6#14,2#8,0#A#0#"},
        {"radius no number", "h#a#9,6#0,4#7.8.5#" + good.substr(good.find("#8,85#") + 1)},
        {"type field short", [&] { auto t = good; t.replace(t.find("#0000#"), 6, "#00#"); return t; }()},
        {"empty", ""},
        {"only separators", std::string(40, '#')},
    };
    // For every damaged record, restore fails with a non-empty error, shows no prompt, and leaves
    // the page and the lens exactly as they were.
    for (const auto& [name, record] : cases) {
        FittingState s = orbexSpherical();
        s.currentPage = FamilyPage::kova;
        const FittingState before = s;
        ScriptedPrompter prompter;
        const auto r = restoreLensRecord(record, s, ',', prompter, nullptr);
        EXPECT_FALSE(r.restored) << name;
        EXPECT_FALSE(r.error.empty()) << name;
        EXPECT_EQ(s.currentPage, before.currentPage) << name;
        EXPECT_EQ(s.lens, before.lens) << name;
        EXPECT_TRUE(prompter.shown.empty()) << name;
    }
}

// Values no lens can have, and a family letter that does not fit the
// record's layout, are refused whole with the field and its value named.
TEST(LensRecord, ImpossibleValuesRefuseTheRecord) {
    const auto good = lensRecordText(orbexSpherical(), ',');
    const auto toric = lensRecordText(withToric(orbexSpherical(), FamilyPage::orbex, 2), ',');
    struct Case { const char* name; std::string record; const char* named; };
    // Field numbers in the errors count the same way as withField. The toric case names field 9,
    // its "-0,30". The value "0,4" is rejected as r0 in field 4 although the same text is accepted
    // in field 3.
    const Case cases[] = {
        {"ORBEX record with the PEMTRO letter", "h#q" + good.substr(3), "Feld 3 \"0,4\""},
        {"toric ORBEX record with the PEMTRO letter", "h#q" + toric.substr(3), "Feld 9 \"-0,30\""},
        {"ORBEX record with the lumaNox letter and its slots filled", [&] {
             auto t = "h#o" + good.substr(3);
             for (auto p = t.find("#f#"); p != std::string::npos; p = t.find("#f#")) t.replace(p, 3, "#0#");
             return t;
         }(), "Feld 3 \"0,4\""},
        {"spherical layout with a filled slot", withField(good, 13, "1"), "Feld 13 \"1\""},
        {"r0 of 1e300", withField(good, 4, "1e300"), "Feld 4 \"1e300\""},
        {"r0 of 0,4", withField(good, 4, "0,4"), "Feld 4 \"0,4\""},
        {"AS value 44,1", withField(good, 3, "44,1"), "Feld 3 \"44,1\""},
        {"toric AS value past the integers", withField(toric, 10, "-1e300"), "Feld 10 \"-1e300\""},
        {"zrkctyp past the integers", withField(good, 24, "1e20"), "Feld 24 \"1e20\""},
        {"zrkctyp a fraction", withField(good, 24, "0,5"), "Feld 24 \"0,5\""},
        {"diameter 1e30", withField(good, 2, "1e30"), "Feld 2 \"1e30\""},
        {"keratoconus code 99", withField(good, 25, "99"), "Feld 25 \"99\""},
        {"origin code -1", withField(good, 26, "-1"), "Feld 26 \"-1\""},
        {"correction 1e30", withField(good, 34, "1e30"), "Feld 34 \"1e30\""},
        {"d1Initial -1e30", withField(good, 35, "-1e30"), "Feld 35 \"-1e30\""},
        {"sphere 1e30", withField(good, 30, "1e30"), "Feld 30 \"1e30\""},
    };
    // Besides the page and the spherical lens, the toric record must stay unchanged as well, since
    // several cases start from a toric record.
    for (const auto& c : cases) {
        FittingState s = orbexSpherical();
        s.currentPage = FamilyPage::kova;
        const FittingState before = s;
        ScriptedPrompter prompter;
        const auto r = restoreLensRecord(c.record, s, ',', prompter, nullptr);
        EXPECT_FALSE(r.restored) << c.name;
        EXPECT_NE(r.error.find(c.named), std::string::npos) << c.name << ": " << r.error;
        EXPECT_EQ(s.currentPage, before.currentPage) << c.name;
        EXPECT_EQ(s.lens, before.lens) << c.name;
        EXPECT_EQ(s.toric, before.toric) << c.name;
    }
    // The reason names what the field should have been, in the fitter's language.
    FittingState s = orbexSpherical();
    ScriptedPrompter prompter;
    // r.error holds the German text, while r.reason goes through lensRecordErrorMessage, which
    // wraps it in the notice that the stored data are not used.
    const auto r = restoreLensRecord(withField(good, 4, "0,4"), s, ',', prompter, nullptr);
    EXPECT_EQ(r.error, "Feld 4 \"0,4\" ist als Radius unmöglich");
    EXPECT_EQ(inEnglish(lensRecordErrorMessage(r.reason)),
              "The stored lens data are incomplete or faulty and are not used (field 4 \"0,4\" is impossible as radius).");
}

TEST(LensRecord, ANonNumberIsNeverWrittenAndTheOldRecordStays) {
    testing::TempFolder work;
    work.write(kLensRecordFileName, "old\r\n");
    // NaN and infinity in r2 both fail at field 6. The value's text after "(" is the same in the
    // German error and the English reason, and the old file stays as it was.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        auto s = orbexSpherical();
        s.lens.r2 = bad;
        std::string error;
        localisation::MessageText reason;
        EXPECT_FALSE(writeLensRecord(work.path(), s, ',', &error, &reason));
        EXPECT_EQ(error.rfind("Feld 6 hat keinen Zahlenwert (", 0), 0u) << error;
        const std::string english = englishTranslator().text(reason);
        EXPECT_EQ(english, "Field 6 has no numeric value (" + error.substr(error.find('(') + 1)) << english;
        EXPECT_EQ(work.read(kLensRecordFileName), "old\r\n");
    }
}

TEST(LensRecord, OldVerdantiaRecordAsksForANewProposal) {
    auto s = orbexSpherical();
    s.hintFlag3 = true;
    FittingState back;
    ScriptedPrompter prompter;
    int proposals = 0;
    // With hintFlag3 set, the record still restores, but the prompter shows "_t_err_noMoreEss"
    // once and the callback runs once. The callback's page change stands, and r0 keeps the value
    // from the record.
    const auto r = restoreLensRecord(lensRecordText(s, ','), back, ',', prompter, [&](FittingState& st) {
        ++proposals;
        st.currentPage = FamilyPage::kova;
    });
    EXPECT_TRUE(r.restored);
    EXPECT_EQ(proposals, 1);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].id, "_t_err_noMoreEss");
    EXPECT_EQ(back.currentPage, FamilyPage::kova);
    EXPECT_EQ(back.lens.r0, 7.85);
}

TEST(LensRecord, FileIsOneLineReplacedWhole) {
    testing::TempFolder work;
    work.write(kLensRecordFileName, "an old record that is much longer than the new one\r\n");
    const auto s = orbexSpherical();
    // The file must hold exactly one line followed by CRLF; nothing of the longer old record may
    // remain after it.
    ASSERT_TRUE(writeLensRecord(work.path(), s, ','));
    EXPECT_EQ(work.read(kLensRecordFileName), lensRecordText(s, ',') + "\r\n");
}

}  // namespace
}  // namespace orva::fitting

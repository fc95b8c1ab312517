/*
 * Turns the fitting state into one '#'-separated record line and back. lensRecordText puts the
 * record kind in field 0, the family letter in 1 and the lens block from lensBlock in 2 to 24,
 * followed by codes, type digits, hint flags and the ortho-K refraction texts; the soft page
 * writes a short layout of its own. writeLensRecord refuses a line that has a NAN or INF field and
 * replaces the file atomically. restoreLensRecord first runs decode, which checks the whole record
 * against the layout that the family letter and geometry digit give, and only then writes the
 * state, using readLensBlock for the lens values.
 */
#include "fitting/lens_record.h"
#include "fitting/orthok_entry.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/arith.h"
#include "engine/numbers.h"
#include "fitting/plausible_values.h"
#include "platform/text_file.h"

namespace orva::fitting {

using engine::ext;
using engine::st;

namespace {

// Fields 2 to 24 hold the lens block. The writer produces 36 fields, and decode spreads fields 27
// and 28 into four one-character fields each, which gives 42.
constexpr int kLensBlockFirst = 2;
constexpr int kLensBlockLast = 24;
constexpr int kWrittenFields = 36;
constexpr int kSpreadFields = 42;

// The AS value comes from eps: eps 0.6 gives 6.1, which rounds to 6.
int asAswOf(double eps) { return engine::pRoundTo<int>(static_cast<ext>(eps) * 10.0L + 0.1L); }

// An fi1 from 4 to 24 is written as a number; any other value goes out as "f" and is read back as
// 14.
bool fi1Stored(int fi1) { return fi1 > 3 && fi1 < 25; }

// ZR types are stored in an order of their own.
int zrTypeToRecord(int t) {
    switch (t) {
        case 0: return 2;
        case 1: return 3;
        case 2: return 4;
        case 3: return 0;
        case 4: return 1;
        default: return t;
    }
}
int zrTypeFromRecord(int t) {
    switch (t) {
        case 0: return 3;
        case 1: return 4;
        case 2: return 0;
        case 3: return 1;
        case 4: return 2;
        default: return t;
    }
}

// Clamps to one digit, so each of the four type digits takes exactly one character: 12 is written
// as 9 and -1 as 0.
std::string digit(int v) { return std::to_string(std::clamp(v, 0, 9)); }

// No field may carry the separator itself.
std::string fieldText(std::string_view text) {
    // "a#b" becomes "a b".
    std::string out(text);
    std::replace(out.begin(), out.end(), '#', ' ');
    return out;
}

// Holds the decimal separator so that every number in the block is formatted with the same one.
class BlockWriter {
public:
    explicit BlockWriter(char sep) : sep_(sep) {}
    std::string num(double v, int precision, int decimals) const {
        return engine::formatFixed(v, precision, decimals, sep_);
    }

private:
    char sep_;
};

// Slots 0 and 1 stay empty for the caller to fill. The layout follows toricLens and, within the
// toric layout, the PEMTRO subType 1 zone radii; lensBlockSlots must describe the same layout
// field by field.
std::array<std::string, 25> lensBlock(const FittingState& s, char sep) {
    const BlockWriter w(sep);
    std::array<std::string, 25> f;
    const auto& l = s.lens;
    const auto& t = s.toric;
    const bool lumanox = s.currentPage == FamilyPage::lumanox;
    // Spherical: fields 13 to 18 and 20 are always "f", which decode requires and also uses to
    // tell lumaNox layouts apart.
    if (!s.toricLens) {
        f[2] = w.num(l.dg, 4, 1);
        f[3] = w.num(l.eps, 4, 1);
        f[4] = w.num(l.r0, 5, 2);
        // lumaNox keeps r1 with four decimals, every other family with two.
        f[5] = lumanox ? w.num(l.r1, 7, 4) : w.num(l.r1, 5, 2);
        f[6] = w.num(l.r2, 5, 2);
        f[7] = w.num(l.r3, 5, 2);
        f[8] = w.num(l.d0, 5, 1);
        f[9] = w.num(l.d1, 5, 1);
        f[10] = w.num(l.d2, 5, 1);
        f[11] = w.num(l.dpt, 6, 2);
        f[12] = w.num(l.epsper, 5, 2);
        for (int i = 13; i <= 18; ++i) f[static_cast<std::size_t>(i)] = "f";
        f[19] = fi1Stored(l.fi1) ? std::to_string(l.fi1) : "f";
        f[20] = "f";
    } else {
        f[2] = w.num(t.dg, 5, 2);
        f[3] = w.num(t.rfl, 5, 2);
        f[4] = w.num(t.rst, 5, 2);
        if (s.currentPage == FamilyPage::pemtro && s.subType == 1) {
            int i = 5;
            // Fills consecutive fields from 5 in row order; decode expects radii up to field 16
            // and diameters in 17 to 19.
            for (const auto& row : t.zr4Radii)
                for (double r : row) f[static_cast<std::size_t>(i++)] = w.num(r, 5, 2);
            f[17] = w.num(t.d0, 5, 1);
            f[18] = w.num(t.d1, 5, 1);
            f[19] = w.num(t.d2, 5, 1);
        } else {
            f[5] = lumanox ? w.num(t.r1fl, 7, 4) : w.num(t.r1fl, 5, 2);
            f[6] = lumanox ? w.num(t.r1st, 7, 4) : w.num(t.r1st, 5, 2);
            f[7] = w.num(t.r2fl, 5, 2);
            f[8] = w.num(t.r3fl, 5, 2);
            f[9] = w.num(t.eps, 5, 2);
            f[10] = w.num(t.eps2, 5, 2);
            f[11] = w.num(t.eps3, 5, 2);
            f[12] = w.num(t.eps4, 5, 2);
            f[13] = w.num(t.d0, 5, 1);
            f[14] = w.num(t.d1, 5, 1);
            f[15] = w.num(t.d2, 5, 1);
            f[16] = w.num(t.lor1, 5, 2);
            f[17] = w.num(t.lor2, 5, 2);
            f[18] = w.num(t.lor3, 5, 2);
            // Field 19 carries the power on lumaNox, fi1 where it is 4 to 24, and lor4 otherwise.
            if (lumanox)
                f[19] = w.num(l.dpt, 5, 2);
            else
                f[19] = fi1Stored(l.fi1) ? std::to_string(l.fi1) : w.num(t.lor4, 5, 2);
        }
        f[20] = w.num(t.ovalzone, 4, 2);
    }
    f[21] = w.num(l.bb, 5, 2);
    f[22] = w.num(l.rb, 5, 2);
    f[23] = w.num(l.epshh, 5, 2);
    f[24] = std::to_string(l.zrkctyp);
    return f;
}

}  // namespace

// Builds the record line; every field, the last included, ends with '#'.
std::string lensRecordText(const FittingState& state, char sep) {
    if (state.currentPage == FamilyPage::soft) {
        // The soft record keeps the page's texts as the fitter left them, in
        // the layout the start-up reads back: type, r0, dg, d0, CS profile.
        const auto& p = state.softPage;
        const char* const profiles[] = {"A", "B", "C"};
        // An index outside 0 to 2 writes profile "B".
        const int profile = p.profileIndex >= 0 && p.profileIndex <= 2 ? p.profileIndex : 1;
        return "w#8#" + digit(p.softType) + "#" + fieldText(p.r0) + "#" + fieldText(p.dg) + "#" + fieldText(p.d0) + "#" +
               profiles[profile] + "#" +
               std::to_string(state.passThroughValue) + "#";
    }
    FittingState s = state;  // the writer's own adjustments must not leak into the fitting
    const int page = s.currentPage;
    // lumaNox toric and scleral lenses are kept in the spherical record. They are copied into the
    // toric one so the toric layout carries them, with rst written 0.04 under rfl and the steep
    // zone radii carried in lor1 to lor3.
    if ((page == FamilyPage::lumanox && s.toricLens) || page == FamilyPage::scleral) {
        auto& t = s.toric;
        const auto& l = s.lens;
        t.rfl = l.r0;
        // For example, r0 7.80 writes rst 7.76; readLensBlock treats a difference under 0.045 as
        // none and restores 7.80.
        t.rst = st(static_cast<ext>(l.r0) - 0.04L);
        t.dg = l.dg;
        t.d0 = l.d0;
        t.d1 = l.d1;
        t.d2 = l.d2;
        t.r1fl = l.r1;
        t.r2fl = l.r2;
        t.r3fl = l.r3;
        t.eps = l.eps;
        t.eps2 = l.epsper;
        t.lor1 = t.r1st;
        t.lor2 = t.r2st;
        t.lor3 = t.r3st;
    }
    // PEMTRO always uses the toric layout, and fi1 0 makes field 19 carry lor4.
    if (page == FamilyPage::pemtro) {
        s.toricLens = true;
        s.lens.fi1 = 0;
    }

    int geometryDigit = s.geometryType;
    int subType = s.subType;
    int subType2 = s.subType2;
    // ZR types are stored in the record's own order. The keratoconus toric type is also stored as
    // subType2, which is where the restore takes it from.
    if (page == FamilyPage::zr) subType = zrTypeToRecord(subType);
    if (page == FamilyPage::keratoconus && s.geometryType == 1) subType2 = subType;
    // PEMTRO packs subType 1 and the toric geometry into one digit: subType 1 toric gives 3, and
    // subType 0 spherical gives 0.
    if (page == FamilyPage::pemtro) geometryDigit = (s.subType == 1 ? 2 : 0) + (s.geometryType == 1 ? 1 : 0);

    const auto block = lensBlock(s, sep);
    std::vector<std::string> f(kWrittenFields);
    f[0] = "h";
    // When familyLetter returns 0, the letter falls back to 'a'.
    f[1] = std::string(1, familyLetter(page) ? familyLetter(page) : 'a');
    for (int i = kLensBlockFirst; i <= kLensBlockLast; ++i) f[static_cast<std::size_t>(i)] = block[static_cast<std::size_t>(i)];
    // Writes kcChoice plus 3 for "-F" or plus 6 for "-I": choice 1 with "-F" writes 4, which the
    // restore splits back into 1 and "-F". decode accepts 0 to 8.
    int kc = s.kcChoice;
    if (s.kcVariantSuffix == "-F") kc += 3;
    if (s.kcVariantSuffix == "-I") kc += 6;
    f[25] = std::to_string(kc);
    f[26] = std::to_string(s.originCode);
    // One digit each for geometry, subType, subType2 and the optic zone; the zone digit adds 5 for
    // Pro 2, so zone 2 with proType 1 writes 7.
    f[27] = digit(geometryDigit) + digit(subType) + digit(subType2) +
            digit(s.opticZoneIndex + (s.proType == 1 ? 5 : 0));
    f[28] = std::string(s.hintFlag1 ? "1" : "0") + (s.hintFlag2 ? "1" : "0") + (s.hintFlag3 ? "1" : "0") +
            (s.hintFlag4 ? "1" : "0");
    f[29] = std::to_string(s.passThroughValue);
    f[30] = fieldText(s.orthoKRefraction.sphere);
    f[31] = fieldText(s.orthoKRefraction.cylinder);
    f[32] = fieldText(s.orthoKRefraction.vertexDistance);
    f[33] = fieldText(s.orthoKRefraction.axis);
    // An empty correction is written as "-", which the restore reads as no correction.
    f[34] = s.orthoKRefraction.correction.empty() ? "-" : fieldText(s.orthoKRefraction.correction);
    f[35] = engine::formatFixed(s.d1Initial, 5, 1, sep);

    std::string line;
    for (const auto& field : f) line += field + "#";
    return line;
}

// Returns false, with the reason in error and reason and the old file left in place, when a field
// is not a number or the write fails.
bool writeLensRecord(const std::filesystem::path& workingDir, const FittingState& state, char sep,
                     std::string* error, localisation::MessageText* reason) {
    const std::string line = lensRecordText(state, sep);
    // A value that is no number would come back as a record the next visit
    // refuses, and the fitting would be lost; better to keep the old record.
    std::size_t start = 0, field = 0;
    // Walks the fields by '#', counting from 0 as the layout does; the text after the last '#' is
    // empty and is not checked.
    for (auto hash = line.find('#'); hash != std::string::npos; hash = line.find('#', start), ++field) {
        const std::string_view f(line.data() + start, hash - start);
        if (f == "NAN" || f == "INF" || f == "-INF") {
            const auto why = localisation::catalogueTextWith(localisation::tid("_ERR_RecordNoNumber"),
                                                             {std::to_string(field), std::string(f)});
            if (error) *error = why.german;
            if (reason) *reason = why;
            return false;
        }
        start = hash + 1;
    }
    std::string failure;
    // The record ends with CRLF.
    if (platform::writeFileAtomic(workingDir / kLensRecordFileName, line + "\r\n", &failure)) return true;
    if (error) *error = failure;
    if (reason) *reason = localisation::value(failure);
    return false;
}

namespace {

// Whichever of "," and "." the writer used, and "f" for an empty slot.
bool readNumber(std::string_view text, double& out) {
    // "f" marks an empty slot and reads as 0.
    if (text == "f") {
        out = 0;
        return true;
    }
    std::string t(text);
    // Commas become dots, so a record written with either separator reads back.
    std::replace(t.begin(), t.end(), ',', '.');
    const auto parsed = engine::numberFromText(t);
    out = parsed.value;
    return !parsed.error;
}

bool readInt(std::string_view text, int& out) {
    const char* b = text.data();
    const char* e = text.data() + text.size();
    while (b < e && *b == ' ') ++b;
    while (e > b && e[-1] == ' ') --e;
    // Spaces at both ends are skipped, and the whole rest must be an integer: " 12 " reads, but
    // "12a" and "" do not.
    const auto [end, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && end == e && b != e;
}

// What each field of the lens block holds in the layout the record's family
// and geometry give; the writer's layout, field by field.
enum class Slot { unused, radius, diameter, asValue, power, lensNumber, integer, fi1OrLor4, zrkctyp };

// Mirrors lensBlock: for each block field it gives the kind of value the writer put there, so
// decode can check where "f" may stand and which range applies.
std::array<Slot, 25> lensBlockSlots(int page, bool toric, bool zr4) {
    std::array<Slot, 25> k{};
    k.fill(Slot::unused);
    const auto set = [&](int from, int to, Slot v) {
        for (int i = from; i <= to; ++i) k[static_cast<std::size_t>(i)] = v;
    };
    if (!toric) {
        k[2] = Slot::diameter;
        k[3] = Slot::asValue;
        set(4, 7, Slot::radius);
        set(8, 10, Slot::diameter);
        k[11] = Slot::power;
        k[12] = Slot::asValue;
        // "f" or fi1; PEMTRO and lumaNox read it as lor4.
        k[19] = page == FamilyPage::pemtro || page == FamilyPage::lumanox ? Slot::fi1OrLor4 : Slot::integer;
    } else {
        k[2] = Slot::diameter;
        set(3, 4, Slot::radius);
        if (zr4) {
            set(5, 16, Slot::radius);
            set(17, 19, Slot::diameter);
        } else {
            set(5, 8, Slot::radius);
            set(9, 12, Slot::asValue);
            set(13, 15, Slot::diameter);
            set(16, 18, Slot::lensNumber);
            // lumaNox: the power; PEMTRO: lor4; elsewhere read as fi1 only.
            k[19] = page == FamilyPage::lumanox ? Slot::power
                    : page == FamilyPage::pemtro ? Slot::lensNumber
                                                 : Slot::integer;
        }
        k[20] = Slot::lensNumber;
    }
    k[21] = Slot::lensNumber;
    k[22] = Slot::lensNumber;
    k[23] = Slot::lensNumber;
    k[24] = Slot::zrkctyp;
    return k;
}

// The name a refused value is reported under; the kinds without a name of their own share one.
localisation::TextEntry slotName(Slot s) {
    using localisation::tid;
    switch (s) {
        case Slot::radius: return tid("_TEXT_Radius");
        case Slot::diameter: return tid("_TEXT_Diameter");
        case Slot::asValue: return tid("_TEXT_AsValue");
        case Slot::power: return tid("_TEXT_Power");
        case Slot::zrkctyp: return tid("_TEXT_TypeNumber");
        default: return tid("_TEXT_Value");
    }
}

// An unused radius is written as 0; every other radius must be one a lens can have.
bool plausibleIn(Slot s, double v) {
    switch (s) {
        // zrkctyp must be a whole number from 0 to 9; unused and integer slots accept any value.
        case Slot::radius: return v == 0 || plausible::kRadius.contains(v);
        case Slot::diameter: return plausible::kDiameter.contains(v);
        case Slot::asValue: return plausible::kAsValue.contains(v);
        case Slot::power: return plausible::kPower.contains(v);
        case Slot::lensNumber:
        case Slot::fi1OrLor4: return plausible::kLensNumber.contains(v);
        case Slot::zrkctyp: return v == std::trunc(v) && v >= 0 && v <= 9;
        case Slot::unused:
        case Slot::integer: return true;
    }
    return true;
}

// The record after decode: 42 text fields in the spread layout, and the block's numbers at their
// own field indices, with 0 and 1 unused.
struct DecodedRecord {
    std::vector<std::string> field;        // spread to 42 fields
    std::array<double, 25> number{};       // lens block, fields 2..24
};

// Why a record is refused: a catalogue text with the field and its text.
localisation::MessageText refusal(const localisation::TextEntry& entry, const std::vector<std::string>& values,
                                  std::vector<localisation::MessageText> more = {}) {
    // Each text becomes a plain value argument, followed by any catalogue texts in more.
    std::vector<localisation::MessageText> args;
    for (const auto& v : values) args.push_back(localisation::value(v));
    for (auto& m : more) args.push_back(std::move(m));
    return localisation::catalogueText(entry, std::move(args));
}

// Checks the record whole; the error says what is wrong with it.
std::optional<DecodedRecord> decode(std::string_view record, localisation::MessageText& error) {
    using localisation::tid;
    std::vector<std::string> raw;
    std::size_t start = 0;
    // Splits on '#', keeping empty fields between two separators but adding none after a final
    // one: "h#a#" gives two fields.
    while (start <= record.size()) {
        const auto hash = record.find('#', start);
        if (hash == std::string_view::npos) {
            if (start < record.size()) raw.emplace_back(record.substr(start));
            break;
        }
        raw.emplace_back(record.substr(start, hash - start));
        start = hash + 1;
    }
    // Fields 0 to 28 must all be present; the later ones may be missing and get defaults below.
    if (raw.size() < 29) {
        error = refusal(tid("_ERR_RecordFieldCount"), {std::to_string(raw.size())});
        return std::nullopt;
    }
    // "h" is what the writer writes; "c" is also accepted and changes how keratoconus toric type 0
    // is restored.
    if (raw[0] != "h" && raw[0] != "c") {
        error = refusal(tid("_ERR_RecordNotRigid"), {});
        return std::nullopt;
    }
    if (raw[1].size() != 1 || pageFromLetter(raw[1][0]) < 0) {
        error = refusal(tid("_ERR_RecordFamily"), {raw[1]});
        return std::nullopt;
    }
    // Field 27 must be four digits, since the restore reads them one character at a time.
    if (raw[27].size() != 4 || !std::all_of(raw[27].begin(), raw[27].end(), [](char c) { return c >= '0' && c <= '9'; })) {
        error = refusal(tid("_ERR_RecordTypeField"), {raw[27]});
        return std::nullopt;
    }
    if (raw[28].size() != 4) {
        error = refusal(tid("_ERR_RecordHintField"), {raw[28]});
        return std::nullopt;
    }
    DecodedRecord d;
    // Every block field must read as a number or "f" before the layout check.
    for (int i = kLensBlockFirst; i <= kLensBlockLast; ++i) {
        if (!readNumber(raw[static_cast<std::size_t>(i)], d.number[static_cast<std::size_t>(i)])) {
            error = refusal(tid("_ERR_RecordNumber"), {std::to_string(i), raw[static_cast<std::size_t>(i)]});
            return std::nullopt;
        }
    }
    int probe = 0;
    // Fields 25 and 26 must be integers before their ranges are checked.
    for (int i : {25, 26})
        if (!readInt(raw[static_cast<std::size_t>(i)], probe)) {
            error = refusal(tid("_ERR_RecordNumber"), {std::to_string(i), raw[static_cast<std::size_t>(i)]});
            return std::nullopt;
        }
    // The codes have a handful of values; a larger one is no record of ours.
    if (readInt(raw[25], probe) && (probe < 0 || probe > 8)) {
        error = refusal(tid("_ERR_RecordKcCode"), {"25", raw[25]});
        return std::nullopt;
    }
    if (readInt(raw[26], probe) && (probe < 0 || probe > 99)) {
        error = refusal(tid("_ERR_RecordOriginCode"), {"26", raw[26]});
        return std::nullopt;
    }

    // The layout the restore will read: the family letter and the geometry
    // digit decide it, so a letter that does not belong to the values shows
    // up here as numbers that cannot be what the layout says.
    const int page = pageFromLetter(raw[1][0]);
    if (page != FamilyPage::scleral) {
        int geometry = raw[27][0] - '0';
        // A spherical record always carries "f" in fields 13 to 18, so a lumaNox record with
        // geometry 0 and no 'f' anywhere must use the toric layout; the restore makes the same
        // choice.
        if (page == FamilyPage::lumanox && geometry == 0 && record.find('f') == std::string_view::npos) geometry = 1;
        const bool toric = (page != FamilyPage::soft && geometry > 0) || page == FamilyPage::pemtro;
        // PEMTRO digits 2 and 3 mark the zone layout, as lensRecordText packs them.
        const bool zr4 = page == FamilyPage::pemtro && geometry / 2 == 1;
        const auto slots = lensBlockSlots(page, toric, zr4);
        for (int i = kLensBlockFirst; i <= kLensBlockLast; ++i) {
            const auto slot = slots[static_cast<std::size_t>(i)];
            const auto& text = raw[static_cast<std::size_t>(i)];
            const bool empty = text == "f";
            // Only the slots the writer leaves empty may be "f" (fi1 slots too).
            const bool emptyAllowed = slot == Slot::unused || slot == Slot::integer || slot == Slot::fi1OrLor4;
            // A layout break is "f" where a value belongs, or a value where the writer leaves "f".
            if ((empty && !emptyAllowed) || (!empty && slot == Slot::unused)) {
                error = refusal(tid("_ERR_RecordLayout"), {raw[1], std::to_string(i), text});
                return std::nullopt;
            }
            if (!plausibleIn(slot, d.number[static_cast<std::size_t>(i)])) {
                error = refusal(tid("_ERR_RecordImpossible"), {std::to_string(i), text},
                                {localisation::catalogueText(slotName(slot))});
                return std::nullopt;
            }
        }
    }

    // Spreads the record: fields 0 to 26 stay as they are, the four type digits go to 27 to 30,
    // the four hint flags to 31 to 34, and written fields 29 to 35 to 35 to 41, with a default for
    // each one the record lacks.
    d.field.assign(raw.begin(), raw.begin() + 27);
    for (char c : raw[27]) d.field.emplace_back(1, c);
    for (char c : raw[28]) d.field.emplace_back(1, c);
    const std::array<const char*, 7> defaults = {"0", "", " 000", "", "0", "-", "-1"};
    for (std::size_t i = 0; i < defaults.size(); ++i)
        d.field.push_back(29 + i < raw.size() ? raw[29 + i] : defaults[i]);

    // The refraction texts of the lumaNox page and the numbers after them.
    struct Tail { std::size_t field; plausible::Range range; localisation::TextEntry what; };
    // Fields 36 to 39 are masked texts, and 40 and 41 plain numbers, with "-" in 40 meaning none.
    // A value that is a number outside its range refuses the record; text that is not a number
    // passes.
    const Tail tail[] = {{36, plausible::kPower, tid("_TEXT_Sphere")},
                         {37, plausible::kPower, tid("_TEXT_Cylinder")},
                         {38, plausible::kLensNumber, tid("_TEXT_VertexDistance")},
                         {39, plausible::kAxis, tid("_TEXT_Axis")},
                         {40, plausible::kPower, tid("_TEXT_Correction")},
                         {41, plausible::kDiameter, tid("_TEXT_Diameter")}};
    for (const auto& t : tail) {
        const auto& text = d.field[t.field];
        double v = 0;
        const bool number = t.field >= 40 ? text != "-" && readNumber(text, v) : [&] {
            const auto m = maskedFieldValue(text);
            if (m) v = *m;
            return m.has_value();
        }();
        if (number && !t.range.contains(v)) {
            // Subtracting 6 reports the field's number in the written record, so field 36 is
            // reported as 30.
            error = refusal(tid("_ERR_RecordImpossible"), {std::to_string(t.field - 6), text},
                            {localisation::catalogueText(t.what)});
            return std::nullopt;
        }
    }
    return d;
}

// Copies the block's numbers into the spherical or toric record, as toricLens says, field by field
// in the writer's order.
void readLensBlock(const DecodedRecord& d, FittingState& s) {
    const auto n = [&](int i) { return d.number[static_cast<std::size_t>(i)]; };
    auto& l = s.lens;
    auto& t = s.toric;
    const int page = s.currentPage;
    const bool field19ToLor4 = page == FamilyPage::pemtro || page == FamilyPage::lumanox;
    const auto readField19 = [&] {
        if (field19ToLor4) {
            t.lor4 = n(19);
        } else {
            int fi1 = 0;
            // An "f" or any other non-integer text in field 19 falls back to fi1 14.
            l.fi1 = readInt(d.field[19], fi1) ? fi1 : 14;
        }
    };
    if (!s.toricLens) {
        l.dg = n(2);
        l.eps = n(3);
        // asw is derived from eps rather than stored.
        l.asw = asAswOf(l.eps);
        l.r0 = n(4);
        l.r1 = n(5);
        l.r2 = n(6);
        l.r3 = n(7);
        l.d0 = n(8);
        l.d1 = n(9);
        l.d2 = n(10);
        l.dpt = n(11);
        l.epsper = n(12);
        readField19();
    } else {
        // The toric record's diameter also goes into the spherical one.
        l.dg = t.dg = n(2);
        t.rfl = n(3);
        t.rst = n(4);
        if (std::abs(static_cast<ext>(t.rfl) - t.rst) < 0.045) t.rst = t.rfl;
        if (page == FamilyPage::pemtro && s.subType == 1) {
            int i = 5;
            for (auto& row : t.zr4Radii)
                for (double& r : row) r = n(i++);
            t.d0 = n(17);
            t.d1 = n(18);
            t.d2 = n(19);
        } else {
            t.r1fl = n(5);
            // This value is only provisional for lumaNox and scleral, where r1st to r3st are taken
            // from lor1 to lor3 further down.
            t.r1st = n(6);
            t.r2fl = n(7);
            t.r3fl = n(8);
            t.eps = n(9);
            t.eps2 = n(10);
            t.eps3 = n(11);
            t.eps4 = n(12);
            t.asw1 = asAswOf(t.eps);
            t.asw2 = asAswOf(t.eps2);
            t.asw3 = asAswOf(t.eps3);
            t.asw4 = asAswOf(t.eps4);
            t.d0 = n(13);
            t.d1 = n(14);
            t.d2 = n(15);
            t.lor1 = n(16);
            t.lor2 = n(17);
            t.lor3 = n(18);
            readField19();
        }
        t.ovalzone = n(20);
        // lumaNox and scleral keep their lens in the spherical record, so the toric values written
        // for them are copied back, undoing lensRecordText's copy.
        if (page == FamilyPage::lumanox || page == FamilyPage::scleral) {
            l.r0 = t.rfl;
            // lumaNox's power from field 19 reaches dpt through lor4; the restore later resets dpt
            // from field 40.
            l.dpt = t.lor4;
            l.r1 = t.r1fl;
            l.r2 = t.r2fl;
            l.r3 = t.r3fl;
            l.d0 = t.d0;
            l.d1 = t.d1;
            l.d2 = t.d2;
            l.eps = t.eps;
            l.asw = asAswOf(l.eps);
            l.epsper = t.eps2;
            t.r1st = t.lor1;
            t.r2st = t.lor2;
            t.r3st = t.lor3;
        }
    }
    l.bb = n(21);
    l.rb = n(22);
    l.epshh = n(23);
    // zrkctyp, stored as a number text, is rounded to an integer.
    l.zrkctyp = engine::pRoundTo<std::int32_t>(n(24));
}

}  // namespace

// Decodes first and changes the state only when the whole record passes. From there it sets the
// page, codes, type digits and flags, then the lens block, then the ortho-K refraction, and it
// ends in finish.
LensRecordRestore restoreLensRecord(std::string_view record, FittingState& s, char sep, Prompter& prompter,
                                    const std::function<void(FittingState&)>& runProposal) {
    LensRecordRestore result;
    const auto decoded = decode(record, result.reason);
    if (!decoded) {
        result.error = result.reason.german;
        return result;
    }
    const auto& f = decoded->field;
    const auto intField = [&](int i, int fallback) {
        int v = fallback;
        return readInt(f[static_cast<std::size_t>(i)], v) ? v : fallback;
    };
    const auto finish = [&] {
        // originCode ends as 19 when hostCounter is 0 and as 20 when it is positive; when
        // hostCounter is negative it keeps the value field 26 gave.
        if (s.hostCounter == 0) s.originCode = 19;
        else if (s.hostCounter > 0) s.originCode = 20;
        result.restored = true;
        return result;
    };

    s.currentPage = pageFromLetter(f[1][0]);
    // Scleral records restore as the soft page in soft mode, and nothing more is read from them.
    if (s.currentPage == FamilyPage::scleral) {
        s.currentPage = FamilyPage::soft;
        s.softMode = true;
        return finish();
    }

    int kc = intField(25, 0);
    s.kcVariantSuffix = "-N";
    // Undoes the writer's kc code: 4 gives kcChoice 1 with "-F", 7 gives 1 with "-I", and 0 to 2
    // stay as they are with "-N".
    if (kc >= 3 && kc <= 5) {
        s.kcVariantSuffix = "-F";
        kc -= 3;
    } else if (kc >= 6) {
        s.kcVariantSuffix = "-I";
        kc -= 6;
    }
    s.kcChoice = static_cast<std::uint8_t>(kc);
    s.originCode = intField(26, 0);
    // Indices here follow the spread layout: 27 to 30 are the type digits and 31 to 34 the hint
    // flags.
    s.geometryType = f[27][0] - '0';
    s.subType = f[28][0] - '0';
    s.subType2 = f[29][0] - '0';
    s.opticZoneIndex = f[30][0] - '0';
    s.proType = 0;
    // Zone digits above 4 mean Pro 2: 7 gives zone 2 and proType 1.
    if (s.opticZoneIndex > 4) {
        s.opticZoneIndex -= 5;
        s.proType = 1;
    }
    if (s.currentPage == FamilyPage::lumanox && s.geometryType == 0 && record.find('f') == std::string_view::npos)
        s.geometryType = 1;
    // A flag is set by "1" or "J".
    const auto flag = [&](int i) { return f[static_cast<std::size_t>(i)] == "J" || f[static_cast<std::size_t>(i)] == "1"; };
    s.hintFlag1 = flag(31);
    s.hintFlag2 = flag(32);
    s.hintFlag3 = flag(33);
    s.hintFlag4 = flag(34);

    if (s.currentPage == FamilyPage::zr) s.subType = zrTypeFromRecord(s.subType);
    if (s.currentPage == FamilyPage::keratoconus && s.geometryType == 1) {
        s.subType = s.subType2;
        // In a "c" record, keratoconus toric type 0 restores as type 2.
        if (record.starts_with('c') && s.subType == 0) s.subType = 2;
    }

    // The proposal runs before readLensBlock, so the record's block values replace whatever it set
    // in the same fields.
    if (s.currentPage == FamilyPage::orbex && s.hintFlag3) {
        prompter.ask(verdantiaNoMoreMessage());
        if (runProposal) runProposal(s);
    }

    s.toricLens = (s.currentPage != FamilyPage::soft && s.geometryType > 0) || s.currentPage == FamilyPage::pemtro ||
                  s.currentPage == FamilyPage::scleral;
    // Splits PEMTRO's packed digit: 3 gives geometryType 1 and subType 1.
    if (s.currentPage == FamilyPage::pemtro) {
        const int g = s.geometryType;
        s.geometryType = g % 2;
        s.subType = g / 2;
    }

    // lumaNox takes dpt from field 40, and otherwise keeps the value from before the restore
    // rather than field 19's.
    const double dptBefore = s.lens.dpt;
    readLensBlock(*decoded, s);

    // The spread layout moves written fields 29 to 35 to 35 to 41.
    s.passThroughValue = intField(35, 0);
    s.orthoKRefraction.sphere = f[36];
    s.orthoKRefraction.cylinder = f[37];
    s.orthoKRefraction.vertexDistance = f[38];
    s.orthoKRefraction.axis = f[39];
    if (s.currentPage == FamilyPage::lumanox) {
        s.lens.dpt = dptBefore;
        double v = 0;
        if (f[40] != "-" && readNumber(f[40], v)) s.lens.dpt = v;
    }
    // d1Initial keeps its value unless field 41 reads as a number.
    if (f.size() > 41) {
        double v = 0;
        if (readNumber(f[41], v)) s.d1Initial = v;
    }
    auto& o = s.orthoKRefraction;
    // The correction shows when dpt is at least 0.01 in either direction.
    o.correction = engine::formatFixed(s.lens.dpt, 4, 2, sep);
    o.correctionShown = std::abs(s.lens.dpt) >= 0.01;
    o.correctionChanged = false;
    o.limitedNote = false;
    if (o.correctionShown && f[40] != "-") {
        // The correction as the stored refraction gives it today.
        auto record = s.orthoKRecord;
        // Runs on a copy of orthoKRecord, which is stored back only when a sphere comes out, and a
        // positive sphere counts as 0. dpt -2.0 against a computed -2.25 differs by 0.25 and marks
        // the correction changed; dpt -4.5 against -5.0 does not, and gets the limited note
        // instead.
        if (const auto sphere = orthoKCornealSphere(o, record)) {
            const double computed = *sphere > 0 ? 0.0 : *sphere;
            o.correctionChanged = std::abs(static_cast<ext>(s.lens.dpt) - computed) > 0.1 &&
                                  !(s.lens.dpt == -4.5 && computed < -4.51);
            o.limitedNote = computed < -4.51;
            s.orthoKRecord = record;
        }
    }
    // With no correction stored, an empty sphere shows the correction text and an empty vertex
    // distance becomes 0.
    if (f[40] == "-") {
        if (maskedFieldEmpty(o.sphere)) o.sphere = o.correction;
        if (maskedFieldEmpty(o.vertexDistance)) o.vertexDistance = "0";
    }
    // A vertex distance of 0, with or without a trailing space, marks the refraction as not
    // measured.
    o.notMeasured = o.vertexDistance == "0 " || o.vertexDistance == "0";
    return finish();
}

}  // namespace orva::fitting

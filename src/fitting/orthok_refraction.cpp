// The orthokeratology refraction entry of the lumaNox top area: the masked
// fields, the entry button that turns the spectacle sphere into the lens's
// correction value, and the optic zone choice of the toric lens.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/numbers.h"
#include "engine/orthok_design.h"
#include "engine/refraction.h"
#include "engine/soft_power.h"
#include "fitting/fitting_session.h"
#include "fitting/orthok_entry.h"
#include "platform/ini_file.h"

namespace orva::fitting {

namespace {

// The four optic zone choices in the order of the ComboBox1 items 0 to 3; ComboBox1Change puts the
// refused item's text at the front of its message.
const std::vector<std::string> kOpticZoneItems = {"rund", "oval 0,5", "oval 1,0", "oval 1,5"};

// Drops only spaces, so the blanks a mask leaves inside a number do not stop the parse, e.g. "-
// 2,50" becomes "-2,50"; other characters pass unchanged.
std::string withoutBlanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

// Maps a component name to the text member it edits; any other name gives nullptr, which the
// callers take as "store nothing".
std::string* fieldText(OrthoKRefractionTexts& f, const std::string& name) {
    if (name == kSphereField) return &f.sphere;
    if (name == kCylinderField) return &f.cylinder;
    if (name == kAxisField) return &f.axis;
    if (name == kVertexField) return &f.vertexDistance;
    return nullptr;
}

// Right-aligns an integer field; blanks only end as blanks and "0".
std::string rightAligned(std::string text) {
    if (text.empty()) return text;
    // A field of blanks only keeps its length and ends in "0", e.g. "   " becomes "  0".
    if (text.find_first_not_of(' ') == std::string::npos) {
        text.back() = '0';
        return text;
    }
    // Each trailing blank moves to the front, so the length stays the same, e.g. "12 " becomes "
    // 12"; blanks between digits stay where they are.
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
        text.insert(text.begin(), ' ');
    }
    return text;
}

}  // namespace

// Only digits count, so a field holding just a sign, a separator or blanks is empty.
bool maskedFieldEmpty(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Gives nothing both for an empty field and for text that engine::numberFromText reports as an
// error, so callers cannot tell the two apart.
std::optional<double> maskedFieldValue(const std::string& text) {
    if (maskedFieldEmpty(text)) return std::nullopt;
    const auto parsed = engine::numberFromText(withoutBlanks(text));
    if (parsed.error) return std::nullopt;
    return parsed.value;
}

// All three fields are parsed before the record is touched, so one bad field leaves the record as
// it was; the axis is not read. Unlike FieldExit, this returns sph0 without setting a positive
// value to 0 or limiting it at -4.5.
std::optional<double> orthoKCornealSphere(const OrthoKRefractionTexts& f, engine::TBrefdaten& record) {
    const auto sph = maskedFieldValue(f.sphere);
    const auto cyl = maskedFieldValue(f.cylinder);
    const auto hsa = maskedFieldValue(f.vertexDistance);
    if (!sph || !cyl || !hsa) return std::nullopt;
    record.sphue = *sph;
    record.cylue = *cyl;
    record.hsaue = *hsa;
    engine::toMinusCylinder(record);
    engine::vertexConvert(record);
    return record.sph0;
}

// The text is stored even while events are disabled, so a restore can fill the fields without
// resetting the correction that goes with them.
DisplayState FittingSession::EditLumanoxKorrektionswertChange(const std::string& field, const std::string& text) {
    auto& s = state_;
    auto& o = s.orthoKRefraction;
    if (std::string* target = fieldText(o, field)) *target = text;
    if (!s.eventsEnabled) return display_;
    // A changed refraction always asks for a new first entry.
    o.correctionShown = false;
    o.correctionChanged = false;
    // Dioptre, correction text and geometry type go back to their starting values, and
    // correctionShown is false, so the next FieldExit runs as a first entry.
    s.lens.dpt = 0;
    o.correction = engine::formatFixed(0, 4, 2, separator_);
    s.geometryType = 0;
    // The top area and the radio group are redrawn only while the lumaNox page is showing; the
    // state is reset on every page.
    if (s.currentPage == FamilyPage::lumanox) {
        lumanoxTopArea(display_);
        for (auto& g : display_.groups)
            if (g.name == "LumanoxRadioGroup") g.itemIndex = 0;
    }
    display_.focus.clear();
    return display_;
}

// On leaving a field, axis and vertex distance are right-aligned, while sphere and cylinder are
// reformatted to two decimals.
DisplayState FittingSession::CyleditExit(const std::string& field) {
    auto& o = state_.orthoKRefraction;
    std::string* text = fieldText(o, field);
    if (!text) return display_;
    if (field == kVertexField || field == kAxisField) {
        const std::string aligned = rightAligned(*text);
        const auto v = maskedFieldValue(aligned);
        // The aligned text is kept only if its number truncates to a value other than zero, so a
        // blank or zero field keeps what was typed.
        if (v && engine::pTruncTo<long>(*v) != 0) *text = aligned;
    } else {
        auto v = maskedFieldValue(*text);
        // A field that holds no number is left for the entry to report.
        if (v) {
            // A value above 30 is read as typed without its separator and is divided by ten once,
            // e.g. "45" becomes 4.50 and "400" becomes 40.00.
            if (*v > 30) *v /= 10;
            // A positive cylinder gets an explicit "+"; a sphere of zero keeps its text as typed.
            if (field == kCylinderField)
                *text = (*v > 0 ? "+" : "") + engine::formatFixed(*v, 4, 2, separator_);
            else if (*v != 0)
                *text = engine::formatFixed(*v, 4, 2, separator_);
        }
    }
    if (state_.currentPage == FamilyPage::lumanox) lumanoxTopArea(display_);
    display_.focus.clear();
    return display_;
}

DisplayState FittingSession::EditLumanoxKorrektionswertKeyDown(const std::string& field, int key) {
    constexpr int kEnter = 13;
    // Only Enter moves the focus, to the next name in the order; the entry button has no
    // successor, and an unknown field changes nothing.
    if (key != kEnter) return display_;
    static const std::vector<std::string> order = {kSphereField, kCylinderField, kAxisField, kVertexField,
                                                   "RefractionLumanoxBtn"};
    const auto it = std::find(order.begin(), order.end(), field);
    if (it != order.end() && it + 1 != order.end()) display_.focus = *(it + 1);
    return display_;
}

DisplayState FittingSession::FieldExit() {
    auto& s = state_;
    auto& o = s.orthoKRefraction;
    auto& l = s.lens;
    // Taken before anything changes: correctionShown is set only at the end of a first entry, and
    // it decides which design is run below.
    const bool firstEntry = !o.correctionShown;
    // The hint is shown only on a first entry, and only when the stage text does not begin with
    // "-".
    if (!s.kcStageText.starts_with("-") && firstEntry)
        show({"EXtx39", "Pathologische Hornhaut? lumaNox nicht empfohlen.", MessageIcon::information,
              MessageButtons::ok});

    // Every field must hold a number; the focus goes to the first that does not.
    const std::pair<const char*, const std::string*> required[] = {
        {kSphereField, &o.sphere}, {kCylinderField, &o.cylinder}, {kAxisField, &o.axis}, {kVertexField, &o.vertexDistance}};
    for (const auto& [name, text] : required) {
        if (!maskedFieldValue(*text)) {
            show({"_t_inf_LumanoxINFO", "Bitte geben sie alle Werte an!", MessageIcon::error, MessageButtons::ok});
            display_.focus = name;
            return display_;
        }
    }
    // Each of these dereferences follows the loop above, which returned if any field was not a
    // number.
    const double sphere = *maskedFieldValue(o.sphere);
    const double cylinder = *maskedFieldValue(o.cylinder);
    const double axis = *maskedFieldValue(o.axis);
    const double vertex = *maskedFieldValue(o.vertexDistance);
    struct Range {
        const char* field;
        localisation::TextEntry label;
        double from, to, value;
    };
    // The sphere is not range-checked here; the checks run in this order, and only the first value
    // outside its range is reported and focused.
    const Range ranges[] = {{kCylinderField, localisation::tid("_Label_CYL"), -8, 8, cylinder},
                            {kAxisField, localisation::tid("_Label_AXIS"), 0, 180, axis},
                            {kVertexField, localisation::tid("_Label_HSA"), 0, 20, vertex}};
    for (const auto& r : ranges) {
        if (r.from <= r.value && r.value <= r.to) continue;
        // The bounds appear in the message with two decimals and the session's separator, e.g.
        // "-8,00" and "8,00".
        const auto bound = [&](double v) { return localisation::value(engine::formatFixed(v, 15, 2, separator_)); };
        show(message({localisation::catalogueText(localisation::tid("_ERR_OutOfRange"),
                                                  {localisation::catalogueText(r.label), bound(r.from), bound(r.to)})},
                     MessageIcon::error));
        display_.focus = r.field;
        return display_;
    }

    // The record is filled in the same way as orthoKCornealSphere fills it, but here it is the
    // session's own orthoKRecord.
    auto& b = s.orthoKRecord;
    b.sphue = sphere;
    b.cylue = cylinder;
    b.hsaue = vertex;
    engine::toMinusCylinder(b);
    // The test follows the transposition, so the minus-cylinder value is the one compared. Without
    // ORVA.INI the service centre lines stay empty, and the entry continues after the warning.
    if (b.cylue < -2.499) {
        const auto ini = platform::IniFile::load(programDir_ / "ORVA.INI").value_or(platform::IniFile{});
        show(message({localisation::catalogueText(localisation::tid("_t_err_LumanoxAstigmatism")),
                      localisation::value(ini.readString("SERVICECENTER", "COMPANY", "") + "\n" +
                                          ini.readString("SERVICECENTER", "PHONE", ""))},
                     MessageIcon::warning));
    }
    engine::vertexConvert(b);
    // A positive corneal sphere is set to 0 before it becomes the lens dioptre.
    if (b.sph0 > 0) b.sph0 = 0;
    l.dpt = b.sph0;
    l.dptgen = b.sph0exakt;
    // The note speaks of this entry: a later entry within the limit takes it away.
    o.limitedNote = l.dpt < -4.5;
    // Powers beyond -4.5 are cut to -4.5, e.g. a sph0 of -5.25 gives dpt and dptgen -4.5 with the
    // limited note on.
    if (l.dpt < -4.5) {
        l.dpt = -4.5;
        l.dptgen = -4.5;
    }
    // The exact value can pass -4.5 while the rounded one does not, e.g. dpt -4.25 with sph0exakt
    // -4.6 leaves dptgen at -4.5.
    if (l.dptgen < -4.5) l.dptgen = -4.5;
    // dptrund holds what the rounding to the step left over: the exact target minus the shown
    // dioptre.
    l.dptrund = engine::st(static_cast<engine::ext>(l.dptgen) - l.dpt);

    o.correctionChanged = false;
    // The correction is shown on the 0.25 grid.
    o.correction = engine::formatStepped(l.dpt, 2, 1, 0.25, false, separator_);
    o.notMeasured = false;

    const bool aspheric = asphericPeriphery();
    // On a repeated entry the lens is redesigned, toric or spherical as geometryType says. r0 is
    // derived from the exact target and copied to the toric steep radius, and then the step behind
    // ButtoklranrClick runs.
    if (!firstEntry) {
        const auto messages =
            s.geometryType != 0
                ? engine::orthoKToricDesign(s.cornea, l, s.toric, false, s.sagProfile, s.opticZoneIndex, true, aspheric,
                                            false, true)
                : engine::orthoKDesign(s.cornea, l, true, s.sagProfile, true, aspheric, false);
        for (const auto& m : messages) show({m.id, m.german, MessageIcon::information, MessageButtons::ok});
        l.r0 = engine::r0FromTarget(s.cornea, l.dptgen);
        s.toric.rst = l.r0;
        ButtoklranrClick();
    }
    o.overLimitWarning = false;
    // A first entry always designs spherically, marks the correction as shown and selects lumaNox
    // type 0.
    if (firstEntry) {
        const auto messages = engine::orthoKDesign(s.cornea, l, true, s.sagProfile, false, aspheric, false);
        for (const auto& m : messages) show({m.id, m.german, MessageIcon::information, MessageButtons::ok});
        o.correctionShown = true;
        s.geometryType = 0;
        s.hintFlag2 = false;
        selectLumanoxType(0, false);
    }
    return refresh();
}

DisplayState FittingSession::ComboBox1Change(int item) {
    auto& s = state_;
    // Only the four items 0 to 3 are taken, and nothing happens while events are disabled.
    if (!s.eventsEnabled || item < 0 || item > 3) return display_;
    const bool aspheric = asphericPeriphery();
    // The probe lets the design find the roundest zone it can make; the
    // records keep its result even when the choice is refused.
    int reachable = -1;
    engine::orthoKToricDesign(s.cornea, s.lens, s.toric, true, s.sagProfile, reachable, false, aspheric, true, false);
    // An item below the reachable index is refused and the combo box goes back to that index, e.g.
    // with reachable 2, choosing "oval 0,5" (item 1) shows item 2 again.
    if (item < reachable) {
        show(message({localisation::value(kOpticZoneItems[static_cast<std::size_t>(item)] + " "),
                      localisation::catalogueText(localisation::tid("EXtx45"))}));
        for (auto& g : display_.groups)
            if (g.name == "ComboBox1") g.itemIndex = reachable;
        return display_;
    }
    // The choice is stored first, because the design reads its zone from opticZoneIndex.
    s.opticZoneIndex = item;
    const auto messages = engine::orthoKToricDesign(s.cornea, s.lens, s.toric, true, s.sagProfile, s.opticZoneIndex,
                                                    false, aspheric, true, false);
    for (const auto& m : messages) show({m.id, m.german, MessageIcon::information, MessageButtons::ok});
    return refresh();
}

}  // namespace orva::fitting

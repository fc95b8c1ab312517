// orva-demo: reads a host hand-over and prints the proposal of every lens
// family the way the fitting window shows it (German labels, decimal comma,
// radii with two decimals, diameters with one, AS values as integers).
//
//   orva-demo <folder with KERARAD.DAT | KERARAD.DAT file>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/cornea_model.h"
#include "engine/numbers.h"
#include "engine/proposal_kc.h"
#include "engine/proposal_rigid.h"
#include "engine/proposal_soft.h"
#include "engine/zone_rules.h"
#include "fitting/hand_over.h"
#include "platform/text_file.h"

using namespace orva::engine;

namespace {

std::string radius(double v) { return formatFixed(v, 5, 2, ','); }
std::string diameter(double v) { return formatFixed(v, 5, 1, ','); }
std::string asValue(double eps) { return formatFixed(eps * 10.0L, 15, 0, ','); }

// Message texts carry "\n\r" line breaks; on a terminal each becomes a new, indented line.
std::string indentMessage(const std::string& text, const std::string& indent) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && i + 1 < text.size() && text[i + 1] == '\r') {
            out += "\n" + indent;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void row(const std::string& label, const std::string& values) {
    std::string padded = label;
    // Labels hold umlauts; pad by characters, not bytes.
    std::size_t chars = 0;
    for (unsigned char c : label)
        if ((c & 0xC0) != 0x80) ++chars;
    if (chars < 22) padded += std::string(22 - chars, ' ');
    std::cout << "  " << padded << values << "\n";
}

void printCornea(const orva::fitting::FittingState& h) {
    const TRadSatz& c = h.cornea;
    std::cout << "Hornhaut\n";
    row("Zentralradien", radius(c[rad::centralA]) + " / " + radius(c[rad::centralB]) + " mm");
    row("Periphere Radien", radius(c[rad::periphA1]) + " / " + radius(c[rad::periphB1]) + " / " +
                                radius(c[rad::periphA2]) + " / " + radius(c[rad::periphB2]) + " mm");
    row("Achse flach", formatFixed(c[rad::flatAxis], 15, 0, ',') + "\xC2\xB0");
    row("HVID", diameter(c[rad::iris]) + " mm");
    std::string delivered;
    for (int k = 0; k < 4; ++k) {
        const double e = c[rad::eccA1 + k];
        delivered += (k ? " / " : "") + (e > -10 ? asValue(e) : std::string("-"));
    }
    row("AS-Werte (Ger\xC3\xA4t)", delivered);
    row("AS-Wert (Mittel)", asValue(meanEccentricity(c)));
    if (!h.kcStageText.empty() && h.lens.kerazahl > 0) row("Keratokonus-Stadium", h.kcStageText);
    std::cout << "\n";
}

const char* familyName(int family) {
    switch (family) {
        case FamilyPage::orbex: return "ORBEX";
        case FamilyPage::kova: return "KOVA";
        case FamilyPage::zr: return "ZR";
        case FamilyPage::keratoconus: return "Keratokonus";
        case FamilyPage::pemtro: return "PEMTRO";
        default: return "?";
    }
}

std::string zones(double r1, double r2, double r3, double d0, double d1, double d2) {
    return "r1: " + radius(r1) + "   r2: " + radius(r2) + "   r3: " + radius(r3) + "   d0: " + diameter(d0) +
           "   d1: " + diameter(d1) + "   d2: " + diameter(d2);
}

// The hand-over folds the flat axis into 0..90 degrees; beyond 45 both
// meridians are fitted from their own data.
std::uint8_t axisClassOf(double axis) {
    double a = axis;
    if (a >= 180) a -= 180;
    if (a > 90) a = 180 - a;
    return a > 45 ? 2 : 0;
}

// Each family as its page shows it after a proposal with that family fixed;
// the diameter is the one that suits the iris.
void printRotationallySymmetric(const TRadSatz& cornea) {
    {
        TScrolldaten lens;
        lens.dg = -4;
        int family = FamilyPage::orbex;
        proposeSpherical(cornea, lens, 0, false, family);
        std::cout << "ORBEX" << (lens.asw < 0 ? " OBLONG" : "") << "\n";
        row("sph\xC3\xA4risch", "r0: " + radius(lens.r0) + "   AS-Wert : " + std::to_string(lens.asw) +
                                "   dg: " + diameter(lens.dg));
        std::cout << "\n";
    }
    {
        TScrolldaten lens;
        lens.dg = -4;
        int family = FamilyPage::kova;
        proposeSpherical(cornea, lens, 0, false, family);
        // The variant fixes the eccentricity, so the page shows no AS value.
        const bool variantF = lens.epshh > 0.501;
        kovaZoneDefaults(lens, variantF);
        std::cout << (variantF ? "KOVA F" : "KOVA") << "\n";
        row("sph\xC3\xA4risch", "r0: " + radius(lens.r0) + "   dg: " + diameter(lens.dg));
        std::cout << "\n";
    }
    {
        TScrolldaten lens;
        lens.dg = -4;
        int family = FamilyPage::zr;
        proposeSpherical(cornea, lens, 0, false, family);
        std::cout << "ZR 3 Basis\n";
        row("sph\xC3\xA4risch", "r0: " + radius(lens.r0) + "   dg: " + diameter(lens.dg));
        row("", zones(lens.r1, lens.r2, lens.r3, lens.d0, lens.d1, lens.d2));
        std::cout << "\n";
    }
}

void printToric(const TRadSatz& cornea) {
    static const char* const advice[] = {"rotationssymmetrische Linse", "MAC-Geometrie erw\xC3\xA4gen",
                                         "r\xC3\xBC" "cktorische Linse empfohlen"};
    ToricLensRecord lens;
    lens.dg = -4;
    lens.axisClass = axisClassOf(cornea[rad::flatAxis]);
    lens.axisCopy = cornea[rad::flatAxis];
    int family = FamilyPage::proposalChooses;
    proposeToric(cornea, lens, 0, false, family);
    const bool variantF = family == FamilyPage::kova && meanEccentricity(cornea) > 0.501;
    if (family == FamilyPage::kova) kovaZoneDefaults(lens, variantF);
    const int a = toricAdvice(cornea);
    std::cout << "R\xC3\x9C" "CKTORISCH (" << familyName(family) << (variantF ? " F" : "") << ")\n";
    row("Empfehlung", (a >= 0 && a <= 2) ? advice[a] : "?");
    std::string values = "r flach: " + radius(lens.rfl) + "   r steil: " + radius(lens.rst);
    if (family == FamilyPage::orbex) values += "   AS-Wert : " + std::to_string(lens.asw1);
    row("torisch", values + "   dg: " + diameter(lens.dg));
    if (family == FamilyPage::zr) row("", zones(lens.r1fl, lens.r2fl, lens.r3fl, lens.d0, lens.d1, lens.d2));
    std::cout << "\n";
}

// The keratoconus page after its proposal: the multi-curve type whose zones
// the stage selects (F from stage code 4 on).
void printKeratoconus(const TRadSatz& cornea, int kerazahl) {
    // The keratoconus lens starts from the 9.2 mm diameter and the corneal eccentricity.
    TScrolldaten lens;
    lens.dg = 9.2;
    lens.epshh = meanEccentricity(cornea);
    lens.kerazahl = kerazahl;
    lens.zrkctyp = kerazahl > 3 ? 1 : 0;
    proposeKeratoconus(false, cornea, lens, false);
    kcZoneSetup(lens, true);
    if (lens.dg < lens.d0 + 1.6) lens.dg = st(lens.d0 + 1.6L);
    std::cout << "KERATOKONUS (" << (lens.zrkctyp ? "ZR KC F" : "ZR KC N") << ")\n";
    row("sph\xC3\xA4risch", "r0: " + radius(lens.r0) + "   dg: " + diameter(lens.dg));
    row("", zones(lens.r1, lens.r2, lens.r3, lens.d0, lens.d1, lens.d2));
    std::cout << "\n";
}

// PEMTRO with geometry "AS": each semi-meridian (1 nasal, 2 superior,
// 3 temporal, 4 inferior) gets its own AS value and lift-off radius.
void printPemtro(const TRadSatz& cornea) {
    ToricLensRecord lens;
    lens.axisClass = axisClassOf(cornea[rad::flatAxis]);
    TScrolldaten sph;
    sph.dg = -4;
    proposeFourZone(cornea, lens, sph, false, false, 0);
    std::cout << "PEMTRO (AS)\n";
    row("Zentrum", "r flach: " + radius(lens.rfl) + "   r steil: " + radius(lens.rst) + "   dg: " + diameter(lens.dg) +
                       "   d0: " + diameter(lens.d0) + "   Achse: " + formatFixed(lens.axisCopy, 15, 1, ','));
    row("AS-Werte 1/2/3/4", std::to_string(lens.asw1) + " / " + std::to_string(lens.asw2) + " / " +
                                std::to_string(lens.asw3) + " / " + std::to_string(lens.asw4));
    row("Abhebe-Radien 1/2/3/4",
        radius(lens.lor1) + " / " + radius(lens.lor2) + " / " + radius(lens.lor3) + " / " + radius(lens.lor4));
    std::cout << "\n";
}

void printSoft(const TRadSatz& cornea) {
    TWeidat w;
    // TARLO counts as selected so that an out-of-range base curve is reported.
    const Messages messages = proposeSoft(cornea, w, true, ',');
    std::cout << "WEICHE LINSE\n";
    row("T-WAVE", "dg: " + w.sorelleDm + "   r0: " + w.sorelleRad + "   d0: " + w.sorelleD0);
    row("nLumira", "dg: " + w.lumiraDm + "   r0: " + w.lumiraRad);
    row("TARLO", "dg: " + w.tarloDm + "   r0: " + w.tarloRad + "   Abflachung: " + w.tarloEps);
    row("Ferit", "dg: " + w.feritDm + "   r0: Typ" + w.feritRad);
    row("Solvane 54", "dg: " + w.solvaneDm + "   r0: " + w.solvaneRad);
    for (const Message& m : messages) std::cout << "  Hinweis TARLO: " << indentMessage(m.german, "                 ") << "\n";
    std::cout << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "Aufruf: orva-demo <Ordner mit KERARAD.DAT | Datei>\n";
        return 2;
    }
    std::filesystem::path file = argv[1];
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) file /= "KERARAD.DAT";

    std::string error;
    const auto text = orva::platform::readHostTextFile(file, &error);
    if (!text) {
        std::cerr << "orva-demo: Datei nicht lesbar: " << file.string() << " (" << error << ")\n";
        return 1;
    }
    const std::vector<std::string> lines = orva::platform::splitLines(*text);
    if (lines.size() < 6) {
        std::cerr << "orva-demo: " << file.string() << ": die Radien fehlen (" << lines.size()
                  << " Zeilen, 6 n\xC3\xB6tig)\n";
        return 1;
    }
    orva::fitting::FittingState handOver;
    const auto parse = orva::fitting::takeHandOverLines(lines, handOver);
    // The order texts spell umlauts out; the printout shows the name as the host wrote it.
    const std::string name = lines.size() > 23 ? lines[23] : std::string();

    std::cout << "ORVA Anpassmodul \xE2\x80\x93 Linsenvorschl\xC3\xA4ge\n";
    std::cout << "Patient: " << (name.empty() ? "-" : name) << "   Auge: " << handOver.eyeSide << "\n";
    if (parse.radiusError) std::cout << "Achtung: " << orva::fitting::radiusErrorMessage().text << "\n";
    if (!parse.refused.empty())
        std::cout << "Achtung: " << orva::fitting::handOverValuesMessage(parse.refused).text << "\n";
    std::cout << "\n";
    printCornea(handOver);
    printRotationallySymmetric(handOver.cornea);
    printToric(handOver.cornea);
    printKeratoconus(handOver.cornea, handOver.lens.kerazahl);
    printPemtro(handOver.cornea);
    printSoft(handOver.cornea);
    return 0;
}

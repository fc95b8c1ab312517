/*
 * Builds the "key=value" order list for the lens on the current family page, and maps the soft
 * page's choices to an engine::LensDataList. softLensData names the soft type and edge profile
 * through two lookup tables. assembleOrderList then writes, in a fixed order, the customer line,
 * the fitting details, the corneal radii and zf, every lens data row, and the page-specific
 * extras.
 */
#include "orders/order_assembly.h"

#include <QDir>
#include <QFile>

#include "engine/arith.h"
#include "engine/records.h"
#include "orders/float_text.h"
#include "platform/text_file.h"

namespace orva::orders {

QString softTypeName(int type, int variant) {
    static const char* const table[5][5] = {
        {"T-WAVE sph.", "T-WAVE PT", "T-WAVE DT", "T-WAVE Salo", "T-WAVE Salo DT"},
        {"nLumira sph.", "nLumira PT", "nLumira DT", "nLumira Salo", "nLumira Salo DT"},
        {"TARLO", "TARLO PT", "TARLO DT", "TARLO Salo", "TARLO Salo-DT"},
        {"Ferit sph.", "--", "--", "--", "--"},
        {"Solvane 54", "--", "--", "--", "--"},
    };
    // Any index outside 0..4 gives "--", the same text as a missing variant.
    if (type < 0 || type > 4 || variant < 0 || variant > 4) return QStringLiteral("--");
    return QString::fromUtf8(table[type][variant]);
}

QString softProfileCode(int item) {
    switch (item) {
        case 0: return QStringLiteral(" A");
        case 1: return QStringLiteral(" B");
        case 2: return QStringLiteral(" C");
        default: return {};
    }
}

engine::LensDataList softLensData(const SoftLensChoice& s) {
    engine::LensDataList l;
    l.reset();
    l.setByName("typ", softTypeName(s.type, s.variant).toStdString());
    l.setByName("r0", s.baseCurve.toStdString());
    l.setByName("dg", s.diameter.toStdString());
    // The type decides the extras: T-WAVE adds d0 and sw1, nLumira adds sw1, TARLO adds epss.
    // Ferit and Solvane carry only typ, r0 and dg.
    if (s.type == 0) {
        l.setByName("d0", s.opticZone.toStdString());
        l.setByName("sw1", softProfileCode(s.edgeProfile).toStdString());
    } else if (s.type == 1) {
        l.setByName("sw1", softProfileCode(s.edgeProfile).toStdString());
    } else if (s.type == 2) {
        l.setByName("epss", s.asphericity.toStdString());
    }
    return l;
}

QStringList assembleOrderList(const AssemblyInput& in) {
    QStringList list;
    const std::filesystem::path kunde = std::filesystem::path(in.programDir.toStdString()) / "kunde.txt";
    // The Kunde line appears only when kunde.txt exists. An unreadable or empty file gives
    // "Kunde=" with no value.
    if (std::filesystem::exists(kunde)) {
        const auto text = platform::readHostTextFile(kunde);
        const auto lines = text ? platform::splitLines(*text) : std::vector<std::string>{};
        list << QStringLiteral("Kunde=") + (lines.empty() ? QString() : QString::fromStdString(lines.front()));
    }
    list << QStringLiteral("Kommission=") + in.commission << QStringLiteral("GebDat=") + in.birthDate
         << QStringLiteral("AnpDat=") + in.fittingDate << QStringLiteral("AnpZeit=") + in.fittingTime
         << QStringLiteral("Auge=") + in.eyeSide;
    // The flatter (larger) radius becomes r0flHH. For example, A 7.7 and B 7.9 give r0flHH=7.9 and
    // r0stHH=7.7, which rigidRefractionInputs reads back by these keys.
    const double flat = std::max(in.centralRadiusA, in.centralRadiusB);
    const double steep = std::min(in.centralRadiusA, in.centralRadiusB);
    list << QStringLiteral("r0flHH=") + defaultFloatText(flat) << QStringLiteral("r0stHH=") + defaultFloatText(steep)
         << QStringLiteral("AxisHH=") + defaultFloatText(in.axis) << QStringLiteral("zf=") + QString::number(in.zf);
    const auto& names = engine::LensDataList::names();
    // One line is written per row of the lens data list, including rows whose value is empty.
    for (int i = 0; i < engine::LensDataList::kRows; ++i)
        list << QString::fromUtf8(names[static_cast<std::size_t>(i)].data(), static_cast<qsizetype>(names[static_cast<std::size_t>(i)].size())) +
                    QLatin1Char('=') + QString::fromStdString(in.lensData.values()[static_cast<std::size_t>(i)]);
    if (in.currentPage == engine::FamilyPage::pemtro && in.liftOffBand)
        list << QStringLiteral("LOB=") + defaultFloatText(engine::st((static_cast<engine::ext>(in.toricDg) - in.toricD1) / 2.0L));
    // The correction value goes in as typed, not reformatted.
    if (in.currentPage == engine::FamilyPage::lumanox) list << QStringLiteral("DPTFL=") + in.correctionValue;
    return list;
}

}  // namespace orva::orders

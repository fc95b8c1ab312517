/*
 * Reads a rigid lens's radii and the typed spectacle refraction from a "key=value" order list into
 * an engine::TBrefdaten record, runs engine::refractionCalc on it, and turns the result into the
 * texts the dialog shows. Callers call rigidRefractionInputs first, which reports whether a lens
 * radius exists. They then call calculateRigidPower on the same record, and finally
 * rigidPowerShown on the calculated record. Every list lookup goes through listValue, so keys
 * match regardless of case and blanks.
 */
#include "ordering/rigid_power.h"

#include "engine/arith.h"
#include "engine/numbers.h"
#include "orders/order_parameters.h"

namespace orva::ordering {

namespace {

// Upper case with every blank removed, so "r0 fl = 7.8" and "R0FL=7.8" compare equal.
QString compact(const QString& s) {
    QString t = s.toUpper();
    t.remove(QLatin1Char(' '));
    return t;
}

// Two decimals, factor 1, a 0.25 grid and no plus sign, with the caller's decimal separator.
QString stepped(double v, char separator) {
    return QString::fromStdString(engine::formatStepped(v, 2, 1, 0.25, false, separator));
}

}  // namespace

double listValue(const QStringList& list, const QString& key) {
    const QString wanted = compact(key);
    std::optional<QString> value;
    for (const QString& line : list) {
        const QString l = compact(line);
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        // The loop does not stop at a match, so a key given twice yields its last value.
        if (eq < 0 || l.left(eq) != wanted) continue;
        value = l.mid(eq + 1);
    }
    if (!value) return kNoListValue;
    const auto n = engine::numberFromText(value->toStdString());
    return n.error ? kNoListValue : n.value;
}

bool rigidRefractionInputs(const QStringList& list, engine::TBrefdaten& b) {
    b.r0flHH = listValue(list, QStringLiteral("r0flHH"));
    b.r0stHH = listValue(list, QStringLiteral("r0stHH"));
    b.axisHH = listValue(list, QStringLiteral("AxisHH"));
    // A single r0 sets both lens radii. Only when r0 is missing or negative (kNoListValue is
    // negative) are r0fl and r0st read separately.
    double rrfl = listValue(list, QStringLiteral("r0"));
    double rrst = rrfl;
    if (rrfl < 0) {
        rrfl = listValue(list, QStringLiteral("r0fl"));
        rrst = listValue(list, QStringLiteral("r0st"));
    }
    // Only the flat radius is checked; a missing r0st is stored as kNoListValue.
    if (rrfl < 0) return false;
    b.rrfl = rrfl;
    b.rrst = rrst;
    return true;
}

engine::RefractionOutcome calculateRigidPower(const QStringList& list, engine::TBrefdaten& b, double sph, double cyl,
                                              double axis, double hsa, bool trialLens) {
    b.sphue = sph;
    b.cylue = cyl;
    b.axisue = axis;
    b.hsaue = hsa;
    // The 0.1 guards the truncation against a value read slightly low. For example, zf "3" read as
    // 2.9999999 gives 3.0999999 and truncates to 3.
    if (trialLens) b.zuf = engine::pTruncTo<int>(listValue(list, QStringLiteral("zf")) + 0.1L);
    return engine::refractionCalc(trialLens ? 2 : 3, b);
}

bool rigidLensIsMac(const QStringList& list) {
    return orders::findEntry(list, QStringLiteral("UTYP")).toUpper().contains(QLatin1String("MAC"));
}

RigidPowerShown rigidPowerShown(const engine::TBrefdaten& b, bool trialLens, bool isMac, const QString& lensTypeText,
                                char separator) {
    namespace DesignType = engine::DesignType;
    RigidPowerShown shown;
    // The calculated design type's name is the default. The trial-lens branch below may replace it
    // for a MAC lens.
    shown.lensType = QString::fromStdString(std::string(engine::designTypeName(b.typbest)));
    shown.flatPower = stepped(b.sphe, separator);
    if (trialLens) {
        // The trial lens shows a steep power only for BTC; a MAC lens keeps
        // its own type name there.
        if (b.typbest == DesignType::BTC && isMac)
            shown.lensType = lensTypeText;
        else if (b.typbest == DesignType::BTC)
            shown.steepPower = stepped(b.fste, separator);
    } else {
        // The final lens carries its steep meridian wherever the calculation
        // gives one; a spherical lens orders none.
        const bool steep = b.typbest == DesignType::BT || b.typbest == DesignType::BTC || b.typbest == DesignType::BTX ||
                           b.typbest == DesignType::VPT;
        // The type check uses the calculated typbest, so a design without a steep meridian leaves
        // steepPower empty (nullopt).
        if (steep) shown.steepPower = stepped(b.fste, separator);
    }
    return shown;
}

}  // namespace orva::ordering

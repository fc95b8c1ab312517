/*
 * Writes the values the refraction dialogs set into an order parameter list of KEY=value entries,
 * using putEntry and removeEntry. readLensType splits the list's TYP into a base type with its
 * reverse and INDIV markers. rigidOrderType rebuilds TYP and UTYP from that base, the family
 * prefix, the lens type and the prism options, and applyRigidOrder writes them along with the
 * powers and refraction. applyRigidOrder and applySoftOrder remove most keys they write before
 * setting them afresh, so values from an earlier pass do not remain.
 */
#include "ordering/refraction_orders.h"

#include "engine/numbers.h"
#include "orders/order_parameters.h"

namespace orva::ordering {

namespace {

// Fixed decimals with the caller's decimal separator, used for the recalculated BTC steep power.
QString number(double v, int decimals, char separator) {
    return QString::fromStdString(engine::formatFixed(v, 15, decimals, separator));
}
void setListValue(QStringList& list, const QString& key, const QString& value) { orders::putEntry(list, key, value); }
void removeListValue(QStringList& list, const QString& key) { orders::removeEntry(list, key); }

// "Typ = abc" becomes "TYP=ABC", so the key test below ignores case and blanks.
QString compact(const QString& s) {
    QString t = s.toUpper();
    t.remove(QLatin1Char(' '));
    return t;
}

}  // namespace

// Every TYP line is read and the last one decides the result. REVINDIV is removed as a whole
// before REV so that its INDIV still sets variante. For example, "ABCREVINDIV-RT" gives cltyp
// "ABC-RT", variante INDIV, reverse and toric.
LensTypeReading readLensType(QStringList& list) {
    LensTypeReading r;
    bool reverse = false;
    for (const QString& line : list) {
        const QString l = compact(line);
        if (!l.startsWith(QLatin1String("TYP="))) continue;
        r.cltyp = l.mid(l.indexOf(QLatin1Char('=')) + 1);
        r.originalTyp = r.cltyp;
        r.variante.clear();
        if (r.cltyp.contains(QLatin1String("REVINDIV"))) {
            r.cltyp.remove(r.cltyp.indexOf(QLatin1String("REVINDIV")), 8);
            r.variante = QStringLiteral("INDIV");
            reverse = true;
        } else if (r.cltyp.contains(QLatin1String("REV"))) {
            r.cltyp.remove(r.cltyp.indexOf(QLatin1String("REV")), 3);
            reverse = true;
        }
        if (r.cltyp.contains(QLatin1String("INDIV"))) {
            r.cltyp.remove(r.cltyp.indexOf(QLatin1String("INDIV")), 5);
            r.variante = QStringLiteral("INDIV");
        }
    }
    // Appended once after the loop, however many TYP lines carried a reverse marker.
    if (reverse) list << QStringLiteral("REV=Reverse");
    for (const char* marker : {"-RT", "-MAC", "Q-ZR", "Q-M5"})
        if (r.cltyp.contains(QLatin1String(marker))) r.toric = true;
    r.reverse = r.originalTyp.contains(QLatin1String("REV"));
    return r;
}

// Only a MAC lens whose lens type reads exactly RT asks the question.
bool macQuestionDue(const RigidOrderInput& in) { return in.isMac && in.lensType == QLatin1String("RT"); }

// PLY beats dayVIA, which beats DUVEX, as the prefix. With a lens type set, the base is cut at the
// first listed marker it contains, and UTYP is rebuilt from the lens type. For example, cltyp
// "abc-rt", lens type BT and variante INDIV give "ABCINDIV" with "-BT". Without a lens type, the
// same type gives "ABCINDIV-RT" with an empty UTYP.
std::pair<QString, QString> rigidOrderType(const RigidOrderInput& in) {
    QString base = in.cltyp.toUpper();
    if (in.ply)
        base = QStringLiteral("PLY-") + base;
    else if (in.dayVia)
        base = QStringLiteral("dayVIA-") + base;
    else if (in.duvex)
        base = QStringLiteral("DUVEX-") + base;
    QString u;
    const QString& t = in.lensType;
    if (!t.isEmpty()) {
        for (const char* marker : {"-RT", "-BT", "-VP", "-VPT", "-BTC", "-BTX", "-MAC"}) {
            const qsizetype at = base.indexOf(QLatin1String(marker));
            if (at >= 0) base.truncate(at);
        }
        if (t == QLatin1String("VP"))
            u = QStringLiteral("-VP");
        else if (t == QLatin1String("VPT"))
            u = QStringLiteral("-VPT");
        else if (t == QLatin1String("BT"))
            u = QStringLiteral("-BT");
        else if (t == QLatin1String("BTC"))
            u = QStringLiteral("-BTC");
        else if (t == QLatin1String("BTX"))
            u = QStringLiteral("-BTX");
        else if (t.contains(QLatin1String("MAC")))
            u = QStringLiteral("-MAC");
        else if (t == QLatin1String("RT"))
            u = QStringLiteral("-RT");
        // The fitter's MAC/RT answer overrides the subtype taken from the lens type.
        if (macQuestionDue(in) && in.keepMac) u = *in.keepMac ? QStringLiteral("-MAC") : QStringLiteral("-RT");
    }
    if (!in.variante.isEmpty()) {
        const qsizetype dash = base.indexOf(QLatin1Char('-'));
        if (dash >= 0)
            base.insert(dash, in.variante);
        else
            base += in.variante;
    }
    // A ticked prism with a value adds "-VP" unless the subtype already has it; Lenti then follows
    // any VP, e.g. "-BT-VP-Lenti".
    if (!u.contains(QLatin1String("VP")) && in.prismTicked && !in.prismValue.trimmed().isEmpty())
        u += QStringLiteral("-VP");
    if (u.contains(QLatin1String("VP")) && in.prismTypeLenti) u += QStringLiteral("-Lenti");
    return {base, u};
}

void applyRigidOrder(QStringList& list, const RigidOrderInput& in, char separator) {
    if (in.duvex) {
        if (in.prs) setListValue(list, QStringLiteral("PRS"), *in.prs);
        if (in.add) setListValue(list, QStringLiteral("ADD"), *in.add);
        if (in.trl) setListValue(list, QStringLiteral("TRL"), *in.trl);
        if (in.stkh) setListValue(list, QStringLiteral("STKH"), *in.stkh);
        if (in.stkt) setListValue(list, QStringLiteral("STKT"), *in.stkt);
    } else {
        for (const char* key : {"PRS", "ADD", "TRL", "MTYP", "STKT", "STKH"}) removeListValue(list, QLatin1String(key));
    }

    removeListValue(list, QStringLiteral("MAT"));
    removeListValue(list, QStringLiteral("ACL"));
    // A trial lens writes ACL, the ACL material and its index; a final lens writes ECL. A material
    // given below overwrites MAT in both cases.
    if (in.acl) {
        setListValue(list, QStringLiteral("ACL"), QStringLiteral("ACL"));
        setListValue(list, QStringLiteral("MAT"), QStringLiteral("ACL-Material"));
        setListValue(list, QStringLiteral("nML"), QStringLiteral("1.443"));
    } else {
        setListValue(list, QStringLiteral("ACL"), QStringLiteral("ECL"));
    }

    for (const char* key : {"DPTFL", "DPTST", "AG", "PRS1"}) removeListValue(list, QLatin1String(key));
    if (in.dptfl) setListValue(list, QStringLiteral("DPTFL"), *in.dptfl);
    if (in.dptst) {
        QString steep = *in.dptst;
        // For example, with sphe 1.00, fste 2.50 and the flat power edited to 1.50, the steep
        // power becomes 2.50 + 0.50 = 3.00.
        if (in.lensType.contains(QLatin1String("BTC"))) {
            // An edited flat power moves the steep power by the same amount.
            const auto flat = engine::numberFromText(in.dptfl.value_or(QString()).toStdString());
            const double v = engine::roundToStep(0.25, in.fste) + (flat.value - engine::roundToStep(0.25, in.sphe));
            steep = number(v, 2, separator);
        }
        setListValue(list, QStringLiteral("DPTST"), steep);
    }
    if (in.ag) setListValue(list, QStringLiteral("AG"), *in.ag);
    if (in.prs1) setListValue(list, QStringLiteral("PRS1"), *in.prs1);
    if (in.material) setListValue(list, QStringLiteral("MAT"), *in.material);

    const auto [type, subtype] = rigidOrderType(in);
    removeListValue(list, QStringLiteral("TYP"));
    removeListValue(list, QStringLiteral("UTYP"));
    setListValue(list, QStringLiteral("TYP"), type);
    setListValue(list, QStringLiteral("UTYP"), subtype);

    // The refraction is stored as typed under the BR_ keys; the axis is written only when it is
    // given.
    for (const char* key : {"BR_SPH", "BR_CYL", "BR_ACHSE", "BR_HSA"}) removeListValue(list, QLatin1String(key));
    setListValue(list, QStringLiteral("BR_SPH"), in.sph);
    setListValue(list, QStringLiteral("BR_CYL"), in.cyl);
    setListValue(list, QStringLiteral("BR_HSA"), in.hsa);
    if (in.axis) setListValue(list, QStringLiteral("BR_ACHSE"), *in.axis);

    // PLY replaces ADD with the multifocal addition, suffixed "-PC" for a PC profile, and NWZ with
    // fzd; dayVIA puts its profile into ADD.
    if (in.ply) {
        removeListValue(list, QStringLiteral("ADD"));
        removeListValue(list, QStringLiteral("NWZ"));
        QString add = in.multifocalAdd;
        if (in.profile.contains(QLatin1String("PC"))) add += QStringLiteral("-PC");
        setListValue(list, QStringLiteral("ADD"), add);
        setListValue(list, QStringLiteral("NWZ"), in.fzd);
    } else if (in.dayVia) {
        removeListValue(list, QStringLiteral("ADD"));
        setListValue(list, QStringLiteral("ADD"), in.dayViaProfile);
    }
}

// All twelve keys are removed, then written again, so each is present even when empty. A spherical
// result orders "?" for CYL and A, and a type containing SOLVANE orders a single blank as MAT.
void applySoftOrder(QStringList& list, const SoftOrderInput& in) {
    for (const char* key : {"TYP", "ACL", "SPH", "CYL", "R0", "DG", "D0", "A", "MAT", "NWZ", "ADD", "CSP"})
        removeListValue(list, QLatin1String(key));
    setListValue(list, QStringLiteral("TYP"), in.type);
    setListValue(list, QStringLiteral("CSP"), in.csp);
    setListValue(list, QStringLiteral("ACL"), QStringLiteral("ECL"));
    setListValue(list, QStringLiteral("SPH"), in.power);
    setListValue(list, QStringLiteral("CYL"), in.toric ? in.cylinder : QStringLiteral("?"));
    setListValue(list, QStringLiteral("R0"), in.r0);
    setListValue(list, QStringLiteral("DG"), in.dg);
    setListValue(list, QStringLiteral("D0"), in.d0);
    setListValue(list, QStringLiteral("A"), in.toric ? in.axis : QStringLiteral("?"));
    setListValue(list, QStringLiteral("MAT"), in.type.contains(QLatin1String("SOLVANE")) ? QStringLiteral(" ") : in.material);
    setListValue(list, QStringLiteral("NWZ"), in.nwz);
    setListValue(list, QStringLiteral("ADD"), in.add);
}

}  // namespace orva::ordering

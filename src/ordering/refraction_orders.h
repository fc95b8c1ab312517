#pragma once
// The order values the refraction dialogs write into the order parameter
// list: for a rigid lens from the calculated powers and the option
// controls, for a soft lens from the soft power and its type. The dialogs
// and the headless order both write the list through these functions.

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace orva::ordering {

// The lens type of the list as the spectacle refraction dialog reads it.
struct LensTypeReading {
    QString cltyp;        // without reverse and individual markers
    QString originalTyp;  // as read (upper case, no blanks)
    QString variante;     // "INDIV" or empty
    bool toric = false;
    bool reverse = false;
};
// Appends "REV=Reverse" to the list for a reverse type.
LensTypeReading readLensType(QStringList& list);

// The option controls as the order of a rigid lens reads them.
struct RigidOrderInput {
    bool acl = true;  // trial lens mode
    QString cltyp, variante;
    QString lensType;  // LTypEdit
    bool isMac = false;
    std::optional<bool> keepMac;  // the answer to the MAC/RT question
    bool ply = false, dayVia = false, duvex = false;
    // Bifocal edits (when visible) and the rim.
    std::optional<QString> prs, add, trl;
    std::optional<QString> stkh, stkt;
    std::optional<QString> dptfl, dptst, ag;  // when visible
    double sphe = 0, fste = 0;                // the calculated powers
    std::optional<QString> prs1;              // PRSBox when visible and not empty
    std::optional<QString> material;          // MATBox when visible and not empty
    bool prismTicked = false;                 // prism box visible and ticked
    QString prismValue;                       // PRSBox text
    bool prismTypeLenti = false;              // PRSTypBox visible and not the Classic entry
    QString sph, cyl, hsa;
    std::optional<QString> axis;              // when visible
    QString fzd, multifocalAdd, profile, dayViaProfile;
};
// The MAC/RT question is due before the order.
bool macQuestionDue(const RigidOrderInput& in);
// TYP and UTYP of the ordered lens.
std::pair<QString, QString> rigidOrderType(const RigidOrderInput& in);
// Writes the order values into the lens list.
void applyRigidOrder(QStringList& list, const RigidOrderInput& in, char separator);

struct SoftOrderInput {
    QString type, csp, power, cylinder, r0, dg, d0, axis, material, nwz, add;
    // The result is toric (or a Solvane cylinder): only then are cylinder
    // and axis ordered. A spherical lens carries neither, whatever the
    // hidden result fields hold.
    bool toric = true;
};
void applySoftOrder(QStringList& list, const SoftOrderInput& in);

}  // namespace orva::ordering

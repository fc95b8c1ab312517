#pragma once
// The decisions of the soft-lens refraction dialog that need no widget: the
// type and material lists of a soft type, which controls a type shows, the
// axis to order for a lens rotation, and the order values of a soft lens.

#include <QString>
#include <QStringList>

#include <optional>

#include "ordering/refraction_orders.h"

namespace orva::ui {

// The type as the dialog reads it from the list: upper case, no blanks,
// cut before "INDIV"; and the types and materials it offers.
struct SoftTypeChoice {
    QString cltyp;
    QStringList types;
    QStringList materials;
};
SoftTypeChoice softTypeChoice(const QString& listType);
// Materials after a type was chosen (FERIT and FERIT-DT have their own).
std::optional<QStringList> softMaterialsFor(const QString& chosenType);
// Cylinder, axis, rotation and tolerance are asked for.
bool softTypeIsToric(const QString& chosenType);

// The axis to order when the lens rotates by `rotation` degrees on the eye.
int axisToOrder(double axis, double rotation);
// One step of the rotation spin button, wrapping within 0..179.
int rotationStep(int rotation, bool up);

// The TARLO types the two-step procedure offers for a corneal-plane cylinder.
QStringList tarloTypesFor(const QStringList& offered, double cylinder);

using ordering::SoftOrderInput;
using ordering::applySoftOrder;

}  // namespace orva::ui

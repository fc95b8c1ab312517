#pragma once
// The orthokeratology refraction of the lumaNox top area as its masked edits
// hold it: which texts count as empty, and the spectacle sphere carried to the
// corneal plane, shared by the entry, the correction steps and the restore.

#include <optional>
#include <string>

#include "fitting/fitting_state.h"

namespace orva::fitting {

// Component names of the four masked fields, in Enter-key order.
inline constexpr const char* kSphereField = "MaskEditlumanoxsph";
inline constexpr const char* kCylinderField = "Cyledit";
inline constexpr const char* kAxisField = "axisedit";
inline constexpr const char* kVertexField = "HSAedit";

// The note labels of the lumaNox top area.
namespace orthok {
inline constexpr const char* changedNote = "Korrektionswert geändert";
inline constexpr const char* notMeasuredNote = "Werte nicht gemessen";
inline constexpr const char* limitedNote = "Korrektionswert auf -4,5 begrenzt";
inline constexpr const char* overLimitWarning = "Vorsicht Korrektur über -4,5 dpt";
}  // namespace orthok

// A masked field without any digit is empty, whatever blanks and separator
// its mask leaves in it.
bool maskedFieldEmpty(const std::string& text);
// The number a masked field shows: blanks dropped, either separator.
std::optional<double> maskedFieldValue(const std::string& text);

// Sphere, cylinder and vertex distance into the record, transposed to minus
// cylinder and carried to the corneal plane. Returns the corneal sphere on the
// 0.25 grid (positive values included), or nothing when a field is no number;
// the record then stays as it was.
std::optional<double> orthoKCornealSphere(const OrthoKRefractionTexts& fields, engine::TBrefdaten& record);

}  // namespace orva::fitting

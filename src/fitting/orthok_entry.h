#pragma once
// The orthokeratology refraction of the lumaNox top area as its masked edits
// hold it: which texts count as empty, and the spectacle sphere carried to the
// corneal plane, shared by the entry, the correction steps and the restore.

#include <optional>
#include <string>

#include "fitting/fitting_state.h"
#include "localisation/text_catalogue.h"

namespace orva::fitting {

// Component names of the four masked fields, in Enter-key order.
inline constexpr const char* kSphereField = "MaskEditlumanoxsph";
inline constexpr const char* kCylinderField = "Cyledit";
inline constexpr const char* kAxisField = "axisedit";
inline constexpr const char* kVertexField = "HSAedit";

// The note labels of the lumaNox top area.
namespace orthok {
inline constexpr auto changedNote = localisation::tid("_Label_KorrektionswertGeaendert");
inline constexpr auto notMeasuredNote = localisation::tid("_Label_WerteNichtGemessen");
inline constexpr auto limitedNote = localisation::tid("_Label_KorrektionswertBegrenzt");
inline constexpr auto overLimitWarning = localisation::tid("_Label_KorrekturVorsicht");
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

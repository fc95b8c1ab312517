#pragma once
// The soft lens proposal: diameter and base curve (or base-curve category) of
// every soft type at once, as the texts the soft page shows.

#include "engine/message.h"
#include "engine/records.h"

namespace orva::engine {

inline constexpr const char* kTarloRangeId = "_TEXT_Tarlo";
inline constexpr const char* kTarloRangeText =
    "Berechnete Linsenwerte liegen au\xC3\x9F" "erhalb des Lieferbereichs.\n\r"
    "Linse nicht herstellbar! Bitte R\xC3\xBC" "cksprache mit der Anpassberatung!";

// Fills every field of `result` but `sorelleTyp`, numbers written with
// `separator`. A TARLO base curve below the delivery range is raised to 7.2;
// the delivery-range message is returned only when TARLO is the selected type.
Messages proposeSoft(const TRadSatz& cornea, TWeidat& result, bool tarloSelected, char separator);

}  // namespace orva::engine

#pragma once
// The language of order texts: the print format tables, the DATAFIELDS-
// sections and the XML order exist only in five languages; every Windows
// language abbreviation falls back to one of them.

#include <string>
#include <string_view>

namespace orva::orders {

// "ESN", "ESR", "ESP" -> "ESN"; "ENG", "ITA", "PLK" as they are; anything else "DEU".
std::string CCTransformer(std::string_view languageCode);

}  // namespace orva::orders

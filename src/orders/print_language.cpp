/*
 * Maps a language abbreviation onto one of five order-text languages.
 */
#include "orders/print_language.h"

namespace orva::orders {

std::string CCTransformer(std::string_view code) {
    if (code == "ESN" || code == "ESR" || code == "ESP") return "ESN";
    if (code == "ENG" || code == "ITA" || code == "PLK") return std::string(code);
    return "DEU";
}

}  // namespace orva::orders

#pragma once
// The user's language as the three-letter abbreviation Windows gives for a
// locale (DEU, DES, ENU, ESN, PLK, ...). The start-up chooses language files
// and order texts by it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orva::platform {

using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
// The process environment.
std::optional<std::string> processEnvironment(const char* name);

// Abbreviation of a POSIX locale name such as "de_CH.UTF-8" or "es_PE@euro".
// A language known without its territory takes its main country's code
// ("de" gives DEU); an unknown language gives its two letters and the first
// letter of its territory (or of itself), upper case, as Windows names them.
// "C", "POSIX" and an empty name give DEU: the workstation's own language.
std::string abbreviationForLocale(std::string_view locale);

// ORVA_LANGUAGE when set (a three-letter code taken as it is, upper-cased, or
// a locale name), else the first set of LC_ALL, LC_MESSAGES and LANG.
std::string userLanguageAbbreviation(const EnvironmentLookup& env = processEnvironment);

// The locale the fitter's language stands for, from the same settings:
// "de_CH" for de_CH.UTF-8, the code's main country for a three-letter
// ORVA_LANGUAGE ("ENG" is en_GB, "DEU" de_DE), de_DE for C, POSIX or nothing.
// Dates are shown in its short format.
std::string userLocaleName(const EnvironmentLookup& env = processEnvironment);

}  // namespace orva::platform

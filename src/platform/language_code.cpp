/*
 * Maps the user's locale settings to a Windows-style three-letter language abbreviation and to a
 * locale name. Both are read through an injectable environment lookup, so tests can supply their
 * own values. Both public entry points use the same order: a non-empty ORVA_LANGUAGE first, then
 * the first non-empty of LC_ALL, LC_MESSAGES and LANG, and DEU or de_DE when nothing usable is
 * set. Locale names are matched against one fixed table, first with their territory and then by
 * language alone.
 */
#include "platform/language_code.h"

#include <cstdlib>

namespace orva::platform {

namespace {

// One table row: a locale key in the normalized form the lookups build (lower-case language,
// upper-case territory) and its abbreviation.
struct LocaleCode {
    const char* locale;  // "ll" or "ll_TT"
    const char* code;
};

// Windows LOCALE_SABBREVLANGNAME values. A bare language is its default.
constexpr LocaleCode kCodes[] = {
    {"de", "DEU"}, {"de_DE", "DEU"}, {"de_CH", "DES"}, {"de_AT", "DEA"}, {"de_LU", "DEL"}, {"de_LI", "DEC"},
    {"en", "ENU"}, {"en_US", "ENU"}, {"en_GB", "ENG"}, {"en_AU", "ENA"}, {"en_CA", "ENC"}, {"en_NZ", "ENZ"},
    {"en_IE", "ENI"}, {"en_ZA", "ENS"}, {"en_JM", "ENJ"}, {"en_BZ", "ENL"}, {"en_TT", "ENT"}, {"en_ZW", "ENW"},
    {"en_PH", "ENP"}, {"en_IN", "ENN"}, {"en_MY", "ENM"}, {"en_SG", "ENE"},
    {"es", "ESN"}, {"es_ES", "ESN"}, {"es_MX", "ESM"}, {"es_GT", "ESG"}, {"es_CR", "ESC"}, {"es_PA", "ESA"},
    {"es_DO", "ESD"}, {"es_VE", "ESV"}, {"es_CO", "ESO"}, {"es_PE", "ESR"}, {"es_AR", "ESS"}, {"es_EC", "ESF"},
    {"es_CL", "ESL"}, {"es_UY", "ESY"}, {"es_PY", "ESZ"}, {"es_BO", "ESB"}, {"es_SV", "ESE"}, {"es_HN", "ESH"},
    {"es_NI", "ESI"}, {"es_PR", "ESU"}, {"es_US", "EST"},
    {"fr", "FRA"}, {"fr_FR", "FRA"}, {"fr_BE", "FRB"}, {"fr_CA", "FRC"}, {"fr_CH", "FRS"}, {"fr_LU", "FRL"},
    {"fr_MC", "FRM"},
    {"it", "ITA"}, {"it_IT", "ITA"}, {"it_CH", "ITS"},
    {"nl", "NLD"}, {"nl_NL", "NLD"}, {"nl_BE", "NLB"},
    {"pt", "PTB"}, {"pt_BR", "PTB"}, {"pt_PT", "PTG"},
    {"sv", "SVE"}, {"sv_SE", "SVE"}, {"sv_FI", "SVF"},
    {"zh", "CHS"}, {"zh_CN", "CHS"}, {"zh_TW", "CHT"}, {"zh_HK", "ZHH"}, {"zh_SG", "ZHI"},
    {"pl", "PLK"}, {"ru", "RUS"}, {"cs", "CSY"}, {"da", "DAN"}, {"fi", "FIN"}, {"el", "ELL"}, {"hu", "HUN"},
    {"is", "ISL"}, {"nb", "NOR"}, {"no", "NOR"}, {"nn", "NON"}, {"sk", "SKY"}, {"tr", "TRK"}, {"ja", "JPN"},
    {"ko", "KOR"}, {"uk", "UKR"}, {"hr", "HRV"}, {"sl", "SLV"}, {"ro", "ROM"}, {"bg", "BGR"}, {"et", "ETI"},
    {"lv", "LVI"}, {"lt", "LTH"}, {"ar", "ARA"}, {"he", "HEB"}, {"ca", "CAT"}, {"sr", "SRL"}, {"th", "THA"},
};

// ASCII-only case mapping, independent of the C locale that std::toupper would consult.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Linear scan; the first row whose key equals the text wins, and nullptr comes back when none
// does.
const char* lookup(const std::string& key) {
    for (const auto& c : kCodes) {
        if (key == c.locale) return c.code;
    }
    return nullptr;
}

}  // namespace

// An unset variable gives nullopt; a set but empty one gives an empty string, which every caller
// here treats like unset.
std::optional<std::string> processEnvironment(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

std::string abbreviationForLocale(std::string_view locale) {
    // "ll_TT.codeset@modifier": the codeset and the modifier do not matter.
    const size_t cut = locale.find_first_of(".@");
    // Example: "es_PE@euro" becomes "es_PE", and "C.UTF-8" becomes "C".
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);
    if (locale.empty() || locale == "C" || locale == "POSIX") return "DEU";
    std::string language;
    std::string territory;
    // Both '_' and '-' separate the territory, so "de-ch" and "de_CH" both normalize to language
    // "de", territory "CH" and give DES.
    const size_t sep = locale.find_first_of("_-");
    for (const char c : locale.substr(0, sep)) language += lower(c);
    if (sep != std::string_view::npos) {
        for (const char c : locale.substr(sep + 1)) territory += upper(c);
    }
    // Example: "en_XX" finds no row with its territory and falls through to "en", giving ENU.
    if (!territory.empty()) {
        if (const char* code = lookup(language + "_" + territory)) return code;
    }
    if (const char* code = lookup(language)) return code;
    std::string guess;
    // Fallback for an unknown language: "xx_YY" gives "XX" plus 'Y', so XXY; "xx" without a
    // territory repeats its second letter, so XXX.
    for (const char c : language.substr(0, 2)) guess += upper(c);
    // A one-letter or empty language, such as "c" or "_DE", cannot form a guess.
    if (guess.size() < 2) return "DEU";
    guess += territory.empty() ? guess[1] : territory[0];
    return guess;
}

std::string userLanguageAbbreviation(const EnvironmentLookup& env) {
    if (auto forced = env("ORVA_LANGUAGE"); forced && !forced->empty()) {
        // Three characters with no locale separator count as a code and are returned upper-cased
        // even when the table lacks them: "eng" gives ENG, "xyz" gives XYZ.
        const bool isCode = forced->size() == 3 && forced->find_first_of("_.@-") == std::string::npos;
        if (isCode) {
            std::string code;
            for (const char c : *forced) code += upper(c);
            return code;
        }
        return abbreviationForLocale(*forced);
    }
    // LC_ALL takes precedence over LC_MESSAGES, which takes precedence over LANG; an empty value
    // is skipped rather than ending the search.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto v = env(name); v && !v->empty()) return abbreviationForLocale(*v);
    }
    // Empty input takes the default branch of abbreviationForLocale, DEU.
    return abbreviationForLocale("");
}

namespace {

// "de_DE.UTF-8@euro" without its codeset and modifier.
std::string withoutCodeset(std::string_view locale) {
    return std::string(locale.substr(0, locale.find_first_of(".@")));
}

}  // namespace

std::string userLocaleName(const EnvironmentLookup& env) {
    std::string locale;
    if (auto forced = env("ORVA_LANGUAGE"); forced && !forced->empty()) {
        // Same test as in userLanguageAbbreviation, so both functions agree on what counts as a
        // code.
        const bool isCode = forced->size() == 3 && forced->find_first_of("_.@-") == std::string::npos;
        if (!isCode) {
            // Unlike abbreviationForLocale, the case is kept: "de_ch.UTF-8" gives "de_ch".
            locale = withoutCodeset(*forced);
        } else {
            std::string code;
            for (const char c : *forced) code += upper(c);
            // The code's country where the table names one ("ENG" is en_GB),
            // else its language alone.
            for (const auto& c : kCodes) {
                if (code != c.code) continue;
                if (locale.empty()) locale = c.locale;
                // Trace: "DEU" first meets "de", kept as a fallback, then "de_DE", which wins;
                // "NOR" meets "nb" then "no" and keeps "nb", since neither has a territory.
                if (std::string_view(c.locale).find('_') != std::string_view::npos) {
                    locale = c.locale;
                    break;
                }
            }
            // The forced code has no row in the table.
            if (locale.empty()) return "de_DE";
        }
    } else {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (auto v = env(name); v && !v->empty()) {
                locale = withoutCodeset(*v);
                break;
            }
        }
    }
    // Also covers a variable such as "C.UTF-8" that strips to "C".
    if (locale.empty() || locale == "C" || locale == "POSIX") return "de_DE";
    return locale;
}

}  // namespace orva::platform

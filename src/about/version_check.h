#pragma once
// What the update server's files are called and what the update check tells
// the fitter. The installed version is the build's version text; the server
// publishes the current one in a plain text file.

#include <string>
#include <string_view>

#include "fitting/prompter.h"

namespace orva::localisation {
class Translator;
}

namespace orva::about {

inline constexpr std::string_view kServerVersionFile = "orva.txt";
// Fetched with the version, as the maker's server expects, but not used.
inline constexpr std::string_view kUpdateAddressFile = "ORVAUPDATEURL.txt";

// "NEWS-DEU.txt"
std::string newsFileName(std::string_view languageCode);
// "Banner_dev_1-2-0-7.jpg": every dot of the version text becomes a hyphen,
// a flag word such as " beta" stays as it is.
std::string bannerFileName(std::string_view versionText);

// The answer to "Auf Updates prüfen". The texts are compared exactly, so a
// server text with a trailing line break counts as a different version. The
// message is put together from several catalogue texts, already translated,
// and therefore carries no id of its own.
fitting::UserMessage updateCheckMessage(std::string_view installedVersion, std::string_view serverVersion,
                                        const localisation::Translator& translator);

}  // namespace orva::about

/*
 * Builds the file names requested from the update server and the message that reports how the
 * installed version compares with the server's.
 */
#include "about/version_check.h"

#include "localisation/translator.h"

namespace orva::about {

using localisation::tid;

std::string newsFileName(std::string_view languageCode) { return "NEWS-" + std::string(languageCode) + ".txt"; }

std::string bannerFileName(std::string_view versionText) {
    std::string name = "Banner_dev_";
    // Every character except a dot is copied as it is, so "2.0 beta" becomes "Banner_dev_2-0
    // beta.jpg".
    for (const char c : versionText) name += c == '.' ? '-' : c;
    return name + ".jpg";
}

fitting::UserMessage updateCheckMessage(std::string_view installedVersion, std::string_view serverVersion,
                                        const localisation::Translator& translator) {
    std::string text;
    if (serverVersion != installedVersion) {
        // Each label text is followed by its version, each on its own line, and the text ends with
        // an empty line.
        text = translator.text(tid("_t_Update_urgent")) + "\n" + translator.text(tid("_t_Update_urgent_inst_Version")) +
               std::string(installedVersion) + "\n" + translator.text(tid("_t_Update_urgent_act_Version")) +
               std::string(serverVersion) + "\n" + "\n";
    } else {
        text = translator.text(tid("_t_Update_done")) + "\n" + std::string(serverVersion);
    }
    return fitting::UserMessage{"", text, fitting::MessageIcon::information, fitting::MessageButtons::ok};
}

}  // namespace orva::about

/*
 * Tests the pure parts of the update check: the banner and news file names built from a version or
 * language code, and updateCheckMessage. The message compares the installed and served version
 * texts exactly. Equal texts give an information message with an OK button. Any other text, even
 * an empty one, gives the outdated message, which quotes the server's text unchanged.
 */
#include <gtest/gtest.h>

#include "about/version_check.h"
#include "localisation/translator.h"

using namespace orva::about;

TEST(UpdateFileNames, BannerNameTurnsEveryDotIntoAHyphen) {
    struct Case {
        const char* version;
        const char* banner;
    };
    const Case cases[] = {
        {"1.2.0.7", "Banner_dev_1-2-0-7.jpg"},
        {"10.0.12.305", "Banner_dev_10-0-12-305.jpg"},
        {"1.0.0.0 beta private", "Banner_dev_1-0-0-0 beta private.jpg"},
        {"NoVersionInfo", "Banner_dev_NoVersionInfo.jpg"},
    };
    // Only dots are replaced: blanks, flag words and text without any dot stay as they are.
    for (const auto& c : cases) EXPECT_EQ(bannerFileName(c.version), c.banner) << c.version;
    EXPECT_EQ(newsFileName("DEU"), "NEWS-DEU.txt");
}

TEST(UpdateCheckMessage, SameVersionIsCurrent) {
    const orva::localisation::Translator german;
    // A default-constructed translator gives the German texts.
    const auto m = updateCheckMessage("1.2.0.7", "1.2.0.7", german);
    EXPECT_EQ(m.text, "Ihre ORVA Version ist aktuell! \n1.2.0.7");
    EXPECT_EQ(m.icon, orva::fitting::MessageIcon::information);
    EXPECT_EQ(m.buttons, orva::fitting::MessageButtons::ok);
}

TEST(UpdateCheckMessage, AnyDifferenceIsAnOutdatedVersion) {
    const orva::localisation::Translator german;
    const std::string outdated =
        "Ihre ORVA Version entspricht nicht der aktuellen Talen Version! \n"
        "Installierte Version: 1.2.0.7\n"
        "Aktuelle Version: ";
    // The comparison is exact: a line break, a flag word or a blank makes a difference.
    for (const std::string server : {"1.2.0.8", "1.2.0.7\n", "1.2.0.7\r\n", "1.2.0.7 beta", " 1.2.0.7", ""}) {
        // The server text is inserted verbatim, line breaks included, followed by two line breaks.
        EXPECT_EQ(updateCheckMessage("1.2.0.7", server, german).text, outdated + server + "\n\n")
            << "server text [" << server << "]";
    }
}

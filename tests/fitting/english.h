#pragma once
// The English language file the installation ships, as an English desk
// loads it: messages are checked through it as the fitter reads them.

#include <gtest/gtest.h>

#include "fitting/prompter.h"
#include "localisation/translator.h"

namespace orva::fitting {

inline const localisation::Translator& englishTranslator() {
    static const localisation::Translator t = [] {
        localisation::Translator e;
        e.setLanguageFolder(std::filesystem::path(ORVA_SOURCE_DIR) / "data");
        e.setCurrent(e.FileLoad("English"));
        return e;
    }();
    EXPECT_TRUE(t.current().has_value()) << "data/English.HLD not loaded";
    return t;
}

inline std::string inEnglish(const UserMessage& m) { return shownText(m, &englishTranslator()); }

}  // namespace orva::fitting

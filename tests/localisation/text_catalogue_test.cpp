/*
 * Guards the text catalogue. Each id the program uses must be catalogued with the German text
 * given at the call, and the English language file must translate every entry with the same number
 * of lines. A hand-written scanner walks C++ source, skipping comments and character literals. It
 * collects each string literal that looks like a text id and, when the next argument is made of
 * literals only, the German text after it. problems() then checks each find against
 * textCatalogue(), and the last tests run this over every .cpp and .h file below src.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "localisation/language_file.h"
#include "localisation/text_catalogue.h"
#include "localisation/translator.h"

using namespace orva::localisation;

// tid() is resolved while compiling; these would not build with a wrong id.
static_assert(tid("_ERR_Radius").german == "Fehler bei den Radien!");
static_assert(tid("EXtx42").german == "r1 zu klein - Fertigung nicht möglich");
// With a second argument, tid selects the entry with that German text, so "EXtx42" has at least
// two entries.
static_assert(tid("EXtx42", "r1 zu klein").german == "r1 zu klein");

namespace {

// One leading blank is dropped first. A known family prefix followed by at least one more
// character makes the string an id, but only if every character is a letter, digit or underscore.
// A family match that fails this check returns false at once. Strings without a family prefix
// count as ids only if the catalogue holds them.
bool isTextId(std::string_view s) {
    if (!s.empty() && s.front() == ' ') s.remove_prefix(1);  // " _t_err_noCostumerIDFound"
    static constexpr std::string_view kFamilies[] = {
        "_t_err_", "_t_inf_", "_t_Info_", "_t_lab_", "_t_dat_", "_t_Update_", "_ERR_", "_CONFIRM_", "_TEXT_",
        "_Label_", "_LABEL_", "_Btn_", "_Form_", "_App", "_APP", "_Hint_", "_HINT_", "EXtx",
    };
    for (const auto f : kFamilies) {
        // "_ERR_" alone fails the size check and falls through to the catalogue lookup.
        if (s.size() > f.size() && s.starts_with(f)) {
            for (const char c : s) {
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
            }
            return true;
        }
    }
    return findText(s) != nullptr;
}

struct Use {
    std::string id;
    std::optional<std::string> german;  // when the literal is followed by a literal German text
    // Lines are 1-based, counted in the scanned source.
    size_t line;
};

// Finds text ids in C++ source: every string literal that is an id, with the
// German text when the next argument is made of literals only.
class IdScanner {
public:
    explicit IdScanner(std::string_view src) : s_(src) {}

    // Walks the source once. A literal that is no id is simply passed. For an id, the scanner
    // looks past a following comma and joins the adjacent literals as the German text. It then
    // rewinds, so the literals it looked at are scanned again by the main loop.
    std::vector<Use> scan() {
        std::vector<Use> uses;
        while (pos_ < s_.size()) {
            skipSpaceAndComments();
            if (pos_ >= s_.size()) break;
            const char c = s_[pos_];
            // Character literals are skipped so that '"' is not taken for the start of a string.
            if (c == '\'') {
                skipCharLiteral();
            } else if (c == '"') {
                const size_t line = lineAt(pos_);
                std::string lit = literal();
                if (!isTextId(lit)) continue;
                Use use{lit, std::nullopt, line};
                const size_t save = pos_;
                skipSpaceAndComments();
                if (pos_ < s_.size() && s_[pos_] == ',') {
                    ++pos_;
                    skipSpaceAndComments();
                    std::string text;
                    bool any = false;
                    while (pos_ < s_.size() && s_[pos_] == '"') {
                        text += literal();
                        any = true;
                        skipSpaceAndComments();
                    }
                    // The text counts only if the argument ends right after the literals. In
                    // "text" + name the literal is followed by '+', so it yields no German text.
                    if (any && pos_ < s_.size() && (s_[pos_] == ',' || s_[pos_] == ')' || s_[pos_] == '}'))
                        use.german = text;
                }
                // Rewinding means a literal consumed during the look-ahead is still checked, such
                // as an id given as the second argument.
                pos_ = save;
                uses.push_back(std::move(use));
            } else {
                ++pos_;
            }
        }
        return uses;
    }

private:
    // Counts the newlines before p. A position on the third line has two newlines before it and
    // gives 3.
    size_t lineAt(size_t p) const { return 1 + static_cast<size_t>(std::count(s_.begin(), s_.begin() + p, '\n')); }

    void skipSpaceAndComments() {
        while (pos_ < s_.size()) {
            if (std::isspace(static_cast<unsigned char>(s_[pos_]))) {
                ++pos_;
            } else if (s_.substr(pos_, 2) == "//") {
                // The newline itself is left to the isspace branch. An unterminated line or block
                // comment runs to the end of the source.
                pos_ = s_.find('\n', pos_);
                if (pos_ == std::string_view::npos) pos_ = s_.size();
            } else if (s_.substr(pos_, 2) == "/*") {
                pos_ = s_.find("*/", pos_ + 2);
                pos_ = pos_ == std::string_view::npos ? s_.size() : pos_ + 2;
            } else {
                break;
            }
        }
    }

    void skipCharLiteral() {
        ++pos_;
        while (pos_ < s_.size() && s_[pos_] != '\'') pos_ += s_[pos_] == '\\' ? 2 : 1;
        ++pos_;
    }

    // Called with pos_ on the opening quote, and leaves pos_ just after the closing quote. \n, \r
    // and \t become their characters. Any other escaped character stands for itself, so \" gives
    // ".
    std::string literal() {
        std::string out;
        ++pos_;  // opening quote
        while (pos_ < s_.size() && s_[pos_] != '"') {
            char c = s_[pos_++];
            if (c == '\\' && pos_ < s_.size()) {
                const char e = s_[pos_++];
                switch (e) {
                    case 'n': c = '\n'; break;
                    case 'r': c = '\r'; break;
                    case 't': c = '\t'; break;
                    default: c = e; break;
                }
            }
            out += c;
        }
        ++pos_;  // closing quote
        return out;
    }

    std::string_view s_;
    size_t pos_ = 0;
};

// Problems of the uses in one source text, one line each.
std::vector<std::string> problems(std::string_view source) {
    std::vector<std::string> out;
    for (const auto& use : IdScanner(source).scan()) {
        bool idKnown = false, pairKnown = false;
        for (const auto& e : textCatalogue()) {
            if (e.id != use.id) continue;
            idKnown = true;
            pairKnown = pairKnown || !use.german || e.german == *use.german;
        }
        if (!idKnown) out.push_back("line " + std::to_string(use.line) + ": unknown text id \"" + use.id + "\"");
        else if (!pairKnown)
            out.push_back("line " + std::to_string(use.line) + ": \"" + use.id + "\" has another German text");
    }
    return out;
}

}  // namespace

TEST(TextCatalogue, EntriesAreCompleteAndDistinct) {
    std::set<std::pair<std::string_view, std::string_view>> seen;
    // Every entry needs a German text, an id that isTextId accepts, and an (id, text) pair of its
    // own.
    for (const auto& e : textCatalogue()) {
        EXPECT_FALSE(e.german.empty()) << e.id;
        EXPECT_TRUE(isTextId(e.id)) << e.id;
        EXPECT_TRUE(seen.insert({e.id, e.german}).second) << "twice: " << e.id;
    }
    // ids that differ only in case are one key in a language file: their texts must agree
    for (const auto& a : textCatalogue()) {
        for (const auto& b : textCatalogue()) {
            if (a.id != b.id && lowerAscii(a.id) == lowerAscii(b.id)) {
                EXPECT_EQ(a.german, b.german) << a.id;
            }
        }
    }
}

TEST(TextCatalogue, ScannerFindsIdsAndTheirGermanTexts) {
    const char* const source = R"cpp(
        // "EXtx999" in a comment is no use
        UserMessage a{"_ERR_Radius", "Fehler bei den Radien!", MessageIcon::error};
        auto b = tr.Misc("Fehler bei den Radien", "_ERR_Radius");
        auto c = UserMessage{"_t_err_Unknown", "x"};
        auto d = msg("EXtx42", "r1 zu "
                               "klein");
        auto e = msg("EXtx42", "r1 zu gross");
        auto f = msg("_ERR_HandOverFile", "Die Übergabedatei \"" + name);
        char q = '"'; auto g = tid("EXtx23");
    )cpp";
    EXPECT_EQ(problems(source), (std::vector<std::string>{
                                    "line 5: unknown text id \"_t_err_Unknown\"",
                                    "line 8: \"EXtx42\" has another German text",
                                }));
}

// Every id the program uses is in the catalogue, with the German text the
// catalogue gives. New messages go into src/localisation/text_catalogue.h.
TEST(TextCatalogue, EveryIdUsedInTheSourceIsCatalogued) {
    const std::filesystem::path root = std::filesystem::path(ORVA_SOURCE_DIR) / "src";
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        if (entry.path().filename() == "text_catalogue.h") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ++files;
        for (const auto& p : problems(text.str())) {
            ADD_FAILURE() << entry.path().string() << " " << p
                          << " (every message id goes into src/localisation/text_catalogue.h with its German"
                             " text, and its translation into data/English.HLD)";
        }
    }
    // More than ten files must be read, so a wrong source root cannot pass with nothing scanned.
    EXPECT_GT(files, 10u);
}

TEST(EnglishLanguageFile, TranslatesEveryMessage) {
    const auto file = LanguageFile::load(std::filesystem::path(ORVA_SOURCE_DIR) / "data" / "English.HLD");
    ASSERT_TRUE(file.has_value());
    for (const auto& e : textCatalogue()) {
        // Every catalogue id must have a non-empty value in kMessageSection.
        const auto v = file->value(kMessageSection, e.id);
        ASSERT_TRUE(v.has_value()) << e.id;
        EXPECT_FALSE(v->empty()) << e.id;
        // as many lines as the German text
        const std::string german = joinLinesForFile(e.german);
        // joinLinesForFile writes each German line break as "*|*", which holds one '|'. Equal
        // counts therefore mean equal numbers of lines.
        EXPECT_EQ(std::count(v->begin(), v->end(), '|'), std::count(german.begin(), german.end(), '|')) << e.id;
    }
}

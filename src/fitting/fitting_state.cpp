/*
 * Maps a family page to the letter written into stored lens records, its navigation button tag and
 * its top-area page through fixed tables, and maps a letter back to its page. Any index outside a
 * table yields '\0' or -1.
 */
#include "fitting/fitting_state.h"

#include <array>

namespace orva::fitting {

namespace {
// Pages 0..8; Verdantia shares ORBEX's letter, so "a" always reads back as ORBEX.
constexpr std::array<char, 9> kLetters = {'a', 'b', 'k', 'c', 'q', 'o', 'w', 's', 'a'};
constexpr std::array<int, 9> kButtonTags = {0, 1, 2, 3, 5, 6, 7, -1, -1};
// The table has eleven entries, so pages 9 and 10 show top page 7, while page 7 itself has none.
constexpr std::array<int, 11> kTopPages = {0, 1, 2, 3, 4, 5, 6, -1, 8, 7, 7};
}  // namespace

char familyLetter(int page) {
    return page >= 0 && page < static_cast<int>(kLetters.size()) ? kLetters[static_cast<std::size_t>(page)] : '\0';
}

int pageFromLetter(char letter) {
    for (int page = 0; page < 8; ++page)
        if (kLetters[static_cast<std::size_t>(page)] == letter) return page;
    return -1;
}

int familyButtonTag(int page) {
    return page >= 0 && page < static_cast<int>(kButtonTags.size()) ? kButtonTags[static_cast<std::size_t>(page)] : -1;
}

int familyTopPage(int page) {
    return page >= 0 && page < static_cast<int>(kTopPages.size()) ? kTopPages[static_cast<std::size_t>(page)] : -1;
}

}  // namespace orva::fitting

/*
 * Keeps one text value per fixed row name, all "?" after construction or reset. Every by-name
 * access resolves its row through rowOf's prefix match, and numbers are stored as texts with three
 * decimals.
 */
#include "engine/lens_data_list.h"

#include "engine/numbers.h"

namespace orva::engine {

const std::array<std::string_view, LensDataList::kRows>& LensDataList::names() {
    // Position in this table is the index into values_, so reordering changes which value each
    // name reads.
    static constexpr std::array<std::string_view, kRows> rows = {
        "typ",  "uTyp", "eps",  "eps1", "eps2", "eps3", "eps4", "phi1", "phi2", "phi3", "phi4", "r0",
        "r0st", "r0fl", "r1fl", "r2fl", "r3fl", "r1st", "r2st", "r3st", "cyl",  "dg",   "dg2",  "abf",
        "d0",   "d1",   "d2",   "d3",   "vb",   "bev",  "rb",   "bb",   "err3", "sw1",  "spt",  "r21",
        "r22",  "r23",  "ovdi", "r11",  "r12",  "r13",  "r31",  "r32",  "r33",  "epss",
    };
    return rows;
}

void LensDataList::reset() { values_.fill(std::string(kUnset)); }

int LensDataList::rowOf(std::string_view name) {
    const auto& rows = names();
    for (int i = 0; i < kRows; ++i) {
        const std::string_view row = rows[static_cast<std::size_t>(i)];
        // The first matching row wins. "r1" skips r1fl because 'f' follows, and stops at r11
        // because '1' follows; "phi" gives phi1.
        if (row.substr(0, name.size()) != name) continue;
        if (row.size() == name.size()) return i;
        const char next = row[name.size()];
        if (next < 'a' || next > 'z') return i;
    }
    return -1;
}

int LensDataList::setByName(std::string_view name, std::string_view value) {
    const int row = rowOf(name);
    if (row < 0) return kNoSuchRow;
    values_[static_cast<std::size_t>(row)] = std::string(value);
    return kFound;
}

int LensDataList::setNumber(std::string_view name, double value) { return setByName(name, lensDataNumber(value)); }

LensDataList::Lookup LensDataList::getByName(std::string_view name) const {
    const int row = rowOf(name);
    if (row < 0) return {std::string(kUnset), kNoSuchRow};
    const std::string& v = values_[static_cast<std::size_t>(row)];
    // A row that holds "?", whether written so or left by reset, reports kValueUnset even though
    // the row exists.
    return {v, v == kUnset ? kValueUnset : kFound};
}

std::string lensDataNumber(double value) { return formatFixed(value, 15, 3, '.'); }

}  // namespace orva::engine

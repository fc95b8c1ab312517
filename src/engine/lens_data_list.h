#pragma once
// The lens data list: 46 named values that describe a fitted lens for the
// order and for the contour program. Values are texts; "?" means not set.
// Row order and names are a file format (ANPASS.DAT is the value column).

#include <array>
#include <string>
#include <string_view>

namespace orva::engine {

class LensDataList {
public:
    static constexpr int kRows = 46;
    static constexpr std::string_view kUnset = "?";
    // Codes of the by-name operations.
    static constexpr int kFound = 0;
    static constexpr int kNoSuchRow = -1;
    static constexpr int kValueUnset = -3;

    static const std::array<std::string_view, kRows>& names();

    LensDataList() { reset(); }

    void reset();
    // The first row whose name equals `name`, or starts with it and goes on
    // with anything but a lower-case letter; so "eps" is the row eps, never
    // eps1, and "r0" never reaches r0st. -1 when no row matches.
    static int rowOf(std::string_view name);
    // kFound, or kNoSuchRow (nothing written).
    int setByName(std::string_view name, std::string_view value);
    // Three decimals with a point, no padding: 7.8 -> "7.800".
    int setNumber(std::string_view name, double value);

    struct Lookup {
        std::string value;  // "?" when no row matched
        int code = kFound;  // kNoSuchRow, or kValueUnset for a row holding "?"
    };
    Lookup getByName(std::string_view name) const;

    const std::array<std::string, kRows>& values() const { return values_; }
    bool operator==(const LensDataList&) const = default;

private:
    std::array<std::string, kRows> values_;
};

// The number text of the list.
std::string lensDataNumber(double value);

}  // namespace orva::engine

#pragma once
// A DATAFIELDS- entry of ORVA.INI: how an order parameter is shown and
// formatted. Fields by position, each followed by a comma: 0 list name,
// 1 "TEXT" for a value taken as text, 2 caption, 3 left, 4 top, 5 gap,
// 6 decimals, 7 step, 8 "1" for a plus sign, 9 factor. A field after the
// last comma is not read.

#include <QString>

#include <optional>

#include "orders/status.h"

namespace orva::platform {
class IniFile;
}

namespace orva::orders {

struct DataField {
    QString listName;
    bool text = false;
    QString caption;
    int left = 0, top = 0, gap = 0;
    int decimals = 0;
    double step = 1;
    bool plus = false;
    double factor = 1;
};

DataField parseDataField(const QString& entry);
// The entry of `name` in section DATAFIELDS-<language>; nullopt when there is none.
std::optional<DataField> dataField(const platform::IniFile& ini, const QString& language, const QString& name);

// An order value formatted by its entry: no entry or a TEXT entry leaves it
// unchanged, OVDI "0.000" becomes "-", `unformatted` (duplicates) leaves it
// unchanged; otherwise value * factor on the step grid with the decimals and
// the decimal separator given; "ERROR" when it is no number or the factor is 0.
QString formatOrderValue(const QString& name, const QString& value, const std::optional<DataField>& field, bool unformatted,
                         char decimalSeparator);

// A Ferit base curve is a category (the "F" of "TypF"), not a radius: it
// goes to the order as text although R0 is a number for every other lens.
bool isCategoryValue(const QString& type, const QString& name);

// A value typed for an order (the duplicate dialog) checked as the fitting
// pages check their values: a number, on the field's step grid, and within
// the range a lens of that value can have. TEXT fields, names without an
// entry and the OVDI "-" pass unchecked.
Status checkTypedOrderValue(const QString& name, const QString& value, const std::optional<DataField>& field);

// The range of an order value by its name; nullopt when the name has none.
struct OrderValueRange {
    double min, max;
};
std::optional<OrderValueRange> orderValueRange(const QString& name);

}  // namespace orva::orders

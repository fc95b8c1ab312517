#pragma once
// What the refraction dialogs share and what they decide without a widget:
// the lens list operations of the dialogs, entry normalisation and ranges,
// the reading of the lens type, the data field display, and the changes an
// order makes to the lens list. The dialogs only move texts between these
// functions and their controls.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

#include "fitting/prompter.h"
#include "localisation/text_catalogue.h"
#include "orders/data_field.h"
#include "ordering/refraction_orders.h"

namespace orva::localisation {
class Translator;
}
namespace orva::platform {
class IniFile;
}

namespace orva::ui {

// Puts the lens on the order list (the order dialog); true when it did. The
// list is the dialog's copy: the order dialog may change it.
using OrderHook = std::function<bool(QStringList& list)>;

// What a refraction dialog needs from the window that opens it.
struct RefractionEnvironment {
    fitting::Prompter* prompter = nullptr;
    const localisation::Translator* translator = nullptr;  // none: German
    QString windowsLanguage = QStringLiteral("DEU");        // the user's Windows language abbreviation
    char separator = ',';                                   // the user's decimal separator
    bool toricLens = false;                                 // the window's toric-lens flag
    QString oblongMarker;                                   // " OBLONG" or empty
    // The practice's customer name (master data); unset when the window has
    // no order database, and then not checked here.
    std::function<QString()> clientName;
    // The power of the last ordered lens of this patient's eye (the TARLO-TS
    // measuring lens), by commission and eye as the list names them ("OD",
    // "OS"); unset or empty: no preset.
    std::function<QString(const QString& commission, const QString& eye)> lastOrderedSphere;
    QString templatesFolder;  // the pictures of the soft-lens dialog
    OrderHook order;
};

// A catalogue text in the current language (German without a file, or when
// the file lacks it).
QString translated(const localisation::Translator* translator, const localisation::TextEntry& entry);

// Missing or not a number in the lens list.
inline constexpr double kNoListValue = -999999;

// The number of the last line whose key (upper case, blanks removed) is the
// key; kNoListValue when there is none or it is no number.
double getListValue(const QStringList& list, const QString& key);
// A number is written with three decimals and a point; lines beginning with
// key= exactly as written are replaced, else key=value is appended.
void setListValue(QStringList& list, const QString& key, const QString& value);
void removeListValue(QStringList& list, const QString& key);

// Entry normalisation by an edit's tag: decimals, step and plus sign.
struct EntryFormat {
    int decimals = 0;
    double step = 1;
    bool plus = false;
};
std::optional<EntryFormat> entryFormat(int tag);
// The text as the field shows it after leaving it; "ERROR" when it is no
// number; unchanged when empty or the tag has no format.
QString normaliseEntry(int tag, const QString& text, char separator);

// Permitted range of an input field, by the control's name.
struct FieldRange {
    const char* control;
    localisation::TextEntry label;
    double min;
    double max;
};
const FieldRange* fieldRange(const QString& controlName);
// "Datenfeld (%s) ausserhalb ..." with the translated label and the bounds.
QString outOfRangeText(const localisation::Translator* translator, const QString& label, double min, double max,
                       char separator);
// "Datenwert (%s) fehlt !..."
QString missingValueText(const localisation::Translator* translator, const QString& label);
// A message with the text already put together.
fitting::UserMessage composedMessage(const QString& text, fitting::MessageIcon icon = fitting::MessageIcon::error);

using ordering::LensTypeReading;
using ordering::readLensType;

// The data field display: how each key of the DATAFIELDS- section is laid
// out and formatted, and which keys the lens type shows.
struct DataFieldLayout {
    QString key;
    orders::DataField field;
};
QList<DataFieldLayout> dataFieldLayouts(const platform::IniFile& ini, const QString& language);
// The keys of section CLTYPES for the type key whose source value is in
// the list and not "?".
QStringList shownDataFields(const platform::IniFile& ini, const QString& typeKey, const QList<DataFieldLayout>& fieldLayouts,
                            const QStringList& list);
// The text a data field shows: "-" for a key the section does not describe.
QString dataFieldValue(const DataFieldLayout* fieldLayout, const QStringList& list, const QString& cltyp, const QString& clutyp,
                       char separator);

// The order values a refraction dialog writes are the ordering layer's, so
// that the headless order and the dialogs write the same list.
using ordering::RigidOrderInput;
using ordering::macQuestionDue;
using ordering::rigidOrderType;
using ordering::applyRigidOrder;

}  // namespace orva::ui

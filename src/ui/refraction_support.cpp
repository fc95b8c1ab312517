/*
 * Implements the widget-free helpers the refraction dialogs call. They translate catalogue texts
 * with a German fallback, forward to the ordering layer's lens-list accessors, normalise edited
 * numbers by tag, look up control ranges and compose range and missing-value messages. The data
 * field display is built in two steps. dataFieldLayouts reads the per-language DATAFIELDS- section
 * once, and shownDataFields and dataFieldValue then match those layouts against the lens list.
 * Both compare list lines only in upper case with blanks removed, and message texts fill their
 * "%s" and "%f" placeholders one at a time, in order.
 */
#include "ui/refraction_support.h"

#include <array>

#include "engine/numbers.h"
#include "localisation/translator.h"
#include "orders/order_parameters.h"
#include "ordering/rigid_power.h"
#include "platform/ini_file.h"

namespace orva::ui {

using localisation::tid;

namespace {

// Upper-cases and drops every blank, so " r0 = 7,8" becomes "R0=7,8"; list lines and source names
// are only compared in this form.
QString compact(const QString& s) {
    QString t = s.toUpper();
    t.remove(QLatin1Char(' '));
    return t;
}

// Goes through the engine's fixed formatter with the caller's count of decimals and decimal
// separator, so bounds read the way the user types numbers.
QString number(double v, int decimals, char separator) {
    return QString::fromStdString(engine::formatFixed(v, 15, decimals, separator));
}

// Replaces only the first occurrence, which lets two calls fill two "%f" in turn; a text without
// the placeholder comes back unchanged.
QString replaceFirst(QString text, const QString& placeholder, const QString& value) {
    const qsizetype at = text.indexOf(placeholder);
    if (at >= 0) text.replace(at, placeholder.size(), value);
    return text;
}

// Comma-terminated list of names: a name after the last comma is not read.
QStringList commaTerminated(const QString& value) {
    QStringList names = value.split(QLatin1Char(','));
    // split always yields at least one element, so removeLast is defined: "a,b,c" gives a and b,
    // "a,b," gives a and b, and an empty value gives an empty list.
    names.removeLast();
    for (QString& n : names) n = n.trimmed();
    return names;
}

}  // namespace

QString translated(const localisation::Translator* translator, const localisation::TextEntry& entry) {
    // Falls back to the entry's German text both without a translator and when the translator
    // returns an empty string.
    const std::string t = translator ? translator->text(entry) : std::string();
    return QString::fromStdString(t.empty() ? std::string(entry.german) : t);
}

double getListValue(const QStringList& list, const QString& key) { return ordering::listValue(list, key); }

void setListValue(QStringList& list, const QString& key, const QString& value) { orders::putEntry(list, key, value); }

void removeListValue(QStringList& list, const QString& key) { orders::removeEntry(list, key); }

// Tags 3 and 5 share decimals and step and differ only in the plus sign; any other tag, such as 2,
// gives nullopt, which leaves the text as typed.
std::optional<EntryFormat> entryFormat(int tag) {
    switch (tag) {
        case 1: return EntryFormat{0, 1, false};
        case 3: return EntryFormat{2, 0.25, false};
        case 4: return EntryFormat{1, 0.1, false};
        case 5: return EntryFormat{2, 0.25, true};
        default: return std::nullopt;
    }
}

QString normaliseEntry(int tag, const QString& text, char separator) {
    const auto f = entryFormat(tag);
    // An empty field stays empty instead of being turned into an error text.
    if (text.isEmpty() || !f) return text;
    return QString::fromStdString(
        engine::formatStepped(text.toStdString(), f->decimals, 1, f->step, f->plus, separator));
}

const FieldRange* fieldRange(const QString& controlName) {
    // Built once on first call; the returned pointer stays valid for the program's life.
    static const std::array<FieldRange, 7> ranges = {{
        {"SPHEdit", tid("_Label_SPH"), -25, 25},
        {"CYLEdit", tid("_Label_CYL"), -14, 0},
        {"AXISEdit", tid("_Label_AXIS"), 0, 180},
        {"HSAEdit", tid("_Label_HSA"), 1, 20},
        {"PRS", tid("_Label_PRS"), 0.7, 2.5},
        {"ADD", tid("_Label_ADD"), 0.75, 4},
        {"TRL", tid("_Label_TRL"), -2.5, 1.5},
    }};
    // Exact, case-sensitive match on the control name; an unknown name gives nullptr.
    for (const auto& r : ranges)
        if (controlName == QLatin1String(r.control)) return &r;
    return nullptr;
}

QString outOfRangeText(const localisation::Translator* translator, const QString& label, double min, double max,
                       char separator) {
    // The catalogue text must hold "%s" before two "%f": the label fills the first, then min, then
    // max, so for the CYL range the bounds appear as -14 and 0 with two decimals.
    QString text = translated(translator, tid("_ERR_OutOfRange"));
    text = replaceFirst(text, QStringLiteral("%s"), label);
    text = replaceFirst(text, QStringLiteral("%f"), number(min, 2, separator));
    return replaceFirst(text, QStringLiteral("%f"), number(max, 2, separator));
}

QString missingValueText(const localisation::Translator* translator, const QString& label) {
    return replaceFirst(translated(translator, tid("_ERR_NoValueSet")), QStringLiteral("%s"), label);
}

fitting::UserMessage composedMessage(const QString& text, fitting::MessageIcon icon) {
    // The first string is left empty, the composed text goes into the second, and the message
    // offers only an OK button.
    return {std::string(), text.toStdString(), icon, fitting::MessageButtons::ok};
}

QList<DataFieldLayout> dataFieldLayouts(const platform::IniFile& ini, const QString& language) {
    QList<DataFieldLayout> fieldLayouts;
    // With language "DEU" this reads section "DATAFIELDS-DEU"; each value is parsed into a field
    // description, in the order sectionValues yields them.
    for (const auto& [key, value] : ini.sectionValues("DATAFIELDS-" + language.toStdString()))
        fieldLayouts.push_back({QString::fromStdString(key), orders::parseDataField(QString::fromStdString(value))});
    return fieldLayouts;
}

namespace {

// An exact key match is preferred, so of "R0" and "r0" each finds its own layout; only then is
// case ignored.
const DataFieldLayout* findLayout(const QList<DataFieldLayout>& fieldLayouts, const QString& key) {
    for (const auto& s : fieldLayouts)
        if (s.key == key) return &s;
    for (const auto& s : fieldLayouts)
        if (s.key.compare(key, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

}  // namespace

QStringList shownDataFields(const platform::IniFile& ini, const QString& typeKey, const QList<DataFieldLayout>& fieldLayouts,
                            const QStringList& list) {
    // Blanks are removed from the type key before the CLTYPES lookup, and the value found is a
    // comma-terminated list of layout keys.
    QString key = typeKey;
    key.remove(QLatin1Char(' '));
    const QStringList keys = commaTerminated(QString::fromStdString(ini.readString("CLTYPES", key.toStdString())));
    QStringList shown;
    for (const QString& k : keys) {
        const DataFieldLayout* fieldLayout = findLayout(fieldLayouts, k);
        // Keys without a layout in the section are skipped silently.
        if (!fieldLayout) continue;
        // The source key is matched with its "=": "r0" must not take the
        // value of r0st or r0flHH.
        const QString prefix = compact(fieldLayout->field.listName) + QLatin1Char('=');
        std::optional<QString> last;
        for (const QString& line : list) {
            const QString l = compact(line);
            // The last matching line wins, so a later "r0 = ?" hides the field even after an
            // earlier value.
            if (l.startsWith(prefix)) last = l;
        }
        // Shown only when the list has a line for the source and its last one is not "?".
        if (last && *last != prefix + QLatin1Char('?')) shown << fieldLayout->key;
    }
    return shown;
}

QString dataFieldValue(const DataFieldLayout* fieldLayout, const QStringList& list, const QString& cltyp, const QString& clutyp,
                       char separator) {
    // A missing layout shows "-" rather than an empty text.
    if (!fieldLayout) return QStringLiteral("-");
    const QString source = compact(fieldLayout->field.listName);
    QString raw;
    // The sources TYP and UTYP take the type strings passed in instead of a list line.
    if (source == QLatin1String("TYP")) {
        raw = cltyp;
    } else if (source == QLatin1String("UTYP")) {
        raw = clutyp;
    } else {
        // With no matching line the value is "0"; otherwise the first matching line is taken.
        raw = QStringLiteral("0");
        const QString prefix = source + QLatin1Char('=');
        for (const QString& line : list) {
            const QString l = compact(line);
            if (l.startsWith(prefix)) {
                // The value after "=", already upper-cased and without blanks.
                raw = l.mid(prefix.size());
                break;
            }
        }
    }
    // Text fields are shown raw; the others go through formatOrderValue with the layout's key and
    // field description.
    if (fieldLayout->field.text) return raw;
    return orders::formatOrderValue(fieldLayout->key, raw, fieldLayout->field, false, separator);
}

}  // namespace orva::ui

/*
 * Keeps fitting records in memory, one QVariant slot per entry of a fixed field table, and mirrors
 * them in an XML data packet file. SetDataBaseName points the store at a file and loads it, or
 * writes an empty one; other calls load lazily through ensureLoaded. Search picks the current
 * record by a key built from six list entries, and Edit, GetDataSet, GetDataField, GetStatus and
 * DeleteSet act on that record. Append and Edit turn a name=value list into acl_ or ecl_ fields.
 * Every change is saved at once and undone in memory when saving fails.
 */
#include "orders/record_store.h"

#include <cmath>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "engine/numbers.h"
#include "orders/float_text.h"
#include "orders/xml_text_check.h"
#include "platform/text_file.h"

namespace orva::orders {

namespace {

// These lens floats come first for each prefix, then bev, then kFloatNamesAfterBev. This fixes the
// field order in the file, which load compares exactly.
const char* const kFloatNames[] = {"eps",  "eps1", "eps2", "eps3", "eps4", "phi1", "phi2", "phi3", "phi4", "r0",
                                   "r0st", "r0fl", "r1fl", "r2fl", "r3fl", "r1st", "r2st", "r3st", "a",    "ag",
                                   "avt",  "dptfl", "dptst", "add", "prs",  "sph",  "cyl",  "dg",   "d0",   "d1",
                                   "d2",   "d3"};
const char* const kFloatNamesAfterBev[] = {"rb",  "bb",  "ovdi", "r11", "r12", "r13", "r21",
                                           "r22", "r23", "r31",  "r32", "r33", "lob"};

// Written into each FIELD's fieldtype attribute; load reads only attrname back.
QString typeName(TOrvaDM1::FieldType t) {
    switch (t) {
        case TOrvaDM1::FieldType::String: return QStringLiteral("string");
        case TOrvaDM1::FieldType::SmallInt: return QStringLiteral("i2");
        case TOrvaDM1::FieldType::Float: return QStringLiteral("r8");
        case TOrvaDM1::FieldType::Boolean: return QStringLiteral("boolean");
    }
    return {};
}

QString withoutBlanks(QString s) {
    s.remove(QLatin1Char(' '));
    return s;
}

// The value of the first entry whose blank-free name equals `name` (any case).
QString entryValue(const QStringList& list, const QString& name) {
    for (const QString& line : list) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        if (withoutBlanks(line.left(eq)).compare(name, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
    }
    return {};
}

// Takes true or false in any case, or else a number with non-zero meaning true. "-1" gives true
// and "0" false; text that numberFromText rejects sets *ok false.
bool readBool(const QString& text, bool* ok) {
    const QString t = text.trimmed();
    *ok = true;
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    const auto n = engine::numberFromText(t.toStdString());
    if (n.error) {
        *ok = false;
        return false;
    }
    return n.value != 0;
}

}  // namespace

// Each entry is followed by '|', then blanks go and the text is upper-cased; a missing entry gives
// an empty part. kunde "k 1" and kommission "a" alone give "K1|A|||||". Parts 2 to 4 are what
// GetDataSet splits back out.
QString recordKey(const QStringList& list) {
    QString key;
    for (const char* name : {"kunde", "kommission", "gebdat", "anpdat", "anpzeit", "auge"})
        key += entryValue(list, QLatin1String(name)) + QLatin1Char('|');
    return withoutBlanks(key).toUpper();
}

// Built once on first use. Slot 0 is key and slot 1 is status, which store, Search and GetStatus
// address by number. String widths only go into the file's metadata; no value is cut to them.
const std::vector<TOrvaDM1::FieldDef>& TOrvaDM1::fields() {
    static const std::vector<FieldDef> defs = [] {
        std::vector<FieldDef> d;
        auto str = [&](const char* n, int w) { d.push_back({QLatin1String(n), FieldType::String, w}); };
        auto flt = [&](const QString& n) { d.push_back({n, FieldType::Float, 0}); };
        auto lensFloats = [&](const QString& prefix) {
            for (const char* n : kFloatNames) flt(prefix + QLatin1String(n));
            d.push_back({prefix + QStringLiteral("bev"), FieldType::Boolean, 0});
            for (const char* n : kFloatNamesAfterBev) flt(prefix + QLatin1String(n));
        };
        str("key", 300);
        d.push_back({QStringLiteral("status"), FieldType::SmallInt, 0});
        str("kunde", 30);
        str("kommission", 30);
        str("anpasser", 20);
        str("acl_typ", 30);
        str("acl_utyp", 30);
        d.push_back({QStringLiteral("acl_zf"), FieldType::SmallInt, 0});
        // For "acl_" this gives acl_eps … acl_d3, acl_bev, acl_rb … acl_lob; the same run follows
        // for "ecl_".
        lensFloats(QStringLiteral("acl_"));
        str("ecl_typ", 30);
        str("ecl_utyp", 30);
        str("ecl_mat", 30);
        str("ecl_rga", 20);
        str("ecl_ausf", 20);
        lensFloats(QStringLiteral("ecl_"));
        for (const char* n : {"br_sph", "br_cyl", "br_achse", "br_hsa", "ur_sph", "ur_cyl", "ur_achse", "ur_hsa"}) flt(QLatin1String(n));
        str("acl_rga", 20);
        str("acl_mat", 20);
        flt(QStringLiteral("acl_nml"));
        flt(QStringLiteral("ecl_n"));
        str("auge", 20);
        return d;
    }();
    return defs;
}

// A linear, case-insensitive lookup that returns -1 for an unknown name.
int TOrvaDM1::fieldIndex(const QString& name) {
    const auto& f = fields();
    for (std::size_t i = 0; i < f.size(); ++i)
        if (f[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

// All state is reset first, so a failed call leaves the store closed and empty. A missing file is
// written empty at once. status_ of -1 blocks Append and Edit until the next call here.
int TOrvaDM1::SetDataBaseName(const QString& path) {
    status_ = 0;
    lastError_.clear();
    path_ = path;
    open_ = false;
    records_.clear();
    current_ = -1;
    if (!QFileInfo::exists(path)) {
        open_ = true;
        if (!save()) {
            status_ = -1;
            open_ = false;
        }
        return status_;
    }
    if (!load()) status_ = -1;
    return status_;
}

// A file that is not yet open is loaded if it exists. A missing file counts as an empty store, and
// nothing is written until a change; an unset path fails.
bool TOrvaDM1::ensureLoaded() {
    if (open_) return true;
    if (path_.isEmpty()) {
        lastError_ = QStringLiteral("Keine Anpassdatei gesetzt");
        return false;
    }
    if (!QFileInfo::exists(path_)) {
        records_.clear();
        open_ = true;
        return true;
    }
    return load();
}

// Rows are parsed into a local list and taken over only when no problem is found, so a failed load
// keeps no half-read records.
bool TOrvaDM1::load() {
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) {
        lastError_ = QStringLiteral("Die Anpassdatei kann nicht gelesen werden: ") + path_;
        return false;
    }
    QXmlStreamReader xml(&f);
    std::vector<Record> rows;
    QStringList fieldNames;
    QString problem;
    bool sawPacket = false, sawFields = false;
    while (!xml.atEnd() && problem.isEmpty()) {
        // Only start elements are examined, and any name not handled below is a problem.
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto name = xml.name();
        if (name == QLatin1String("DATAPACKET")) {
            sawPacket = true;
        } else if (name == QLatin1String("METADATA") || name == QLatin1String("FIELDS") || name == QLatin1String("ROWDATA")) {
            if (name == QLatin1String("FIELDS")) sawFields = true;
        } else if (name == QLatin1String("FIELD")) {
            fieldNames << xml.attributes().value(QLatin1String("attrname")).toString();
            xml.skipCurrentElement();
        } else if (name == QLatin1String("PARAMS")) {
            xml.skipCurrentElement();
        } else if (name == QLatin1String("ROW")) {
            // Each record has one slot per field. Attributes may name fields in any case and
            // order, and fields without an attribute stay null.
            Record r(fields().size());
            for (const QXmlStreamAttribute& a : xml.attributes()) {
                const int i = fieldIndex(a.name().toString());
                if (i < 0) {
                    problem = QStringLiteral("unbekanntes Feld ") + a.name().toString();
                    break;
                }
                const QString v = a.value().toString();
                bool ok = true;
                switch (fields()[i].type) {
                    case FieldType::String: r[i] = v; break;
                    case FieldType::SmallInt: r[i] = v.toInt(&ok); break;
                    case FieldType::Float: r[i] = v.toDouble(&ok); break;
                    // Only the exact texts TRUE and FALSE are accepted.
                    case FieldType::Boolean: r[i] = (v == QLatin1String("TRUE")); ok = v == QLatin1String("TRUE") || v == QLatin1String("FALSE"); break;
                }
                if (!ok) problem = QStringLiteral("ungültiger Wert im Feld ") + fields()[i].name;
            }
            rows.push_back(std::move(r));
            xml.skipCurrentElement();
        } else {
            problem = QStringLiteral("unbekanntes Element ") + name.toString();
        }
    }
    if (problem.isEmpty() && xml.hasError()) problem = xml.errorString();
    // A well-formed file without both DATAPACKET and FIELDS is not taken as a store.
    if (problem.isEmpty() && (!sawPacket || !sawFields)) problem = QStringLiteral("keine Anpassdatei");
    if (problem.isEmpty()) {
        QStringList expected;
        for (const FieldDef& d : fields()) expected << d.name;
        // QStringList equality is case-sensitive and ordered, so the FIELD names must match the
        // table exactly.
        if (fieldNames != expected) problem = QStringLiteral("andere Felddefinitionen");
    }
    f.close();
    // The file is renamed aside, to path.corrupt or, when that exists, to a timestamped name.
    // After a successful rename the next ensureLoaded finds no file and starts empty.
    if (!problem.isEmpty()) {
        // Keep the file for inspection and never write over it.
        QString aside = path_ + QStringLiteral(".corrupt");
        if (QFileInfo::exists(aside))
            aside = path_ + QStringLiteral(".corrupt-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
        const bool moved = QFile::rename(path_, aside);
        lastError_ = QStringLiteral("Die Anpassdatei %1 ist beschädigt (%2)").arg(path_, problem) +
                     (moved ? QStringLiteral("; sie wurde als %1 beiseitegelegt.").arg(aside) : QStringLiteral("."));
        open_ = false;
        records_.clear();
        return false;
    }
    records_ = std::move(rows);
    open_ = true;
    // The first record becomes current, or none for an empty file.
    current_ = records_.empty() ? -1 : 0;
    return true;
}

bool TOrvaDM1::save() {
    // QXmlStreamWriter drops characters XML cannot hold and writes a lone
    // surrogate as broken XML; either would change a key without a word (the
    // next search misses the record) or get the whole store set aside at the
    // next start. Such a value is refused and the file stays as it was.
    for (const Record& r : records_) {
        for (std::size_t i = 0; i < r.size(); ++i) {
            if (r[i].isNull()) continue;
            const QString& name = fields()[i].name;
            if (fields()[i].type == FieldType::String) {
                const QString problem = nonXmlTextMessage(fieldWhat(name), r[i].toString());
                if (!problem.isEmpty()) {
                    lastError_ = QStringLiteral("Die Anpassdatei wird nicht gespeichert: ") + problem;
                    return false;
                }
            } else if (fields()[i].type == FieldType::Float && !std::isfinite(r[i].toDouble())) {
                lastError_ = QStringLiteral("Die Anpassdatei wird nicht gespeichert: das Feld ") + name +
                             QStringLiteral(" hat keinen Zahlenwert");
                return false;
            }
        }
    }
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    for (const FieldDef& d : fields()) {
        xml.writeStartElement(QStringLiteral("FIELD"));
        xml.writeAttribute(QStringLiteral("attrname"), d.name);
        xml.writeAttribute(QStringLiteral("fieldtype"), typeName(d.type));
        if (d.type == FieldType::String) xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(d.width));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("PARAMS"));
    xml.writeAttribute(QStringLiteral("PRIMARY_KEY"), QStringLiteral("1"));
    xml.writeEndElement();
    xml.writeEndElement();  // METADATA
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    for (const Record& r : records_) {
        xml.writeStartElement(QStringLiteral("ROW"));
        for (std::size_t i = 0; i < r.size(); ++i) {
            if (r[i].isNull()) continue;
            QString v;
            switch (fields()[i].type) {
                case FieldType::String: v = r[i].toString(); break;
                case FieldType::SmallInt: v = QString::number(r[i].toInt()); break;
                // 17 significant digits so the double reads back unchanged.
                case FieldType::Float: v = QString::number(r[i].toDouble(), 'g', 17); break;
                case FieldType::Boolean: v = r[i].toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); break;
            }
            xml.writeAttribute(fields()[i].name, v);
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    if (xml.hasError()) {
        lastError_ = QStringLiteral("Die Anpassdatei kann nicht geschrieben werden (XML-Fehler); die alte bleibt.");
        return false;
    }
    std::string error;
    // Only bytes that were fully built and checked are handed to the file write.
    if (!platform::writeFileAtomic(path_.toStdString(), std::string_view(bytes.constData(), bytes.size()), &error)) {
        lastError_ = QStringLiteral("Die Anpassdatei kann nicht gespeichert werden: ") + QString::fromStdString(error);
        return false;
    }
    return true;
}

// Saves before closing without looking at the result; the records are dropped either way.
void TOrvaDM1::Close() {
    if (!open_) return;
    save();
    open_ = false;
    records_.clear();
    current_ = -1;
}

int TOrvaDM1::RecCount() {
    if (!ensureLoaded()) return -1;
    return static_cast<int>(records_.size());
}

// Shared by Append and Edit. Edit starts from a copy of the current record, so fields the list
// does not mention keep their values; Append starts from all nulls. Returns 0 or -1.
int TOrvaDM1::store(const QStringList& list, int recordStatus, bool append) {
    if (status_ != 0 || !ensureLoaded()) return -1;
    if (!append && (records_.empty() || current_ < 0)) return -1;
    // nml joins the float names only for status 10.
    const QString prefix = recordStatus == 10 ? QStringLiteral("acl_") : QStringLiteral("ecl_");
    // Names are matched as /name/, so one name cannot hit part of another: "r1" is not found
    // inside "/r1fl/".
    QString floatList = QStringLiteral("/eps/eps1/eps2/eps3/eps4/phi1/phi2/phi3/phi4/r0/r0st/r0fl/r1fl/r2fl/r3fl/r1st/r2st/r3st/"
                                       "a/ag/avt/dptfl/dptst/add/prs/sph/cyl/dg/d0/d1/d2/d3/rb/bb/ovdi/r11/r12/r13/r21/r22/r23/"
                                       "r31/r32/r33/lob/");
    if (recordStatus == 10) floatList += QStringLiteral("nml/");

    Record r = append ? Record(fields().size()) : records_[static_cast<std::size_t>(current_)];
    auto put = [&](const QString& field, const QVariant& v) -> bool {
        const int i = fieldIndex(field);
        if (i < 0) {
            lastError_ = QStringLiteral("Die Anpassdatei hat kein Feld ") + field;
            return false;
        }
        r[static_cast<std::size_t>(i)] = v;
        return true;
    };
    for (const QString& line : list) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        // Names are compared blank-free and lower-cased, so " Kunde" matches kunde.
        const QString name = withoutBlanks(line.left(eq)).toLower();
        const QString value = line.mid(eq + 1);
        bool ok = true;
        if (name == QLatin1String("kunde") || name == QLatin1String("kommission") || name == QLatin1String("anpasser") ||
            name == QLatin1String("auge")) {
            ok = put(name, value);
        } else if (name == QLatin1String("typ") || name == QLatin1String("utyp") || name == QLatin1String("mat") ||
                   name == QLatin1String("rga")) {
            ok = put(prefix + name, value);
        } else if (name == QLatin1String("ausf")) {
            // ausf is only written by Edit; a new record never gets it.
            if (!append) ok = put(prefix + name, value);
        } else if (name == QLatin1String("zf")) {
            // zf is stored only for acl_ and ignored otherwise. A non-integer value aborts the
            // call before any record changes.
            if (prefix == QLatin1String("acl_")) {
                bool isInt = false;
                const int z = value.trimmed().toInt(&isInt);
                if (!isInt) {
                    lastError_ = QStringLiteral("zf ist keine ganze Zahl: ") + value;
                    return -1;
                }
                ok = put(QStringLiteral("acl_zf"), z);
            }
        } else if (name == QLatin1String("bev")) {
            bool isBool = true;
            // A "?" bev counts as false.
            const bool b = value == QLatin1String("?") ? false : readBool(value, &isBool);
            if (!isBool) {
                lastError_ = QStringLiteral("bev ist kein Wahrheitswert: ") + value;
                return -1;
            }
            ok = put(prefix + name, b);
        } else if (name == QLatin1String("br_sph") || name == QLatin1String("br_cyl") || name == QLatin1String("br_hsa") ||
                   name == QLatin1String("br_achse")) {
            // The br_ entries only go into a new record; Edit leaves them as they were.
            if (append) ok = put(name, engine::numberFromText(value.toStdString()).value);
        } else if (floatList.contains(QLatin1Char('/') + name + QLatin1Char('/'))) {
            // A "?" leaves the field as it was, which is null on Append.
            if (value != QLatin1String("?")) ok = put(prefix + name, engine::numberFromText(value.toStdString()).value);
        }
        if (!ok) return -1;
    }
    // The key comes from the list. Another record with the same key, in any case, refuses the
    // call; Edit skips the current record so it may keep its own key.
    const QString key = recordKey(list);
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (!append && static_cast<int>(i) == current_) continue;
        if (records_[i][0].toString().compare(key, Qt::CaseInsensitive) == 0) {
            lastError_ = QStringLiteral("Schlüssel bereits vorhanden: ") + key;
            return -1;
        }
    }
    r[0] = key;
    r[1] = recordStatus;

    // Copies of the records and the cursor let a failed save restore the earlier state exactly.
    const std::vector<Record> before = records_;
    const int currentBefore = current_;
    if (append) {
        records_.push_back(std::move(r));
        // The appended record becomes current.
        current_ = static_cast<int>(records_.size()) - 1;
    } else {
        records_[static_cast<std::size_t>(current_)] = std::move(r);
    }
    if (!save()) {
        records_ = before;  // what is in memory stays what is on disk
        current_ = currentBefore;
        return -1;
    }
    return 0;
}

int TOrvaDM1::Append(const QStringList& list, int recordStatus) { return store(list, recordStatus, true); }
int TOrvaDM1::Edit(const QStringList& list, int recordStatus) { return store(list, recordStatus, false); }

int TOrvaDM1::DeleteSet() {
    if (!open_ || current_ < 0 || current_ >= static_cast<int>(records_.size())) return -1;
    const std::vector<Record> before = records_;
    records_.erase(records_.begin() + current_);
    if (!save()) {
        records_ = before;
        return -1;
    }
    // After the last record is deleted, the cursor moves to the new last one, or to -1 when none
    // is left.
    if (current_ >= static_cast<int>(records_.size())) current_ = static_cast<int>(records_.size()) - 1;
    return 0;
}

// Loads if needed. A match makes that record current and returns the key; otherwise an empty text
// comes back and the cursor stays where it was.
QString TOrvaDM1::Search(const QStringList& list) {
    if (!ensureLoaded()) return {};
    const QString key = recordKey(list);
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (records_[i][0].toString().compare(key, Qt::CaseInsensitive) == 0) {
            current_ = static_cast<int>(i);
            return key;
        }
    }
    return {};
}

QString TOrvaDM1::fieldText(const Record& r, std::size_t i) const {
    const QVariant& v = r[i];
    if (v.isNull()) return {};
    switch (fields()[i].type) {
        case FieldType::String: return v.toString();
        case FieldType::SmallInt: return QString::number(v.toInt());
        case FieldType::Float: return defaultFloatText(v.toDouble());
        // Booleans come out as -1 and 0, which readBool in store reads back as true and false.
        case FieldType::Boolean: return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    }
    return {};
}

int TOrvaDM1::GetDataSet(QStringList& list) {
    if (!open_ || current_ < 0 || current_ >= static_cast<int>(records_.size())) return -1;
    const Record& r = records_[static_cast<std::size_t>(current_)];
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (r[i].isNull()) continue;
        QString name = fields()[i].name;
        // The prefix is dropped, so a record holding both lenses gives the same name twice, in
        // field-table order.
        if (name.startsWith(QLatin1String("acl_")) || name.startsWith(QLatin1String("ecl_"))) name = name.mid(4);
        list << name + QLatin1Char('=') + fieldText(r, i);
    }
    // The key's date and time parts go back as entries so that a key rebuilt
    // from the list equals the stored one.
    const QStringList parts = r[0].toString().split(QLatin1Char('|'));
    const char* names[] = {"GebDat=", "anpDat=", "anpZeit="};
    for (int k = 0; k < 3; ++k) {
        const QString part = parts.value(2 + k);
        list.insert(std::min<qsizetype>(2 + k, list.size()), QLatin1String(names[k]) + part);
    }
    return 0;
}

QString TOrvaDM1::GetDataField(const QString& fieldName) {
    const int i = fieldIndex(fieldName);
    // An unknown name, no current record and a null field all give an empty text.
    if (i < 0 || !open_ || current_ < 0 || current_ >= static_cast<int>(records_.size())) return {};
    return fieldText(records_[static_cast<std::size_t>(current_)], static_cast<std::size_t>(i));
}

int TOrvaDM1::GetStatus() {
    // -1 without a current record; otherwise the status slot as Append or Edit set it.
    if (!open_ || current_ < 0 || current_ >= static_cast<int>(records_.size())) return -1;
    return records_[static_cast<std::size_t>(current_)][1].toInt();
}

}  // namespace orva::orders

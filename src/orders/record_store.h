#pragma once
// The fitting record store: per patient, eye and fitting date the last
// fitting lens (status 10) or final lens (status 20) that went on the order
// list, so that a later fitting of the same patient is recognised. Kept in
// memory and saved as an XML data packet (field definitions, then the rows)
// through a temporary file and a rename after every change.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace orva::orders {

// The record key of an order parameter list: the values of kunde, kommission,
// gebdat, anpdat, anpzeit and auge (names without blanks, any case), each
// followed by "|", then blanks removed and upper-cased.
QString recordKey(const QStringList& parameterList);

class TOrvaDM1 {
public:
    enum class FieldType { String, SmallInt, Float, Boolean };
    struct FieldDef {
        QString name;
        FieldType type;
        int width;  // characters, for strings
    };
    // The fields of the store in their stored order.
    static const std::vector<FieldDef>& fields();

    // 0 usable; -1 after a failed SetDataBaseName (nothing is stored then).
    int status() const { return status_; }
    QString lastError() const { return lastError_; }

    // Points the store at a file; creates and saves an empty store when the
    // file does not exist. A file that is no store of ours is renamed aside
    // (".corrupt") and never overwritten; the store is then unusable (-1).
    int SetDataBaseName(const QString& path);
    void Close();
    int RecCount();
    int Append(const QStringList& parameterList, int recordStatus);
    int Edit(const QStringList& parameterList, int recordStatus);
    int DeleteSet();
    // The key when a record for the list exists (it becomes current), else empty.
    QString Search(const QStringList& parameterList);
    int GetDataSet(QStringList& list);
    QString GetDataField(const QString& fieldName);
    int GetStatus();

private:
    using Record = std::vector<QVariant>;
    bool ensureLoaded();
    bool load();
    bool save();
    int store(const QStringList& parameterList, int recordStatus, bool append);
    QString fieldText(const Record& r, std::size_t i) const;
    static int fieldIndex(const QString& name);

    QString path_;
    int status_ = -1;
    bool open_ = false;
    std::vector<Record> records_;
    int current_ = -1;
    QString lastError_;
};

}  // namespace orva::orders

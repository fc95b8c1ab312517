/*
 * Writes the XML order file from the order, client, address and item records of TXMLOrder.
 * buildDocument serialises the records in the attribute order the maker's reader expects and
 * encodes the result as Windows-1252. When given a Problem slot, it also records the first value
 * the maker must not receive. CreateXMLFile first checks that the folder and the required records
 * exist, then builds the document with checks. It writes the file only when no problem was found,
 * and reports failures through setError and a return code.
 */
#include "transmission/xml_order.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include "orders/xml_text_check.h"

namespace orva::transmission {

namespace {

// A value the maker must never get: a character XML or the maker's code
// page cannot hold, or a number that is none (the text of a NAN or INF).
using Problem = std::optional<localisation::MessageText>;

Problem valueProblem(const QString& name, const QString& value) {
    const localisation::MessageText what = orders::valueWhat(name);
    if (Problem problem = orders::orderFileTextProblem(what, value)) return problem;
    // The test ignores case and surrounding blanks, so " nan " and "-Inf" are refused while "NaN1"
    // is not.
    const QString v = value.trimmed().toUpper();
    if (v == QLatin1String("NAN") || v == QLatin1String("INF") || v == QLatin1String("-INF"))
        return localisation::catalogueText(localisation::tid("_t_err_NotANumber"),
                                           {what, localisation::value(value.toStdString())});
    return std::nullopt;
}

// Only the first problem is kept, and a null slot turns checking off, which is how documentText
// builds without checks.
void checkValue(Problem* problem, const QString& name, const QString& value) {
    if (problem && !*problem) *problem = valueProblem(name, value);
}

localisation::MessageText scriptFailure() { return localisation::value("Exception while creating XML-Scipt !..."); }

// Attributes in the order the maker's reader expects them.
void writeAttributes(QXmlStreamWriter& w, std::initializer_list<std::pair<const char*, QString>> attributes,
                     Problem* problem) {
    for (const auto& [name, value] : attributes) {
        checkValue(problem, QLatin1String(name), value);
        w.writeAttribute(QLatin1String(name), value);
    }
}

}  // namespace

// Checks an item's texts the same way buildDocument does, without writing anything, and returns
// the first problem found. Entries with an empty TemplateID are skipped, just as they are left out
// of the file.
Problem orderItemTextProblem(const TOrderItemTag& item) {
    Problem problem;
    checkValue(&problem, QStringLiteral("articleName"), item.articleName);
    checkValue(&problem, QStringLiteral("referenceName"), item.referenceName);
    checkValue(&problem, QStringLiteral("deliveryDate"), item.deliveryDate);
    for (const TConfigurationTag& entry : item.ID) {
        if (entry.TemplateID.isEmpty()) continue;
        checkValue(&problem, entry.TemplateID, entry.selectedValue);
        checkValue(&problem, QStringLiteral("templateID"), entry.TemplateID);
    }
    return problem;
}

void TXMLOrder::ResetAll() {
    format_ = 1;
    FError.clear();  // clearing is not an error: OnError stays silent
    Orders.clear();
}

// The item is appended as a copy and the result is always 0.
int TXMLOrder::AddToOrder(const TOrderItemTag& item) {
    Orders.push_back(item);
    return 0;
}

void TXMLOrder::ResetRecord(TOrderItemTag& item) { item = TOrderItemTag{}; }

void TXMLOrder::setError(const QString& text) { setError(localisation::value(text.toStdString())); }

// Both the message and its German text are stored. OnError hears only non-empty texts.
void TXMLOrder::setError(const localisation::MessageText& text) {
    FErrorText = text;
    FError = QString::fromStdString(text.german);
    if (!FError.isEmpty() && OnError) OnError(FError);
}

QByteArray TXMLOrder::documentText() const { return buildDocument(nullptr); }

// Values are checked in document order: order attributes, client, address, then for each item its
// attributes and features. The problem reported is therefore the first bad value in the file.
QByteArray TXMLOrder::buildDocument(Problem* problem) const {
    QString body;
    QXmlStreamWriter w(&body);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartElement(QStringLiteral("ORDER"));
    writeAttributes(w, {
        {"catalogID", FOrder.catalogID},
        {"catalogName", FOrder.catalogName},
        {"clientOrderID", FOrder.clientOrderID},
        {"supplierID", FOrder.supplierID},
        {"supplierName", FOrder.supplierName},
        {"generationDate", FOrder.generationDate},
        {"generationInfo", FOrder.generationInfo},
    }, problem);

    w.writeStartElement(QStringLiteral("CLIENT"));
    writeAttributes(w, {
        {"clientID", FClient.ClientID},
        {"clientName", FClient.ClientName},
        {"responseMail", FClient.responseMail},
    }, problem);
    w.writeStartElement(QStringLiteral("ADDRESSES"));
    w.writeStartElement(QStringLiteral("ADDRESS"));
    writeAttributes(w, {
        {"id", FAddress.addressID},
        {"addressType", FAddress.addressType},
        {"clientType", FAddress.clientType},
        {"name", FAddress.name},
        {"name2", FAddress.name2},
        {"street", FAddress.street},
        {"zip", FAddress.zip},
        {"city", FAddress.city},
        {"isoCountryCode", FAddress.isocountrycode},
        {"phone", FAddress.phone},
        {"fax", FAddress.fax},
        {"email", FAddress.email},
    }, problem);
    w.writeEndElement();  // ADDRESS
    w.writeEndElement();  // ADDRESSES
    w.writeEndElement();  // CLIENT

    w.writeStartElement(QStringLiteral("ORDERITEMS"));
    for (const TOrderItemTag& item : Orders) {
        w.writeStartElement(QStringLiteral("ORDERITEM"));
        writeAttributes(w, {
            {"active", QStringLiteral("1")},
            {"articleID", item.articleID},
            {"articleName", item.articleName},
            {"adressID", item.adressID},
            {"clientOrderItemID", item.clientOrderItemID},
            {"referenceID", item.referenceID},
            {"referenceName", item.referenceName},
            {"deliveryDate", item.deliveryDate},
        }, problem);
        w.writeStartElement(QStringLiteral("CONFIGURATION"));
        // Each item is written with quantity 1 and marked active.
        w.writeAttribute(QStringLiteral("quantity"), QStringLiteral("1"));
        for (const TConfigurationTag& entry : item.ID) {
            if (entry.TemplateID.isEmpty()) continue;
            w.writeStartElement(QStringLiteral("Feature"));
            checkValue(problem, entry.TemplateID, entry.selectedValue);
            checkValue(problem, QStringLiteral("templateID"), entry.TemplateID);
            w.writeAttribute(QStringLiteral("templateID"), entry.TemplateID);
            w.writeAttribute(QStringLiteral("selectedValue"), entry.selectedValue);
            w.writeEndElement();
        }
        w.writeEndElement();  // CONFIGURATION
        w.writeEndElement();  // ORDERITEM
    }
    w.writeEndElement();  // ORDERITEMS
    w.writeEndElement();  // ORDER
    // A writer error is reported only when no value problem came first.
    if (problem && !*problem && w.hasError()) *problem = scriptFailure();
    // The maker's service reads the file in Windows-1252 and takes the
    // declaration's word for it; a value outside the code page was refused
    // above, so nothing is replaced here.
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<!-- Bestelldatei  -->\n") +
                         body.trimmed() + QLatin1Char('\n');
    // Text that Windows-1252 cannot encode gives an empty document instead of replaced characters.
    auto bytes = orders::toWindows1252(text);
    if (!bytes) {
        if (problem && !*problem) *problem = scriptFailure();
        return {};
    }
    return *bytes;
}

// Returns 0 on success or one of the kXml codes. The checks run in a fixed order and the first
// failure wins, so an order without a catalogID reports kXmlNoOrder even if the client is also
// missing.
int TXMLOrder::CreateXMLFile(const QString& fileName) {
    // Clears any earlier error; an empty text does not call OnError.
    setError(QString());
    const QString folder = QFileInfo(fileName).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        setError(QStringLiteral("Directory [%1] does not exist !...").arg(folder));
        return kXmlNoFolder;
    }
    if (FOrder.catalogID.isEmpty()) {
        setError(QStringLiteral("Variable \"Order\" not inizializized !..."));
        return kXmlNoOrder;
    }
    if (FClient.ClientID.isEmpty()) {
        setError(QStringLiteral("Variable \"Client\" not initializized !..."));
        return kXmlNoClient;
    }
    if (FAddress.addressID.isEmpty()) {
        setError(QStringLiteral("Variable \"Address\" not initializized !..."));
        return kXmlNoAddress;
    }
    // An item without a single value would reach the maker as an empty
    // position; such a file is not written at all.
    for (std::size_t i = 0; i < Orders.size(); ++i) {
        const auto& entries = Orders[i].ID;
        const bool anyFeature =
            std::any_of(entries.begin(), entries.end(), [](const TConfigurationTag& e) { return !e.TemplateID.isEmpty(); });
        if (!anyFeature) {
            // The position in the message counts from 0, so the first item is reported as [0].
            setError(QStringLiteral("Exception while creating XML-position [%1] !...").arg(i));
            return kXmlItemWithoutFeature;
        }
    }
    Problem problem;
    const QByteArray document = buildDocument(&problem);
    if (problem) {
        setError(*problem);
        return kXmlBadValue;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed write
    // leaves an existing file at that name as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(document) < 0 || !file.commit()) {
        setError(QStringLiteral("Exception while creating XML-Scipt !..."));
        return kXmlWriteFailed;
    }
    return 0;
}

}  // namespace orva::transmission

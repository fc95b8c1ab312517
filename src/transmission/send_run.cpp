#include "transmission/send_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "orders/master_data.h"
#include "orders/order_list.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "transmission/messages.h"

namespace orva::transmission {

using orders::TableRow;

QString orderFileName(const platform::IniFile& ini, const std::filesystem::path& programDir, const QDateTime& runTime) {
    const std::filesystem::path folder = platform::joinConfigured(programDir, ini.readString("PATH", "EXPORT"));
    const QString name = QStringLiteral("B") + runTime.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss")) + QStringLiteral(".XML");
    return QString::fromStdString((folder / name.toStdString()).string());
}

QString reserveOrderFile(const QString& wanted) {
    const QFileInfo info(wanted);
    if (!info.dir().exists()) return wanted;  // the writer names the missing folder
    const QString stem = info.dir().filePath(info.completeBaseName());
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 1; n < 1000; ++n) {
        const QString candidate = n == 1 ? wanted : QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix);
        // Created exclusively: of two runs in the same second only one gets a name.
        QFile f(candidate);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return candidate;
    }
    return wanted;
}

QString productText(const TableRow& row) {
    const QString type = row.text(QStringLiteral("CLTYPE"));
    const QString geometry = row.text(QStringLiteral("CLGEOM"));
    return geometry.isEmpty() ? type : type + QLatin1Char('-') + geometry;
}

TOrderItemTag orderItemFromRow(const TableRow& row, const QString& product) {
    TOrderItemTag item;
    item.active = true;
    item.articleName = product;
    item.adressID = QStringLiteral("1");
    item.referenceID = QStringLiteral("1");
    item.referenceName = row.text(QStringLiteral("referenceName"));
    item.deliveryDate = row.text(QStringLiteral("deliveryDate"));
    const int taken = std::min<int>(static_cast<int>(row.columns.size()), orders::kOrderConfigurationSlots);
    const QStringList& hidden = orders::hiddenOrderColumns();
    for (int i = 0; i < taken; ++i) {
        item.clientOrderItemID = QString::number(i);
        const QString& column = row.columns[i];
        // Our schema spells some hidden columns differently from the list
        // (ReferenceName, DELIVERYDATE); they must stay out all the same.
        if (hidden.contains(column, Qt::CaseInsensitive)) continue;
        const QVariant& v = row.values[i];
        const QString value = v.isNull() ? QString() : v.toString();
        if (value.isEmpty()) continue;
        QString templateId = column;
        const qsizetype underscore = templateId.indexOf(QLatin1Char('_'));
        if (underscore >= 0) templateId.remove(underscore, 1);
        item.ID[static_cast<std::size_t>(i)] = {templateId, value, {}};
    }
    return item;
}

SendResult sendMarkedOrders(TXMLOrder& xml, const SendRunContext& c) {
    SendResult result;
    result.fileName = c.fileName;
    xml.ResetAll();

    orders::MasterData master;
    orders::Status s;
    if (orders::loadMasterData(c.db, master, &s) < 0) {
        showError(c.prompter, s.textId, s.message);
        result.outcome = SendOutcome::FileFailed;
        return result;
    }
    xml.SetClient({master.clientid, master.clientName, master.responsemail});
    TAdressTag address;
    address.addressID = QStringLiteral("1");
    address.street = master.street;
    address.zip = master.zip;
    address.city = master.city;
    address.isocountrycode = master.isoCountryCode;
    address.phone = master.phone;
    address.fax = master.fax;
    xml.SetAddress(address);
    TOrderTag header;
    header.catalogID = c.versionText;
    xml.SetOrder(header);

    auto rows = c.db.select(
        QStringLiteral("SELECT * FROM OrderItems WHERE Aktiv = TRUE AND orderItemStatus = FALSE ORDER BY ID"), {}, &s);
    if (!rows) {
        showError(c.prompter, s.textId, s.message);
        result.outcome = SendOutcome::FileFailed;
        return result;
    }
    if (rows->isEmpty()) {
        inform(c.prompter, QStringLiteral("_t_inf_NoLens"), QStringLiteral("Sie haben keine Bestellung ausgewählt!"));
        return result;
    }

    orders::OrderList list(c.db);
    const int count = static_cast<int>(rows->size());
    for (int index = 0; index < count; ++index) {
        TableRow& row = (*rows)[index];
        QString product = productText(row);
        if (c.progress && !c.progress(index, count, product)) {
            result.outcome = SendOutcome::Cancelled;
            return result;
        }
        result.ids << row.id();
        if (product.contains(QLatin1String("TARLO"))) {
            const QString caption = QStringLiteral("Kom: ") + row.text(QStringLiteral("referenceName")) + QStringLiteral(" / Auge: ") +
                                    row.text(QStringLiteral("EyeSide"));
            const auto changed = askTarloLot(list, row, product, caption, c.lots, c.prompter);
            if (!changed) {
                result.outcome = SendOutcome::Cancelled;
                return result;
            }
            product = *changed;
        }
        TOrderItemTag item = orderItemFromRow(row, product);
        xml.AddToOrder(item);
        TXMLOrder::ResetRecord(item);
    }

    // Uploading a file that was not written would fail anyway, only with a
    // less helpful message.
    result.fileName = reserveOrderFile(c.fileName);
    const int written = xml.CreateXMLFile(result.fileName);
    if (written != 0) {
        // Only the empty placeholder of this run goes; an archived file never does.
        const QFileInfo placeholder(result.fileName);
        if (placeholder.isFile() && placeholder.size() == 0) QFile::remove(result.fileName);
    }
    if (written == kXmlNoClient) {
        // The order service would refuse it for the same reason; say it the same way.
        inform(c.prompter, QStringLiteral("_t_inf_MasterData"),
               QStringLiteral("Bitte die Kundennummer in den Stammdaten überprüfen!! Die Bestellung kann so nicht übertragen werde! "));
        result.outcome = SendOutcome::FileFailed;
        return result;
    }
    if (written != 0) {
        showError(c.prompter, QStringLiteral("_ERR_OrderFile"),
                  fillPercentS(QStringLiteral("Die Bestelldatei \"%s\" wurde nicht geschrieben: %s"), {result.fileName, xml.error()}));
        result.outcome = SendOutcome::FileFailed;
        return result;
    }
    if (c.progress && !c.progress(count, count, {})) {
        result.outcome = SendOutcome::Cancelled;
        return result;
    }
    if (!c.upload || !c.upload(result.fileName)) {
        result.outcome = SendOutcome::UploadFailed;
        return result;
    }
    if (list.markAsSent(result.ids, QStringLiteral("EMail"), c.today, &s) != 0) {
        showError(c.prompter, s.textId, s.message);
        result.outcome = SendOutcome::MarkFailed;
        return result;
    }
    result.outcome = SendOutcome::Sent;
    return result;
}

}  // namespace orva::transmission

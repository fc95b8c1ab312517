/*
 * Sends the marked open orders to the order service as one XML order file. sendMarkedOrders fills
 * TXMLOrder with the practice's data and one item per order. Along the way it claims the orders in
 * a SendJournal against other desks, asks about unconfirmed earlier uploads, checks each order's
 * text and asks for TARLO lots. It then writes the file under a unique name and uploads it through
 * c.upload. The journal gets startUpload before the upload and confirm after an accepted answer.
 * Earlier failures release the claims through giveBack; an uncertain upload keeps them.
 */
#include "transmission/send_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "orders/display_date.h"
#include "orders/master_data.h"
#include "orders/order_list.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "transmission/messages.h"

namespace orva::transmission {

using orders::TableRow;

QString orderFileName(const platform::IniFile& ini, const std::filesystem::path& programDir, const QDateTime& runTime) {
    // The folder comes from the EXPORT key of section PATH, joined to programDir by
    // joinConfigured.
    const std::filesystem::path folder = platform::joinConfigured(programDir, ini.readString("PATH", "EXPORT"));
    // The name holds the run time down to the second, so two runs in the same second want the same
    // name; reserveOrderFile settles that.
    const QString name = QStringLiteral("B") + runTime.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss")) + QStringLiteral(".XML");
    return QString::fromStdString((folder / name.toStdString()).string());
}

QString reserveOrderFile(const QString& wanted) {
    const QFileInfo info(wanted);
    if (!info.dir().exists()) return wanted;  // the writer names the missing folder
    const QString stem = info.dir().filePath(info.completeBaseName());
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 1; n < 1000; ++n) {
        // The first attempt is the wanted name itself. Later attempts put the number before the
        // suffix, e.g. "B.XML", then "B-2.XML", "B-3.XML" and so on up to 999.
        const QString candidate = n == 1 ? wanted : QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix);
        // Created exclusively: of two runs in the same second only one gets a name.
        QFile f(candidate);
        // The file is left created and empty; CreateXMLFile later writes into this placeholder.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return candidate;
    }
    // When all 999 names are taken, the wanted name comes back unreserved.
    return wanted;
}

QString productText(const TableRow& row) {
    const QString type = row.text(QStringLiteral("CLTYPE"));
    const QString geometry = row.text(QStringLiteral("CLGEOM"));
    // E.g. type "X" with geometry "Y" gives "X-Y"; an empty geometry leaves the type alone.
    return geometry.isEmpty() ? type : type + QLatin1Char('-') + geometry;
}

localisation::MessageText orderNameText(const TableRow& row) {
    // The order's id, commission and eye side fill the catalogue text's slots, in that order.
    return localisation::catalogueTextWith(localisation::tid("_t_txt_OrderName"),
                                           {std::to_string(row.id()), row.text(QStringLiteral("referenceName")).toStdString(),
                                            row.text(QStringLiteral("EyeSide")).toStdString()});
}

// Only the German text is kept.
QString orderName(const TableRow& row) { return QString::fromStdString(orderNameText(row).german); }

TOrderItemTag orderItemFromRow(const TableRow& row, const QString& product) {
    TOrderItemTag item;
    // The address and reference ids are both "1", matching the single address that
    // sendMarkedOrders sets.
    item.active = true;
    item.articleName = product;
    item.adressID = QStringLiteral("1");
    item.referenceID = QStringLiteral("1");
    item.referenceName = row.text(QStringLiteral("referenceName"));
    item.deliveryDate = row.text(QStringLiteral("deliveryDate"));
    // Columns beyond the item's configuration slots are left out.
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
        // Null and empty values take no slot. Each slot index stays the column's position, so
        // skipped columns leave gaps in ID.
        if (value.isEmpty()) continue;
        QString templateId = column;
        const qsizetype underscore = templateId.indexOf(QLatin1Char('_'));
        // Only the first underscore goes, e.g. "_USAGE" becomes "USAGE".
        if (underscore >= 0) templateId.remove(underscore, 1);
        item.ID[static_cast<std::size_t>(i)] = {templateId, value, {}};
    }
    return item;
}

SendResult sendMarkedOrders(TXMLOrder& xml, const SendRunContext& c) {
    SendResult result;
    // Early failures report the wanted name; the reserved name replaces it before the file is
    // written.
    result.fileName = c.fileName;
    // Clears whatever an earlier run left in the writer.
    xml.ResetAll();

    orders::MasterData master;
    orders::Status s;
    if (orders::loadMasterData(c.db, master, &s) < 0) {
        showError(c.prompter, s);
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

    // Takes only active open orders that no other desk has marked. An order marked by another desk
    // stays out even if this desk marked it too.
    auto rows = c.db.select(QStringLiteral("SELECT * FROM OrderItems WHERE Aktiv = TRUE AND orderItemStatus = FALSE "
                                           "AND ID NOT IN (SELECT OrderID FROM OrderMarks WHERE Desk <> ?) ORDER BY ID"),
                            {c.db.desk()}, &s);
    if (!rows) {
        showError(c.prompter, s);
        result.outcome = SendOutcome::FileFailed;
        return result;
    }
    if (rows->isEmpty()) {
        inform(c.prompter, QStringLiteral("_t_inf_NoLens"), QStringLiteral("Sie haben keine Bestellung ausgewählt!"));
        // With no orders, no claim is made and nothing is written.
        return result;
    }

    // The orders are this run's before anything is written or asked, so a
    // second desk pressing send at the same moment cannot send them too.
    orders::SendJournal journal(c.db, c.db.desk());
    QList<qint64> wanted;
    for (const TableRow& row : *rows) wanted << row.id();
    // The claim gets the service timeout plus 30 seconds, e.g. a 60-second timeout gives 90.
    const int sending = c.serviceTimeoutSeconds + 30;
    // c.resend is passed on. The outcome sorts the wanted ids into claimed, busy and unconfirmed.
    orders::ClaimOutcome claim = journal.claim(wanted, c.resend, sending);
    if (!claim.status) {
        showError(c.prompter, claim.status);
        result.outcome = SendOutcome::FileFailed;
        return result;
    }
    QSet<qint64> again;
    for (const orders::JournalEntry& e : claim.unconfirmed) {
        const fitting::UserMessage question{
            "_t_qst_SendAgain",
            fillPercentS(QStringLiteral("Bestellung %s wurde %s an den Hersteller übertragen, aber nicht bestätigt: "
                                        "der Hersteller hat sie möglicherweise schon.\n\rTrotzdem noch einmal senden?"),
                         {QString::number(e.orderId), orders::shortDateTimeText(e.uploadAt.toLocalTime())})
                .toStdString(),
            fitting::MessageIcon::confirmation, fitting::MessageButtons::yesNo};
        // Yes puts the order back into the run; No keeps it out and reports it in
        // result.unconfirmed.
        if (c.prompter.ask(question) == fitting::Answer::yes) again << e.orderId;
        else result.unconfirmed << e;
    }
    if (!again.isEmpty()) {
        // The second claim passes the same ids as the resend set, so these orders are claimed
        // despite their earlier upload.
        const orders::ClaimOutcome more = journal.claim(QList<qint64>(again.begin(), again.end()), again, sending);
        if (!more.status) {
            // The first claims are released as well, so this failure leaves no order held by this
            // desk.
            journal.release(claim.claimed);
            showError(c.prompter, more.status);
            result.outcome = SendOutcome::FileFailed;
            return result;
        }
        claim.claimed += more.claimed;
        claim.busy += more.busy;
    }
    result.busy = claim.busy;
    if (!claim.busy.isEmpty()) {
        QStringList which;
        // Each busy order is listed with the desk that holds it, e.g. "17 (2)".
        for (const orders::JournalEntry& e : claim.busy) which << QStringLiteral("%1 (%2)").arg(e.orderId).arg(e.desk);
        inform(c.prompter, QStringLiteral("_t_inf_SendBusy"),
               fillPercentS(QStringLiteral("Diese Bestellungen werden gerade an einem anderen Arbeitsplatz gesendet: %s"),
                            {which.join(QStringLiteral(", "))}));
    }
    QList<TableRow> mine;
    // mine keeps the query's ID order, limited to the orders this run holds.
    for (const TableRow& row : *rows)
        if (claim.claimed.contains(row.id())) mine << row;
    if (mine.isEmpty()) {
        result.outcome = SendOutcome::NotClaimed;
        return result;
    }
    // Releases every claim of the run and returns a copy of result with the given outcome; every
    // failure before startUpload goes through it.
    const auto giveBack = [&](SendOutcome outcome) {
        journal.release(claim.claimed);
        result.outcome = outcome;
        return result;
    };

    // An order the maker's file cannot carry as typed (a character outside
    // its code page) is refused with its field before anything is asked,
    // changed or written; the fitter corrects it and sends again.
    for (const TableRow& row : mine) {
        // The check uses the product before any lot change, since no lot has been asked yet.
        const auto problem = orderItemTextProblem(orderItemFromRow(row, productText(row)));
        if (!problem) continue;
        const auto where = localisation::catalogueText(localisation::tid("_t_err_OrderValue"),
                                                       {orderNameText(row), *problem});
        c.prompter.ask(fitting::message({localisation::catalogueText(localisation::tid("_ERR_OrderFile"),
                                                                     {localisation::value(c.fileName.toStdString()), where})},
                                        fitting::MessageIcon::error));
        // The first order with a problem ends the run, and all claims are given back.
        return giveBack(SendOutcome::FileFailed);
    }

    orders::OrderList list(c.db);
    const int count = static_cast<int>(mine.size());
    for (int index = 0; index < count; ++index) {
        TableRow& row = mine[index];
        QString product = productText(row);
        // progress gets the index and count before each order, e.g. 0 of 3 first; false cancels
        // and releases the claims.
        if (c.progress && !c.progress(index, count, product)) return giveBack(SendOutcome::Cancelled);
        result.ids << row.id();
        if (product.contains(QLatin1String("TARLO"))) {
            const QString caption = QStringLiteral("Kom: ") + row.text(QStringLiteral("referenceName")) + QStringLiteral(" / Auge: ") +
                                    row.text(QStringLiteral("EyeSide"));
            const auto changed = askTarloLot(list, row, product, caption, c.lots, c.prompter);
            // nullopt means the lot question was cancelled.
            if (!changed) return giveBack(SendOutcome::Cancelled);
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
        // Removed only while it is still an empty file, so a file that already has content is
        // kept.
        if (placeholder.isFile() && placeholder.size() == 0) QFile::remove(result.fileName);
    }
    if (written == kXmlNoClient) {
        // The order service would refuse it for the same reason; say it the same way.
        inform(c.prompter, QStringLiteral("_t_inf_MasterData"),
               QStringLiteral("Bitte die Kundennummer in den Stammdaten überprüfen!! Die Bestellung kann so nicht übertragen werde! "));
        return giveBack(SendOutcome::FileFailed);
    }
    if (written != 0) {
        c.prompter.ask(fitting::message({localisation::catalogueText(localisation::tid("_ERR_OrderFile"),
                                                                     {localisation::value(result.fileName.toStdString()),
                                                                      xml.errorText()})},
                                        fitting::MessageIcon::error));
        return giveBack(SendOutcome::FileFailed);
    }
    // A last progress call, count of count, lets the run be cancelled after the file is written
    // and before anything is sent.
    if (c.progress && !c.progress(count, count, {})) return giveBack(SendOutcome::Cancelled);

    // From here on the maker may have the orders, whatever happens to this run.
    s = journal.startUpload(result.ids, result.fileName);
    if (!s) {
        showError(c.prompter, s);
        // Nothing has been sent yet, so the claims are released.
        return giveBack(SendOutcome::NotClaimed);
    }
    // Without an upload callback, the run counts as refused.
    const UploadResult uploaded = c.upload ? c.upload(result.fileName) : UploadResult::Refused;
    // A refused upload releases the claims, so the orders can be sent again later.
    if (uploaded == UploadResult::Refused) return giveBack(SendOutcome::UploadFailed);
    // The claims are not released here; the journal keeps the upload it started for these orders.
    if (uploaded == UploadResult::Uncertain) {
        inform(c.prompter, QStringLiteral("_t_inf_SendUnconfirmed"),
               QStringLiteral("Ob der Hersteller die Bestellung erhalten hat, ist nicht sicher. Sie steht als "
                              "\"übertragen, nicht bestätigt\" in der Liste; vor einem neuen Senden wird gefragt."));
        result.outcome = SendOutcome::Unconfirmed;
        return result;
    }
    // Marks the orders as sent by "EMail" on c.today.
    s = journal.confirm(result.ids, QStringLiteral("EMail"), c.today);
    if (!s) {
        showError(c.prompter, QStringLiteral("_ERR_SendNotMarked"),
                  fillPercentS(QStringLiteral("Der Hersteller hat die Bestellung erhalten, sie konnte aber nicht als gesendet "
                                              "markiert werden: %s\n\rSie steht als \"übertragen, nicht bestätigt\" in der Liste; "
                                              "bitte nicht noch einmal senden."),
                               {s.message}));
        // The claims are not released here either, because the service has accepted the orders.
        result.outcome = SendOutcome::MarkFailed;
        return result;
    }
    result.outcome = SendOutcome::Sent;
    return result;
}

}  // namespace orva::transmission

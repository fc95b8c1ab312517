#pragma once
// The online send run: the marked open orders become one XML order file in
// the export folder, the file is handed to the uploader, and only a
// successful upload marks the orders as sent by "EMail".

#include <QDateTime>
#include <QList>
#include <QString>

#include <filesystem>
#include <functional>

#include "fitting/prompter.h"
#include "orders/order_database.h"
#include "orders/send_journal.h"
#include "transmission/order_service.h"
#include "transmission/lot_question.h"
#include "transmission/xml_order.h"

namespace orva::platform {
class IniFile;
}

namespace orva::transmission {

// "B2026-12-13-09-05-01.XML" in the export folder (ORVA.INI PATH/EXPORT below
// the program folder).
QString orderFileName(const platform::IniFile& ini, const std::filesystem::path& programDir, const QDateTime& runTime);

// The order file's name for this run: `wanted`, or with "-2", "-3", ...
// before the extension when that file exists already. The name is taken by
// creating an empty file, so two runs in the same second never share one and
// an archived order file is never overwritten.
QString reserveOrderFile(const QString& wanted);

// "ORBEX-RT" for a row with a geometry, else the product alone.
QString productText(const orders::TableRow& row);

// An order as a message names it: "Bestellung 12 (Kommission "Huber", Auge R)",
// in the fitter's language when shown as a message text.
localisation::MessageText orderNameText(const orders::TableRow& row);
QString orderName(const orders::TableRow& row);

// One row of OrderItems as an order item of the XML order: one entry per
// column (at most the first hundred) for every shown column with a value.
TOrderItemTag orderItemFromRow(const orders::TableRow& row, const QString& productText);

enum class SendOutcome {
    NoOrders,      // nothing marked; the open orders are shown
    Cancelled,     // a lot question was cancelled; nothing written or sent
    FileFailed,    // the order file could not be written; nothing sent
    NotClaimed,    // every order is being sent by another run or waits for a decision to send it again
    UploadFailed,  // the service did not take the file; the orders stay open
    Unconfirmed,   // the file may have reached the maker; the orders show as not confirmed
    MarkFailed,    // the maker has the orders, but they could not be marked
    Sent,
};

struct SendResult {
    SendOutcome outcome = SendOutcome::NoOrders;
    QString fileName;
    QList<qint64> ids;
    // Orders this run left alone: another run sends them, or they may be at
    // the maker already and nobody said to send them again.
    QList<orders::JournalEntry> busy, unconfirmed;
    // Which list the order page shows afterwards: the done orders only after
    // a send whose marking succeeded.
    bool showDoneOrders() const { return outcome == SendOutcome::Sent; }
};

struct SendRunContext {
    orders::OrderDatabase& db;
    fitting::Prompter& prompter;
    LotQuestion& lots;
    QString versionText;  // the catalogue id of the order
    QString fileName;     // from orderFileName; the run may add "-2" etc. (result.fileName)
    QDate today;
    // Uploads the file and says whether the service took it. It shows its
    // own messages.
    std::function<UploadResult(const QString& fileName)> upload;
    // Told of each order before it goes into the file (index from 0) and once
    // more with index == count just before the upload. False cancels the run
    // right there: nothing is sent or marked.
    std::function<bool(int index, int count, const QString& product)> progress;
    // Orders that may be at the maker already and are to be sent again
    // without asking (the command line's --resend); the others are asked about.
    QSet<qint64> resend{};
    // How long a started upload counts as still running at another desk.
    int serviceTimeoutSeconds = 60;
};

SendResult sendMarkedOrders(TXMLOrder& xml, const SendRunContext& context);

}  // namespace orva::transmission

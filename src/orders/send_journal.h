#pragma once
// Which send run owns an order while it goes to the maker, and what became
// of it. A run claims its orders before it uploads them, in one transaction,
// so a second desk cannot take the same order at the same moment; it records
// when the upload starts, and the step that marks the orders sent also
// records them as transmitted. An order whose upload started but was never
// confirmed (the program was killed, the answer did not come in time, the
// marking failed) may be at the maker already: it is shown as "übertragen,
// nicht bestätigt" with the time and is sent again only when the fitter
// says so.

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

#include "orders/order_database.h"

namespace orva::orders {

// This fitting desk: ORVA_DESK when set, else host name and login.
QString deskName();

enum class JournalState { Claimed, Uploading, Confirmed };

struct JournalEntry {
    qint64 orderId = 0;
    QString runId, desk, host;
    qint64 pid = 0;
    JournalState state = JournalState::Claimed;
    QDateTime claimedAt, uploadAt, confirmedAt;  // UTC
    QString fileName;
};

// "übertragen, nicht bestätigt (13.12.2026 09:05:01, Platz 2)": local time,
// the date in the fitter's short format.
QString unconfirmedText(const JournalEntry& entry);

struct ClaimOutcome {
    QList<qint64> claimed;            // this run's now
    QList<JournalEntry> busy;         // another run is preparing or sending them
    QList<JournalEntry> unconfirmed;  // may be at the maker; taken only when in `resend`
    Status status;                    // a failure claims nothing
};

class SendJournal {
public:
    explicit SendJournal(OrderDatabase& db, QString desk = deskName());
    ~SendJournal();
    SendJournal(const SendJournal&) = delete;
    SendJournal& operator=(const SendJournal&) = delete;
    const QString& runId() const { return runId_; }

    // Claims the orders `ids`. An order another run claimed stays its own
    // unless that claim is older than `staleClaimSeconds` or its process on
    // this host is gone. An order whose upload started and was never
    // confirmed counts as being sent for `sendingSeconds` after the start
    // (never taken); after that it is taken only when it is in `resend`.
    ClaimOutcome claim(const QList<qint64>& ids, const QSet<qint64>& resend, int sendingSeconds, int staleClaimSeconds = 600);
    // From here on the orders count as possibly at the maker. Fails, and
    // changes nothing, when another run took any of them meanwhile.
    Status startUpload(const QList<qint64>& ids, const QString& fileName);
    // The maker did not get them: free for the next run.
    Status release(const QList<qint64>& ids);
    // One step: the orders marked sent with `medium` (an order that carries
    // a medium already keeps it) and recorded as transmitted.
    Status confirm(const QList<qint64>& ids, const QString& medium, const QDate& today);

    // Orders whose upload started and was never confirmed, by order ID.
    std::optional<QList<JournalEntry>> unconfirmed(Status* status = nullptr) const;

private:
    std::optional<JournalEntry> read(qint64 id, Status* status) const;

    OrderDatabase& db_;
    QString desk_, host_, runId_;
    qint64 pid_;
};

}  // namespace orva::orders

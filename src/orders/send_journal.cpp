/*
 * Tracks which send run owns each order in the SendJournal table as it moves through claim, then
 * startUpload, then confirm or release. Each step runs in one database transaction, and its
 * updates are conditioned on this run's RunID, so a run that lost an order changes nothing. A
 * process-wide set of live run IDs lets claim tell a finished run of this same process from one
 * still going. Times are stored as UTC text with milliseconds.
 */
#include "orders/send_journal.h"

#include <QMutex>
#include <QSqlQuery>
#include <QSysInfo>
#include <QUuid>

#include <cerrno>
#include <signal.h>
#include <unistd.h>

#include "orders/display_date.h"
#include "orders/order_writer.h"
#include "platform/user_name.h"

namespace orva::orders {

namespace {

QString stamp(const QDateTime& t) { return t.toUTC().toString(Qt::ISODateWithMs); }
// Stamps end in "Z", so they are read back as UTC.
QDateTime fromStamp(const QString& s) { return QDateTime::fromString(s, Qt::ISODateWithMs); }

// Gives the exact text stored in the State column, so claim's conditional UPDATE matches the state
// as it was read.
const char* stateName(JournalState s) {
    switch (s) {
        case JournalState::Claimed: return "claimed";
        case JournalState::Uploading: return "uploading";
        case JournalState::Confirmed: return "confirmed";
    }
    return "claimed";
}

// Any State text other than "uploading" or "confirmed" is read as Claimed.
JournalEntry entryFrom(const TableRow& r) {
    JournalEntry e;
    e.orderId = r.values.value(r.indexOf(QStringLiteral("OrderID"))).toLongLong();
    e.runId = r.text(QStringLiteral("RunID"));
    e.desk = r.text(QStringLiteral("Desk"));
    e.host = r.text(QStringLiteral("Host"));
    e.pid = r.values.value(r.indexOf(QStringLiteral("Pid"))).toLongLong();
    const QString state = r.text(QStringLiteral("State"));
    e.state = state == QLatin1String("uploading")   ? JournalState::Uploading
              : state == QLatin1String("confirmed") ? JournalState::Confirmed
                                                    : JournalState::Claimed;
    e.claimedAt = fromStamp(r.text(QStringLiteral("ClaimedAt")));
    e.uploadAt = fromStamp(r.text(QStringLiteral("UploadAt")));
    e.confirmedAt = fromStamp(r.text(QStringLiteral("ConfirmedAt")));
    e.fileName = r.text(QStringLiteral("FileName"));
    return e;
}

// The send runs of this process that are still going.
QMutex liveRunsMutex;
QSet<QString> liveRuns;

// The mutex guards liveRuns against journals built or destroyed on other threads.
bool runIsLive(const QString& runId) {
    QMutexLocker lock(&liveRunsMutex);
    return liveRuns.contains(runId);
}

// Returned by startUpload when its conditional update touches no row.
Status claimLost(qint64 id) {
    return Status::failure(QStringLiteral("_ERR_SendClaimLost"),
                           QStringLiteral("Bestellung %1 wird inzwischen an einem anderen Arbeitsplatz gesendet; "
                                          "dieser Lauf sendet nichts.")
                               .arg(id));
}

}  // namespace

// A value of only blanks counts as unset.
QString deskName() {
    const QString forced = qEnvironmentVariable("ORVA_DESK").trimmed();
    if (!forced.isEmpty()) return forced;
    return QSysInfo::machineHostName() + QLatin1Char('/') + QString::fromStdString(platform::loginUserName());
}

// The stored time is UTC, so it is converted to local time before formatting.
QString unconfirmedText(const JournalEntry& e) {
    const QDateTime local = e.uploadAt.toLocalTime();
    return QStringLiteral("übertragen, nicht bestätigt (%1, %2)")
        .arg(shortDateTimeText(local), e.desk);
}

// Each instance gets a fresh UUID, so two journals in one process are separate runs. Each
// registers itself as live until destroyed.
SendJournal::SendJournal(OrderDatabase& db, QString desk)
    : db_(db),
      desk_(std::move(desk)),
      host_(QSysInfo::machineHostName()),
      runId_(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      pid_(static_cast<qint64>(::getpid())) {
    QMutexLocker lock(&liveRunsMutex);
    liveRuns.insert(runId_);
}

// Once removed, a later claim in this process treats this run's leftover rows as ended
// (processGone).
SendJournal::~SendJournal() {
    QMutexLocker lock(&liveRunsMutex);
    liveRuns.remove(runId_);
}

// Uses the first row only. Both "no row" and a failed select give nullopt; the caller tells them
// apart through status.
std::optional<JournalEntry> SendJournal::read(qint64 id, Status* status) const {
    auto rows = db_.select(QStringLiteral("SELECT * FROM SendJournal WHERE OrderID = ?"), {id}, status);
    if (!rows || rows->isEmpty()) return std::nullopt;
    return entryFrom(rows->front());
}

ClaimOutcome SendJournal::claim(const QList<qint64>& ids, const QSet<qint64>& resend, int sendingSeconds, int staleClaimSeconds) {
    ClaimOutcome out;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // A run of this host that has ended (its process is gone, or it was an
    // earlier run of this process) holds nothing any more.
    const auto processGone = [&](const JournalEntry& e) {
        if (e.host != host_ || e.pid <= 0) return false;
        if (e.pid == pid_) return !runIsLive(e.runId);
        return ::kill(static_cast<pid_t>(e.pid), 0) != 0 && errno == ESRCH;
    };
    out.status = db_.inTransaction([&]() -> Status {
        out = {};
        for (qint64 id : ids) {
            QSqlQuery q;
            Status s = db_.exec(QStringLiteral("INSERT INTO SendJournal (OrderID, RunID, Desk, Host, Pid, State, ClaimedAt) "
                                               "VALUES (?, ?, ?, ?, ?, 'claimed', ?) ON CONFLICT (OrderID) DO NOTHING"),
                                {id, runId_, desk_, host_, pid_, stamp(now)}, &q);
            if (!s) return s;
            // ON CONFLICT DO NOTHING leaves 0 affected rows when a row for the order already
            // exists. 1 means this run created it.
            if (q.numRowsAffected() == 1) {
                out.claimed << id;
                continue;
            }
            const auto e = read(id, &s);
            // The row vanished after the insert (another run released it): the order is skipped
            // unclaimed, unless the read itself failed.
            if (!e) {
                if (!s) return s;
                continue;
            }
            bool take = false;
            switch (e->state) {
                case JournalState::Confirmed: take = true; break;  // sent once, open again: an order like any other
                case JournalState::Claimed:
                    // With staleClaimSeconds 600, a claim at 09:00:00 read at 09:10:01 is older
                    // than 09:00:01 and is taken.
                    take = e->claimedAt < now.addSecs(-staleClaimSeconds) || processGone(*e);
                    if (!take) out.busy << *e;
                    break;
                case JournalState::Uploading:
                    // With sendingSeconds 120 and an upload at 09:00, a claim at 09:01 reports the
                    // order busy. At 09:03 it is taken only when listed in resend, else reported
                    // unconfirmed.
                    if (e->uploadAt >= now.addSecs(-sendingSeconds) && !processGone(*e)) out.busy << *e;
                    else if (resend.contains(id)) take = true;
                    else out.unconfirmed << *e;
                    break;
            }
            if (!take) continue;
            // Taken only as it was read: a run that changed it meanwhile keeps it.
            s = db_.exec(QStringLiteral("UPDATE SendJournal SET RunID = ?, Desk = ?, Host = ?, Pid = ?, State = 'claimed', "
                                        "ClaimedAt = ?, UploadAt = NULL, ConfirmedAt = NULL, FileName = NULL "
                                        "WHERE OrderID = ? AND RunID = ? AND State = ?"),
                         {runId_, desk_, host_, pid_, stamp(now), id, e->runId, QString::fromLatin1(stateName(e->state))}, &q);
            if (!s) return s;
            // No row updated means another run changed the row after it was read, so it is
            // reported busy.
            if (q.numRowsAffected() == 1) out.claimed << id;
            else out.busy << *e;
        }
        return Status::success();
    });
    // On failure the claimed list is emptied, so the caller never acts on claims from a failed
    // transaction.
    if (!out.status) out.claimed.clear();
    return out;
}

// All ids share one timestamp. The first id not held by this run in claimed state returns
// claimLost, failing the whole transaction.
Status SendJournal::startUpload(const QList<qint64>& ids, const QString& fileName) {
    const QString now = stamp(QDateTime::currentDateTimeUtc());
    return db_.inTransaction([&]() -> Status {
        for (qint64 id : ids) {
            QSqlQuery q;
            const Status s = db_.exec(QStringLiteral("UPDATE SendJournal SET State = 'uploading', UploadAt = ?, FileName = ? "
                                                     "WHERE OrderID = ? AND RunID = ? AND State = 'claimed'"),
                                      {now, fileName, id, runId_}, &q);
            if (!s) return s;
            if (q.numRowsAffected() != 1) return claimLost(id);
        }
        return Status::success();
    });
}

// Only this run's rows are deleted, and never confirmed ones. Rows of other runs are left alone
// without error.
Status SendJournal::release(const QList<qint64>& ids) {
    return db_.inTransaction([&]() -> Status {
        for (qint64 id : ids) {
            const Status s = db_.exec(QStringLiteral("DELETE FROM SendJournal WHERE OrderID = ? AND RunID = ? AND State <> 'confirmed'"),
                                      {id, runId_});
            if (!s) return s;
        }
        return Status::success();
    });
}

// The sent marking and the journal update share one transaction, so the order is both marked sent
// and recorded as transmitted, or neither. The update checks neither the state nor the affected
// row count.
Status SendJournal::confirm(const QList<qint64>& ids, const QString& medium, const QDate& today) {
    const QString now = stamp(QDateTime::currentDateTimeUtc());
    return db_.inTransaction([&]() -> Status {
        for (qint64 id : ids) {
            Status s = markRowSent(db_, id, medium, today);
            if (!s) return s;
            s = db_.exec(QStringLiteral("UPDATE SendJournal SET State = 'confirmed', ConfirmedAt = ? WHERE OrderID = ? AND RunID = ?"),
                         {now, id, runId_});
            if (!s) return s;
        }
        return Status::success();
    });
}

// A missing table gives an empty list; nullopt comes only from a failed select.
std::optional<QList<JournalEntry>> SendJournal::unconfirmed(Status* status) const {
    QList<JournalEntry> out;
    // An installation opened read-only may predate the journal.
    if (!db_.hasTable(QStringLiteral("SendJournal"))) return out;
    auto rows = db_.select(QStringLiteral("SELECT * FROM SendJournal WHERE State = 'uploading' ORDER BY OrderID"), {}, status);
    if (!rows) return std::nullopt;
    for (const TableRow& r : *rows) out << entryFrom(r);
    return out;
}

}  // namespace orva::orders

/*
 * Applies an answer to the lot question for a TARLO order. askTarloLot asks through LotQuestion,
 * then writes the new product code, and the remark when a lot was given, into the row in memory
 * and through the order list.
 */
#include "transmission/lot_question.h"

#include <QRegularExpression>

#include "orders/order_list.h"
#include "transmission/messages.h"

namespace orva::transmission {

QString remarkWithLot(const QString& lot, const QString& remark) {
    if (lot.isEmpty()) return remark;
    // Lot "L12" and remark "warm" give "L12 - warm".
    return remark.isEmpty() ? lot : lot + QStringLiteral(" - ") + remark;
}

QString withoutTarloSuffix(QString productCode) {
    // Removes every occurrence in any case, also inside a longer word: "ABC-Testx" becomes "ABCx".
    static const QRegularExpression suffix(QStringLiteral("-(start|test)"), QRegularExpression::CaseInsensitiveOption);
    return productCode.remove(suffix);
}

std::optional<QString> askTarloLot(orders::OrderList& list, orders::TableRow& row, const QString& productCode, const QString& caption,
                                   LotQuestion& lots, fitting::Prompter& prompter) {
    const LotAnswer answer = lots.ask(caption);
    if (answer.cancelled) return std::nullopt;
    // The row in memory is updated only if it has the column; a failed store is shown but does not
    // stop the other field or the result.
    const auto post = [&](const QString& column, const QString& value) {
        const int at = row.indexOf(column);
        if (at >= 0) row.values[at] = value;
        const orders::Status s = list.setField(row.id(), column, value);
        if (!s) showError(prompter, s);
    };
    // A code that carries a suffix from an earlier run must not get a second one.
    const QString product = withoutTarloSuffix(productCode) + answer.suffix;
    post(QStringLiteral("CLTYPE"), product);
    if (!answer.lot.isEmpty()) post(QStringLiteral("NOTICE"), remarkWithLot(answer.lot, row.text(QStringLiteral("NOTICE"))));
    return product;
}

}  // namespace orva::transmission

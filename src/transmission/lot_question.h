#pragma once
// The lot question asked for every TARLO order that is sent or faxed: which
// TARLO (start, test or a follow-up lens) and the lot number of the lens
// worn before. The window answers it with the lot dialog; tests and the
// command line answer it from a script.

#include <QString>

#include <deque>
#include <optional>

#include "fitting/prompter.h"
#include "orders/order_database.h"

namespace orva::orders {
class OrderList;
}

namespace orva::transmission {

struct LotAnswer {
    bool cancelled = false;
    QString suffix;  // "-Start", "-Test" or empty
    QString lot;
};

class LotQuestion {
public:
    virtual ~LotQuestion() = default;
    // `caption` names the order: commission and eye.
    virtual LotAnswer ask(const QString& caption) = 0;
};

// Answers from a queue and records the captions; cancels when the queue is
// empty, so an unexpected TARLO order never goes out with a guessed lot.
class ScriptedLotQuestion : public LotQuestion {
public:
    LotAnswer ask(const QString& caption) override {
        captions.push_back(caption);
        if (answers.empty()) return LotAnswer{true, {}, {}};
        LotAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<LotAnswer> answers;
    std::deque<QString> captions;
};

// The remark with the lot put in front: "lot - remark", the lot alone, or the
// remark unchanged when there is no lot.
QString remarkWithLot(const QString& lot, const QString& remark);
// The product code without "-Start" and "-Test" (any case, every occurrence).
QString withoutTarloSuffix(QString productCode);

// Asks the lot question for a TARLO order and posts its answer at once: the
// product code without an earlier suffix and with the chosen one into
// CLTYPE, the lot in front of the remark. `row` takes the posted values.
// Returns the new product code; nullopt when the question was cancelled.
std::optional<QString> askTarloLot(orders::OrderList& list, orders::TableRow& row, const QString& productCode, const QString& caption,
                                   LotQuestion& lots, fitting::Prompter& prompter);

}  // namespace orva::transmission

/*
 * Builds the stacked top area: for each page index from 0 through kNeutralPage it lays out a row
 * of ChoiceGroupBox widgets from the plan topGroups returns for that index. Type groups send their
 * clicks through the dispatch function and report pointer entry to the session, while demo groups
 * report to onDemo instead. Pages without a plan stay empty except for a trailing stretch, and the
 * neutral page carries the news ticker. render() then picks the page from the display state and
 * hands each box the state stored under its object name.
 */
#include "ui/top_area.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>

#include "ui/news_ticker.h"

namespace orva::ui {

namespace {

const QStringList kTypes = {"Sphärisch", "MAC", "Torisch"};
const QStringList kDemo = {"zu flach", "OK", "zu steil"};

struct TopGroup {
    GroupPlan plan;
    QString demoPrefix;  // non-empty: a "Demo Fluobild" group
};

// Because the constructor adds exactly one page per index, the case number is the stacked page
// index. An index without a case (5, 6 and the neutral 7) gets no groups.
std::vector<TopGroup> topGroups(int page) {
    auto typeGroup = [](const char* name, QStringList items) {
        const std::string n = name;
        // The name is copied into a std::string so that the click lambda keeps its own copy after
        // the char pointer is gone.
        return TopGroup{{name, "TYP:", items, [n](FittingSession& s, int item) { return s.typeGroupClick(n, item); },
                         true},
                        {}};
    };
    auto demoGroup = [](const char* name, const char* prefix) {
        return TopGroup{{name, "Demo Fluobild", kDemo, nullptr, false}, prefix};
    };
    switch (page) {
        case 0: return {typeGroup("ORBEXRadioGroup", kTypes), demoGroup("ORBEXDemoGroup", "ORBEX_")};
        case 1:
            return {typeGroup("KOVARadioGroup", kTypes),
                    {{"RadioGroupKovaNF", "VARIANTE:", {"KOVA", "KOVA F"},
                      [](FittingSession& s, int item) { return s.typeGroupClick("RadioGroupKovaNF", item); }, true},
                     {}},
                    demoGroup("KOVADemoGroup", "KOVA_")};
        case 2:
            return {typeGroup("ZRRadioGroup", {"Sphärisch", "ZR3-MAC", "Torisch"}), demoGroup("ZRDemoGroup", "ZR3_")};
        case 3: return {typeGroup("KERARadioGroup", {"Sphärisch", "Torisch"})};
        case 4: return {typeGroup("PEMTRORadioGroup", {"Sphärisch ", "Torisch"})};
        default: return {};
    }
}

}  // namespace

TopArea::TopArea(Dispatch dispatch, FittingSession& session, QWidget* parent) : QStackedWidget(parent) {
    setObjectName(QStringLiteral("TopPageControl"));
    for (int page = 0; page <= kNeutralPage; ++page) {
        auto* w = new QWidget(this);
        w->setObjectName(QStringLiteral("TopPage%1").arg(page));
        auto* layout = new QHBoxLayout(w);
        layout->setContentsMargins(4, 2, 4, 2);
        for (const auto& g : topGroups(page)) {
            auto* box = new ChoiceGroupBox(g.plan, w);
            // The groups lie side by side: their items in a row.
            if (g.plan.click) {
                // The click is wrapped for dispatch rather than called on the session here, so the
                // session change runs wherever dispatch sends it.
                box->onClick = [dispatch, click = g.plan.click](int item) {
                    dispatch([click, item](FittingSession& s) { return click(s, item); });
                };
            }
            if (g.plan.tracksPointer)
                box->onEnter = [&session, name = g.plan.name.toStdString()] { session.mouseEntered(name); };
            // Demo groups are built with a null click, so this handler is the only one they get.
            // The caption is read from the clicked item's button at click time.
            if (!g.demoPrefix.isEmpty()) {
                box->onClick = [this, box, prefix = g.demoPrefix](int item) {
                    if (onDemo) onDemo(prefix, item, box->itemButton(item)->text());
                };
            }
            layout->addWidget(box);
            groups_.push_back(box);
        }
        if (page == 4) {
            // Every PEMTRO proposal still has to be checked by the maker.
            auto* hints = new QListWidget(w);
            hints->setObjectName(QStringLiteral("PemtroBox"));
            hints->addItems({QStringLiteral("Alle Pemtro Vorschläge müssen auf"),
                             QStringLiteral("Herstellbarkeit geprüft werden!")});
            // The height is capped at two rows plus the frames, so both hint lines show without
            // the list growing with the page.
            hints->setMaximumHeight(hints->sizeHintForRow(0) * 2 + 2 * hints->frameWidth() + 4);
            hints->setFocusPolicy(Qt::NoFocus);
            layout->addWidget(hints);
        }
        // Only the neutral page gets the ticker, with stretch factor 1. The other pages end in a
        // stretch that keeps their groups packed to the left.
        if (page == kNeutralPage) {
            news_ = new NewsTicker(w);
            layout->addWidget(news_, 1);
        } else {
            layout->addStretch(1);
        }
        addWidget(w);
    }
    setCurrentIndex(kNeutralPage);
}

// Linear search by object name. It returns the first match, or nullptr when no box carries that
// name.
ChoiceGroupBox* TopArea::group(const QString& name) const {
    for (auto* g : groups_)
        if (g->objectName() == name) return g;
    return nullptr;
}

void TopArea::render(const DisplayState& display) {
    // An out-of-range page, for example -1, or 8 when count() is 8, falls back to the neutral
    // page. A box whose name has no group in the display state keeps its last rendering.
    setCurrentIndex(display.topPage >= 0 && display.topPage < count() ? display.topPage : kNeutralPage);
    for (auto* box : groups_) {
        if (const auto* g = display.group(box->objectName().toStdString())) box->render(*g);
    }
}

}  // namespace orva::ui

#pragma once
// The top area above the family pages: one page per family with its type
// groups, page 7 for everything that is no family.

#include <QStackedWidget>
#include <functional>
#include <vector>

#include "ui/page_parts.h"

namespace orva::ui {

class NewsTicker;

class TopArea : public QStackedWidget {
public:
    TopArea(Dispatch dispatch, FittingSession& session, QWidget* parent = nullptr);
    void render(const DisplayState& display);
    ChoiceGroupBox* group(const QString& name) const;
    // The news line on the neutral page, in front while the fitter chooses the lens kind.
    NewsTicker* newsTicker() const { return news_; }

    // A "Demo Fluobild" item was clicked: picture prefix, item index, item text.
    std::function<void(const QString& prefix, int item, const QString& caption)> onDemo;

    static constexpr int kNeutralPage = 7;

private:
    std::vector<ChoiceGroupBox*> groups_;
    NewsTicker* news_ = nullptr;
};

}  // namespace orva::ui

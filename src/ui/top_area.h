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
    // A "Demo Fluobild" group is offered only while the installation has a
    // picture for it (a family's pictures: prefix + item + ".jpg" or "_sp.jpg").
    void hideDemoGroupsWithoutPictures(const QString& picturesFolder);
    // The news line on the neutral page, in front while the fitter chooses the lens kind.
    NewsTicker* newsTicker() const { return news_; }

    // A "Demo Fluobild" item was clicked: picture prefix, item index, item text.
    std::function<void(const QString& prefix, int item, const QString& caption)> onDemo;

    static constexpr int kNeutralPage = 7;

private:
    std::vector<ChoiceGroupBox*> groups_;
    std::vector<std::pair<ChoiceGroupBox*, QString>> demoGroups_;  // with their picture prefix
    NewsTicker* news_ = nullptr;
};

}  // namespace orva::ui

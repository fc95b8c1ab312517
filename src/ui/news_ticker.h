#pragma once
// The maker's news as a line that scrolls from right to left across the news
// page of the top area. Every news line is appended; the whole text runs
// through and starts again.

#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace orva::ui {

class NewsTicker : public QWidget {
public:
    explicit NewsTicker(QWidget* parent = nullptr);

    void addLine(const QString& line);
    const QStringList& lines() const { return lines_; }
    // The text that runs through: the lines one after the other.
    QString text() const;
    bool running() const { return timer_.isActive(); }

    static constexpr int kDelayMs = 80;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void step();
    void updateTimer();

    QStringList lines_;
    QTimer timer_;
    int offset_ = 0;
};

}  // namespace orva::ui

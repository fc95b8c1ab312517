#include "ui/lens_on_eye.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/numbers.h"
#include "localisation/message_text.h"
#include "localisation/text_catalogue.h"

namespace orva::ui {

namespace {

using engine::TearLayer;

QString german(const localisation::TextEntry& e) {
    return QString::fromUtf8(e.german.data(), static_cast<qsizetype>(e.german.size()));
}

std::string number(double v, int decimals, QChar separator) {
    return engine::formatFixed(v, 15, decimals, separator.toLatin1());
}

// A catalogue text with its "%s" filled in.
QString filled(const QString& pattern, const std::vector<std::string>& values) {
    return QString::fromStdString(localisation::formatText(pattern.toStdString(), values));
}

// Cobalt-blue light on the cornea outside the lens, darker towards the corners.
QRgb cobalt(double falloff) {
    const double k = std::clamp(1.0 - 0.45 * falloff, 0.4, 1.0);
    return qRgb(static_cast<int>(18 * k), static_cast<int>(46 * k), static_cast<int>(150 * k));
}

// The semi-meridians of the flat and the steep meridian, the one drawn on
// the left (180 or 270 degrees) first.
std::array<int, 2> flatSemis(const TearLayer& t) { return t.flatHorizontal ? std::array{2, 0} : std::array{3, 1}; }
std::array<int, 2> steepSemis(const TearLayer& t) { return t.flatHorizontal ? std::array{3, 1} : std::array{2, 0}; }

bool usable(const TearLayer& t) {
    return std::all_of(t.meridians.begin(), t.meridians.end(), [](const auto& m) { return !m.empty(); }) && t.step > 0;
}

QFont smallFont(int pixels) {
    QFont f = QApplication::font();
    f.setPixelSize(pixels);
    return f;
}

// A round ceiling for the profile's clearance axis.
double niceCeiling(double v) {
    for (double c : {10.0, 20.0, 30.0, 50.0, 100.0, 150.0, 200.0, 300.0, 500.0, 1000.0})
        if (v <= c) return c;
    return std::ceil(v / 1000.0) * 1000.0;
}

}  // namespace

LensOnEyeTexts lensOnEyeTexts(const std::function<QString(const localisation::TextEntry&)>& text) {
    using localisation::tid;
    LensOnEyeTexts t;
    t.flatMark = text(tid("_Label_FluoFlatMark"));
    t.flatMeridian = text(tid("_Label_FluoFlatMeridian"));
    t.steepMeridian = text(tid("_Label_FluoSteepMeridian"));
    t.clearance = text(tid("_Label_FluoClearance"));
    t.modelOnly = text(tid("_Label_FluoModelOnly"));
    t.modelFrom = text(tid("_Label_FluoModelFrom"));
    t.noPicture = text(tid("_Label_FluoNoPicture"));
    t.centralTouch = text(tid("_Label_FluoCentralTouch"));
    t.noCentralTouch = text(tid("_Label_FluoNoCentralTouch"));
    t.reservoir = text(tid("_Label_FluoReservoir"));
    return t;
}

LensOnEyeTexts germanLensOnEyeTexts() { return lensOnEyeTexts(german); }

QRgb fluoColour(double microns) {
    if (!(microns >= engine::kTouchMicrons)) return qRgb(0, 0, 0);
    // Fluorescein glows in proportion to the layer it fills until the dye
    // absorbs its own light; a thin layer barely shows. An S-curve from 0 to
    // 20 µm, half way at 10 µm (kDarkMicrons).
    const double x = std::min(microns / 20.0, 1.0);
    const double f = x * x * (3 - 2 * x);
    // From the blue-black of a thin film to the bright yellow-green of a pool.
    const auto mix = [f](double thin, double pool) { return static_cast<int>(std::lround(thin + (pool - thin) * f)); };
    return qRgb(mix(4, 120), mix(12, 255), mix(40, 60));
}

double tearLayerRadius(const TearLayer& t) {
    // The samples lie every step from the centre; where the edge falls
    // between two steps the last one is the edge itself, drawn here on the
    // step grid (less than a step, a pixel or two, too far out).
    return t.meridians[0].empty() ? 0.0 : static_cast<double>(t.meridians[0].size() - 1) * t.step;
}

double thicknessAt(const TearLayer& t, int q, double radius) {
    const auto& m = t.meridians[static_cast<std::size_t>(q)];
    if (m.empty()) return 0;
    const double u = std::max(0.0, radius / t.step);
    const auto i = static_cast<std::size_t>(u);
    if (i + 1 >= m.size()) return m.back();
    const double f = u - static_cast<double>(i);
    return m[i] + (m[i + 1] - m[i]) * f;
}

double thicknessAt(const TearLayer& t, double x, double y) {
    const double r2 = x * x + y * y;
    if (r2 <= 0) return t.meridians[0].empty() ? 0.0 : t.meridians[0].front();
    const double r = std::sqrt(r2);
    // Semi-meridian a at the start of the quadrant, b at its end; the weight
    // of b is sin^2 of the angle from a, the square of y/r or x/r.
    int a;
    double wb;
    if (x > 0 && y >= 0) a = 0, wb = y * y / r2;
    else if (x <= 0 && y > 0) a = 1, wb = x * x / r2;
    else if (x < 0 && y <= 0) a = 2, wb = y * y / r2;
    else a = 3, wb = x * x / r2;
    const int b = (a + 1) % 4;
    return (1 - wb) * thicknessAt(t, a, r) + wb * thicknessAt(t, b, r);
}

double fluoFieldRadius(const TearLayer& t) {
    // A fixed field, so that a larger lens looks larger; room outside the
    // edge for the meridian's mark.
    return std::max(6.0, tearLayerRadius(t) + 0.8);
}

QImage fluoPicture(const TearLayer& t, int side, const LensOnEyeTexts& texts) {
    QImage img(side, side, QImage::Format_RGB32);
    const double field = fluoFieldRadius(t);
    const double mmPerPixel = 2 * field / side;
    const double radius = tearLayerRadius(t);
    const double half = side / 2.0;
    const bool lens = usable(t);
    for (int py = 0; py < side; ++py) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(py));
        const double y = (half - (py + 0.5)) * mmPerPixel;
        for (int px = 0; px < side; ++px) {
            const double x = (px + 0.5 - half) * mmPerPixel;
            const double r2 = x * x + y * y;
            line[px] = lens && r2 <= radius * radius ? fluoColour(thicknessAt(t, x, y))
                                                     : cobalt(r2 / (2 * field * field));
        }
    }
    if (!lens) return img;

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Lines and margins grow with the picture (a screen with more pixels per point).
    const double u = side / 220.0;
    const QPointF centre(half, half);
    const double edgePx = radius / mmPerPixel;
    // Where the eye model takes over from measured heights.
    double modelFrom = radius;
    for (const auto& m : t.modelFrom)
        if (m && *m > 0) modelFrom = std::min(modelFrom, *m);
    if (modelFrom < radius) {
        p.setPen(QPen(QColor(255, 255, 255, 170), u, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, modelFrom / mmPerPixel, modelFrom / mmPerPixel);
    }
    p.setPen(QPen(QColor(190, 215, 255), 1.5 * u));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, edgePx, edgePx);

    // The flat meridian: a mark on either side outside the lens edge.
    const QColor markColour(255, 214, 0);
    p.setPen(QPen(markColour, 2 * u, Qt::SolidLine, Qt::FlatCap));
    const double from = (radius + 0.15) / mmPerPixel, to = (field - 0.1) / mmPerPixel;
    const QPointF dir = t.flatHorizontal ? QPointF(1, 0) : QPointF(0, -1);
    p.drawLine(centre + dir * from, centre + dir * to);
    p.drawLine(centre - dir * from, centre - dir * to);
    // Its legend in the upper left corner, which the lens never reaches.
    p.setFont(smallFont(std::max(9, side / 22)));
    const QFontMetrics fm(p.font());
    const double legendY = 6 * u + fm.ascent() / 2.0;
    p.drawLine(QPointF(6 * u, legendY), QPointF(20 * u, legendY));
    p.drawText(QPointF(24 * u, 6 * u + fm.ascent()), texts.flatMark);

    // 1 mm scale in the lower left corner.
    const double mmPx = 1.0 / mmPerPixel;
    const QPointF s0(8 * u, side - 9 * u), s1(8 * u + mmPx, side - 9 * u);
    p.setPen(QPen(Qt::white, 2 * u, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(s0, s1);
    p.drawLine(s0 + QPointF(0, -4 * u), s0 + QPointF(0, 4 * u));
    p.drawLine(s1 + QPointF(0, -4 * u), s1 + QPointF(0, 4 * u));
    const QString oneMm = QStringLiteral("1 mm");
    p.drawText(QPointF(s0.x() + (mmPx - fm.horizontalAdvance(oneMm)) / 2, s0.y() - 6 * u), oneMm);
    return img;
}

QImage clearanceProfile(const TearLayer& t, QSize size, const LensOnEyeTexts& texts) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(252, 252, 250));
    if (!usable(t)) return img;
    QPainter p(&img);
    p.setFont(smallFont(std::max(9, size.height() / 16)));
    const QFontMetrics fm(p.font());
    const int line = fm.height();
    const double radius = tearLayerRadius(t);
    double top = 0;
    for (const auto& m : t.meridians) top = std::max(top, *std::max_element(m.begin(), m.end()));
    const double ceiling = niceCeiling(std::max(top, 10.0));

    const double u = size.width() / 220.0;
    const int strip = size.height() / 2;
    const int left = qRound(4 * u), right = size.width() - left;
    const int width = right - left;
    const int corneaBand = qRound(7 * u);
    for (int s = 0; s < 2; ++s) {
        const auto semis = s == 0 ? flatSemis(t) : steepSemis(t);
        const int y0 = s * strip;
        const int plotTop = y0 + line + qRound(2 * u);
        const int base = y0 + strip - line - qRound(2 * u) - corneaBand;
        const double pxPerMicron = (base - plotTop) / ceiling;

        p.setPen(QColor(20, 20, 20));
        p.drawText(QPointF(left, y0 + fm.ascent() + 1), s == 0 ? texts.flatMeridian : texts.steepMeridian);
        const QString scale = QString::number(ceiling) + QStringLiteral(" µm");
        p.setPen(QColor(120, 120, 120));
        p.drawText(QPointF(right - fm.horizontalAdvance(scale), y0 + fm.ascent() + 1), scale);
        p.setPen(QPen(QColor(190, 190, 190), 1, Qt::DashLine));
        p.drawLine(left, plotTop, right, plotTop);

        // The tear layer column by column in its fluorescein colour.
        QPolygonF lensLine;
        for (int px = left; px <= right; ++px) {
            const double mm = -radius + 2 * radius * (px - left) / width;
            const int q = semis[mm < 0 ? 0 : 1];
            const double th = thicknessAt(t, q, std::fabs(mm));
            const double y = base - std::min(th, ceiling) * pxPerMicron;
            p.setPen(QColor::fromRgb(fluoColour(th)));
            p.drawLine(QPointF(px, base), QPointF(px, y));
            lensLine << QPointF(px, y);
        }
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(QRect(left, base, width + 1, corneaBand), QColor(238, 200, 176));
        p.setPen(QPen(QColor(150, 95, 70), 1.5 * u));
        p.drawLine(QPointF(left, base), QPointF(right, base));
        p.setPen(QPen(QColor(25, 35, 95), 1.5 * u));
        p.drawPolyline(lensLine);
        p.setRenderHint(QPainter::Antialiasing, false);

        const auto mean = [&](const std::array<double, 4>& v) { return (v[semis[0]] + v[semis[1]]) / 2; };
        const QChar sep = texts.decimalSeparator;
        const QString values = filled(texts.clearance, {number(mean(t.centre), 0, sep),
                                                        number(mean(t.midPeriphery), 0, sep), number(mean(t.edge), 0, sep)});
        p.setPen(QColor(20, 20, 20));
        p.drawText(QPointF(left, y0 + strip - 3 - fm.descent()), values);
    }
    return img;
}

ReverseGeometry reverseGeometry(const TearLayer& t) {
    ReverseGeometry g;
    if (!usable(t)) return g;
    const auto semis = flatSemis(t);
    for (int q : semis) {
        const auto& m = t.meridians[static_cast<std::size_t>(q)];
        // How far out from the centre the layer stays dark.
        std::size_t i = 0;
        while (i < m.size() && m[i] < kDarkMicrons) ++i;
        double extent = 0;
        if (i == m.size()) extent = tearLayerRadius(t);
        else if (i > 0)
            extent = t.step * (static_cast<double>(i - 1) + (kDarkMicrons - m[i - 1]) / (m[i] - m[i - 1]));
        g.touchDiameter += extent;
        // The reservoir is the first crest outside the central zone; a layer
        // that grows all the way to the edge is edge lift, no reservoir.
        while (i + 1 < m.size() && m[i + 1] >= m[i]) ++i;
        if (i + 1 < m.size()) g.reservoir = std::max(g.reservoir, m[i]);
    }
    g.centre = (t.centre[static_cast<std::size_t>(semis[0])] + t.centre[static_cast<std::size_t>(semis[1])]) / 2;
    return g;
}

QString modelNote(const TearLayer& t, const LensOnEyeTexts& texts) {
    std::optional<double> from;
    for (const auto& m : t.modelFrom)
        if (m) from = from ? std::min(*from, *m) : *m;
    if (!from) return {};
    if (*from <= 1e-9) return texts.modelOnly;
    return filled(texts.modelFrom, {number(*from, 1, texts.decimalSeparator)});
}

// ------------------------------------------------------------------ views

const QImage& CachedImageView::image() {
    if (stale_) {
        image_ = make();
        stale_ = false;
        ++renders_;
    }
    return image_;
}

void CachedImageView::invalidate() {
    stale_ = true;
    QWidget::update();
}

void CachedImageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, image());
}

FluoPictureView::FluoPictureView(QWidget* parent) : CachedImageView(parent) { setFixedSize(220, 220); }

void FluoPictureView::setLayer(const std::optional<engine::TearLayer>& layer, const LensOnEyeTexts& texts) {
    if (layer == layer_ && texts == texts_) return;
    layer_ = layer;
    texts_ = texts;
    invalidate();
}

QImage FluoPictureView::make() const {
    // In device pixels, so a high-resolution screen gets a sharp picture.
    const qreal dpr = devicePixelRatioF();
    QImage image;
    if (layer_) {
        image = fluoPicture(*layer_, qRound(width() * dpr), texts_);
    } else {
        image = QImage(size() * dpr, QImage::Format_RGB32);
        image.fill(QColor::fromRgb(cobalt(0.5)));
    }
    image.setDevicePixelRatio(dpr);
    return image;
}

ClearanceProfileView::ClearanceProfileView(QWidget* parent) : CachedImageView(parent) { setFixedSize(220, 180); }

void ClearanceProfileView::setLayer(const std::optional<engine::TearLayer>& layer, const LensOnEyeTexts& texts) {
    if (layer == layer_ && texts == texts_) return;
    layer_ = layer;
    texts_ = texts;
    invalidate();
}

QImage ClearanceProfileView::make() const {
    const qreal dpr = devicePixelRatioF();
    QImage image;
    if (layer_) {
        image = clearanceProfile(*layer_, size() * dpr, texts_);
    } else {
        image = QImage(size() * dpr, QImage::Format_RGB32);
        image.fill(QColor(252, 252, 250));
    }
    image.setDevicePixelRatio(dpr);
    return image;
}

LensOnEyePanel::LensOnEyePanel(const QString& suffix, QWidget* parent)
    : QFrame(parent), texts_(germanLensOnEyeTexts()) {
    setObjectName(QStringLiteral("LensOnEye") + suffix);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    picture_ = new FluoPictureView(this);
    picture_->setObjectName(QStringLiteral("FluoPicture") + suffix);
    profile_ = new ClearanceProfileView(this);
    profile_->setObjectName(QStringLiteral("ClearanceProfile") + suffix);
    const auto note = [this, &suffix](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name) + suffix);
        label->setWordWrap(true);
        // A fixed width gives the wrapped text one height, so the page asks
        // for no more room than it shows.
        label->setFixedWidth(picture_->width());
        label->hide();
        return label;
    };
    noPicture_ = note("LabelFluoNoPicture");
    modelNote_ = note("LabelFluoModel");
    modelNote_->setStyleSheet(QStringLiteral("color: #a05000;"));
    reverseNote_ = note("LabelFluoReverse");
    layout->addWidget(picture_);
    layout->addWidget(noPicture_);
    layout->addWidget(modelNote_);
    layout->addWidget(reverseNote_);
    layout->addWidget(profile_);
    layout->addStretch(1);
    hide();
}

void LensOnEyePanel::setTexts(const LensOnEyeTexts& texts) {
    texts_ = texts;
    if (shownOnce_) update(layer_, note_);
}

void LensOnEyePanel::render(const fitting::DisplayState& d) { update(d.tearLayer, d.tearLayerNote); }

void LensOnEyePanel::update(const std::optional<engine::TearLayer>& layer, const std::string& note) {
    shownOnce_ = true;
    if (layer != layer_) layer_ = layer;
    note_ = note;
    setVisible(layer_ || !note_.empty());
    picture_->setVisible(layer_.has_value());
    profile_->setVisible(layer_.has_value());
    picture_->setLayer(layer_, texts_);
    profile_->setLayer(layer_, texts_);
    noPicture_->setVisible(!layer_ && !note_.empty());
    noPicture_->setText(texts_.noPicture);
    noPicture_->setToolTip(QString::fromStdString(note_));
    const QString model = layer_ ? modelNote(*layer_, texts_) : QString();
    modelNote_->setText(model);
    modelNote_->setVisible(!model.isEmpty());
    QString reverse;
    if (reverse_ && layer_) {
        const ReverseGeometry g = reverseGeometry(*layer_);
        const QChar sep = texts_.decimalSeparator;
        reverse = g.touchDiameter > 0
                      ? filled(texts_.centralTouch, {number(g.touchDiameter, 1, sep), number(g.centre, 0, sep)})
                      : texts_.noCentralTouch;
        if (g.reservoir > 0) reverse += QLatin1Char('\n') + filled(texts_.reservoir, {number(g.reservoir, 0, sep)});
    }
    reverseNote_->setText(reverse);
    reverseNote_->setVisible(!reverse.isEmpty());
}

}  // namespace orva::ui

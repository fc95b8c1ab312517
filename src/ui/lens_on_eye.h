#pragma once
// The lens on the eye as a fitter looks at it: the fluorescein picture under
// cobalt-blue light and the clearance profile along the two principal
// meridians, both painted from the tear layer of the session's display
// state. Each view paints a cached image that is made again only when the
// tear layer changes, so a click that leaves the lens alone costs nothing.

#include <QFrame>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

#include "fitting/display_state.h"
#include "localisation/text_catalogue.h"

class QLabel;

namespace orva::ui {

// The texts the views paint or show, in the fitter's language. The German
// ones come from the catalogue; the window puts in the translated ones.
struct LensOnEyeTexts {
    QString flatMark;        // beside the flat meridian's mark in the picture
    QString flatMeridian;    // title of the flat strip of the profile
    QString steepMeridian;
    QString clearance;       // "%s": centre, mid-periphery, edge (µm)
    QString modelOnly;       // no measured height under the lens
    QString modelFrom;       // "%s": mm from the centre where the model takes over
    QString noPicture;       // the lens data leave no lens
    QString centralTouch;    // "%s": diameter of the central touch (mm), layer at the centre (µm)
    QString noCentralTouch;
    QString reservoir;       // "%s": deepest tear reservoir (µm)
    QChar decimalSeparator = QLatin1Char(',');
    bool operator==(const LensOnEyeTexts&) const = default;
};

// The texts as `text` gives each catalogue entry (the window: in the
// fitter's language).
LensOnEyeTexts lensOnEyeTexts(const std::function<QString(const localisation::TextEntry&)>& text);
// The catalogue's German texts.
LensOnEyeTexts germanLensOnEyeTexts();

// Colour of a tear layer this thick (µm): black where the lens touches, green
// rising with the thickness and saturating near 20 µm, as fluorescein glows
// under cobalt-blue light.
QRgb fluoColour(double microns);
// A layer thinner than this shows dark: a fitter reads it as touch.
inline constexpr double kDarkMicrons = 10.0;

// Distance (mm) from the centre to the lens edge the tear layer reaches.
double tearLayerRadius(const engine::TearLayer& layer);
// Thickness (µm) at `radius` mm along semi-meridian q (0, 90, 180, 270 degrees).
double thicknessAt(const engine::TearLayer& layer, int q, double radius);
// Thickness at a point of the cornea's frame (mm, x to 0 degrees, y to 90):
// between two semi-meridians blended like a toric sagitta.
double thicknessAt(const engine::TearLayer& layer, double x, double y);

// What the picture shows of the field, from its centre to each side (mm).
double fluoFieldRadius(const engine::TearLayer& layer);

// The picture `side` pixels square: the lens centred, 0 degrees to the right
// and 90 degrees up, the lens edge, a 1 mm scale bar, the flat meridian
// marked outside the edge, and a dotted ring where model heights take over.
QImage fluoPicture(const engine::TearLayer& layer, int side, const LensOnEyeTexts& texts);

// The profile: a strip per principal meridian with the cornea as the base
// line, the lens above it at its clearance and the tear layer between them
// in its fluorescein colour, and the clearance at centre, mid-periphery and
// edge written under each strip.
QImage clearanceProfile(const engine::TearLayer& layer, QSize size, const LensOnEyeTexts& texts);

// The central touch and the tear reservoir of a reverse-geometry lens along
// the flat meridian: diameter of the dark zone around the centre (mm, 0 when
// the centre is clear), the layer at the centre and the deepest layer of the
// first pool outside the dark zone (µm, 0 without one).
struct ReverseGeometry {
    double touchDiameter = 0;
    double centre = 0;
    double reservoir = 0;
};
ReverseGeometry reverseGeometry(const engine::TearLayer& layer);

// The note under the picture where the model stands in for measured heights;
// empty where every height under the lens was measured.
QString modelNote(const engine::TearLayer& layer, const LensOnEyeTexts& texts);

// A view painting a cached image; `make` is run only when the image is asked
// for and the data changed since.
class CachedImageView : public QWidget {
public:
    explicit CachedImageView(QWidget* parent = nullptr) : QWidget(parent) {}
    // The image as painted now (made first when the data changed).
    const QImage& image();
    int renders() const { return renders_; }

protected:
    void invalidate();
    virtual QImage make() const = 0;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    bool stale_ = true;
    int renders_ = 0;
};

class FluoPictureView : public CachedImageView {
public:
    explicit FluoPictureView(QWidget* parent = nullptr);
    void setLayer(const std::optional<engine::TearLayer>& layer, const LensOnEyeTexts& texts);

protected:
    QImage make() const override;

private:
    std::optional<engine::TearLayer> layer_;
    LensOnEyeTexts texts_;
};

class ClearanceProfileView : public CachedImageView {
public:
    explicit ClearanceProfileView(QWidget* parent = nullptr);
    void setLayer(const std::optional<engine::TearLayer>& layer, const LensOnEyeTexts& texts);

protected:
    QImage make() const override;

private:
    std::optional<engine::TearLayer> layer_;
    LensOnEyeTexts texts_;
};

// Picture, profile and their notes, as a rigid family page shows them.
class LensOnEyePanel : public QFrame {
public:
    explicit LensOnEyePanel(const QString& suffix, QWidget* parent = nullptr);
    void render(const fitting::DisplayState& display);
    void setTexts(const LensOnEyeTexts& texts);
    // lumaNox: the central touch and the tear reservoir written out.
    void showReverseGeometry(bool shown) { reverse_ = shown; }

    FluoPictureView* picture() const { return picture_; }
    ClearanceProfileView* profile() const { return profile_; }
    QLabel* modelNoteLabel() const { return modelNote_; }
    QLabel* reverseNoteLabel() const { return reverseNote_; }
    QLabel* noPictureLabel() const { return noPicture_; }

private:
    void update(const std::optional<engine::TearLayer>& layer, const std::string& note);

    FluoPictureView* picture_;
    ClearanceProfileView* profile_;
    QLabel* modelNote_;
    QLabel* reverseNote_;
    QLabel* noPicture_;
    LensOnEyeTexts texts_;
    std::optional<engine::TearLayer> layer_;
    std::string note_;
    bool reverse_ = false;
    bool shownOnce_ = false;
};

}  // namespace orva::ui

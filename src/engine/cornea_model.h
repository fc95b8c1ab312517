#pragma once
// The corneal model and its sagittal geometry: the ground every proposal
// stands on. Pure functions; lengths in mm, chords are full diameters.

#include "engine/records.h"

namespace orva::engine {

bool nearlyEqual(double a, double b);
double tanOf(double x);
double arcSinOf(double x);
double legOf(double a, double b);
double sphereSag(double chord, double r);
double weightedRadius(double a, double b);
double diameterFromIris(double hvid);
double eccentricityFromRadii(double rc, double rp);

// One meridian: sphere up to y0, then c0 + c1 t + c2 t^2 + c3 t^3 with t = y - y0.
struct EyeModel {
    double y0 = 0, y1 = 0, c0 = 0, c1 = 0, c2 = 0, c3 = 0;
};
EyeModel buildEyeModel(double e, double outerAngle, double innerAngle, double r0);
double modelSag(double chord, double e, double r0);
double oblateEquivalent(double e, double r0);
double radiusForSag(double startR0, double chord, double e, double targetSag);
double eccForSag(double startE, double chord, double r0, double targetSag);
double modelRadiusAt(double y, double e, double r0);

// The four half-meridians in the order A1, B1, A2, B2 (cornea indices 11..14):
// the device's value when above -10, else from the central and peripheral radius.
std::array<double, 4> halfMeridianEccentricities(const TRadSatz& cornea);
double meanEccentricity(const TRadSatz& cornea);
struct MeridianEccentricities {
    double flat = 0, steep = 0;
};
MeridianEccentricities meridianEccentricities(const TRadSatz& cornea);
int eccClassNormal(double e);
int eccClassWide(double e);

double profileRadius(const SagProfile& profile, int row, double yOuter, double yInner);
bool steeperMeridianAt(const SagProfile& profile, double y);
struct ProfileSag {
    double flat = 0, steep = 0, flatRadius = 0;
};
ProfileSag profileSagAt(const TRadSatz& cornea, const SagProfile& profile, double chord);
double meridianRadiusAt(bool flat, double chord, const SagProfile& profile, const TScrolldaten& lens,
                        double fallbackRadius);
double edgeLift(double width, double radius, double chord, double e, double r0);

}  // namespace orva::engine

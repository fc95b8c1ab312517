#pragma once
// The headless fitting session: it owns the fitting state, runs the handlers
// of the family pages and ends each with the display refresh, whose result is
// what the window shows. Questions and messages go through the Prompter.
// Handler names are the control events they stand for.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fitting/display_state.h"
#include "fitting/fitting_state.h"
#include "fitting/prompter.h"
#include "fitting/start_up.h"
#include "platform/system.h"

namespace orva::fitting {

// Warning label texts; the handlers test whether the window shows them.
namespace label {
inline constexpr const char* zrMaxDifference = "r-Differenz  maximal 2,5 mm !";
inline constexpr const char* zrMinDifference = "Minimale Differenz 0,3 nicht empfohlen!";
inline constexpr const char* maxDifference = "r-Differenz maximal 2,5 mm !";
inline constexpr const char* minDifference = "Minimale Diff. 0,3 nicht empfohlen! ";
inline constexpr const char* notReverse = "     Radien nicht revers!     ";
// Keratoconus page.
inline constexpr const char* kcMaxDifference = "r-Differenz  maximal 2,5 mm!";
inline constexpr const char* kcMinDifference = "Minimum  0,3 nicht empfohlen!!";
inline constexpr const char* kc30MaxDiameter = "max. 9,2 (KC30)";
inline constexpr const char* kc30MaxDiameterToric = "max. 9,2  (KC30)";
// PEMTRO page.
inline constexpr const char* pemtroMinDifference = "r-Differenz mind. 0,3 mm ! ";
inline constexpr const char* pemtroMinDifferenceZr4 = "r-Differenz mind. 0,2 mm ! ";
inline constexpr const char* pemtroMaxDifference = "r-Differenz maximal 2,5 mm!";
}  // namespace label

// Captions of the adjustment buttons.
namespace hint {
inline constexpr const char* r0ToAs = "r0 an AS-Wert anpassen?";
inline constexpr const char* asToR0 = "AS-Wert an r0 anpassen?";
inline constexpr const char* as6 = "AS 6 anpassen ?";
inline constexpr const char* radiiToAs = "Radien an AS-Wert anpassen?";
inline constexpr const char* rToDg = "r an dg anpassen : ";
inline constexpr const char* ringsToR0 = "r1, r2, r3 anpassen";
}  // namespace hint

// What the start-up learns from outside the fitting: whether the order
// database opened, its supplier's port, and the random order key (drawn when
// not given).
struct StartOptions {
    bool databaseOpened = true;
    std::string supplierPort;
    int zf = -1;
};

class FittingSession {
public:
    explicit FittingSession(Prompter& prompter, char decimalSeparator = ',');

    FittingState& state() { return state_; }
    const FittingState& state() const { return state_; }
    const DisplayState& display() const { return display_; }
    const LanguageAdjustments& languageAdjustments() const { return languageAdjustments_; }
    // A window shows the usage agreement as a dialog of its own: asked at the
    // start instead of the yes/no question, true when accepted and recorded.
    void setUsageAgreementDialog(std::function<bool()> ask) { usageAgreementDialog_ = std::move(ask); }
    // The decimal separator the session writes numbers with.
    char decimalSeparator() const { return separator_; }
    // Applies the language-dependent start-up settings (create phase).
    void applyLanguage(const std::string& languageCode);

    // The display refresh for `currentPage`: the only place the display is computed.
    DisplayState refresh();

    // r0 of the ORBEX spherical page.
    DisplayState Spinbuttonr0UpClick();
    DisplayState Spinbuttonr0DownClick();
    // r0 of KOVA, ZR and lumaNox.
    DisplayState SpinButtonr0p1UpClick();
    DisplayState SpinButtonr0p1DownClick();
    // The AS value asw (eps = asw / 10).
    DisplayState SpinButtonepsUpClick();
    DisplayState SpinButtonepsDownClick();
    // The total diameter of both records.
    DisplayState SpinButtondgp1UpClick();
    DisplayState SpinButtondgp1DownClick();
    // r flat and r steep of the toric record.
    DisplayState SpinButtrflUpClick();
    DisplayState SpinButtrflDownClick();
    DisplayState SpinButtrstUpClick();
    DisplayState SpinButtrstDownClick();
    // The toric AS value asw1.
    DisplayState SpinButteflUpClick();
    DisplayState SpinButteflDownClick();
    // r flat of the ZR toric page and r0 of the lumaNox toric page.
    DisplayState SpinButtrflzrUpClick();
    DisplayState SpinButtrflzrDownClick();
    // Peripheral radii of the ZR spherical page.
    DisplayState SpinButtr1UpClick();
    DisplayState SpinButtr1DownClick();
    DisplayState SpinButtonr2UpClick();
    DisplayState SpinButtonr2DownClick();
    DisplayState SpinButtonr3UpClick();
    DisplayState SpinButtonr3DownClick();
    // Peripheral radii of the ZR toric page, zone 1..3 (r1fl, r2fl, r3fl).
    DisplayState SpinButtzrtoir1UpClick(int zone);
    DisplayState SpinButtzrtoir1DownClick(int zone);
    // ZR zone diameters d0..d2 (zone 0..2) of the spherical or the toric record.
    DisplayState SpinButtzrtoid0UpClick(int zone, bool toric);
    DisplayState SpinButtzrtoid0DownClick(int zone, bool toric);
    // ZR toric optic zone group (also the keratoconus toric one).
    DisplayState RadioGroupOZClick(int item);
    // ZR "TYP:" groups of the spherical and the toric sub-page.
    DisplayState RadiogroupZRClick(int item);
    DisplayState RadioGroupZRtoClick(int item);
    // The ZR type change; `fromTypeRoutine` leaves the refresh to the caller.
    void changeZrType(int type, bool fromTypeRoutine);

    // Adjustment buttons.
    DisplayState Bitbutas6Click();
    DisplayState bitbutepsanClick();
    DisplayState BitBtnr0anpClick();
    DisplayState BitBtnrtoanpClick();
    DisplayState BitBtnrandgtoClick(bool toric);

    // ---- Keratoconus page.
    DisplayState SpinButtr0kcUpClick();
    DisplayState SpinButtr0kcDownClick();
    DisplayState SpinButtdgkcUpClick();
    DisplayState SpinButtdgkcDownClick();
    DisplayState SpinButtepskcUpClick();
    DisplayState SpinButtepskcDownClick();
    DisplayState SpinButtepskctoriUpClick();
    DisplayState SpinButtepskctoriDownClick();
    // r3 and the zone diameters d0, d2 of the spherical or, on the toric
    // sub-page, the toric record (r1, r2 and d1 with the lumaNox handlers).
    DisplayState SpinButtr3kcUpClick();
    DisplayState SpinButtr3kcDownClick();
    // d0 of the keratoconus and the PEMTRO page (the down handler's name is the control's).
    DisplayState SpinButtd0kcUpClick();
    DisplayState SpinButtonokld0TorischDownClicl();
    DisplayState SpinButtd2kcUpClick();
    DisplayState SpinButtd2kcDownClick();
    // "r0 an AS-Wert anpassen?" of the keratoconus page.
    DisplayState BitBtnr0kcClick();
    // Spherical and toric "TYP:" groups.
    DisplayState RadGrZRKCClick(int item);
    DisplayState RadGrTokcClick(int item);
    // The "Pro-Typ : " groups (spherical and toric): only the state follows.
    DisplayState RadGrProTypClick(int item);
    // The keratoconus type change; geometry 0 spherical, 1 toric.
    void changeKcType(int geometry, int type, bool user);

    // ---- PEMTRO page (both sub-pages share the handlers).
    // AS value of semi-meridian 1..4.
    DisplayState SpinButteflUpClick(int semiMeridian);
    DisplayState SpinButteflDownClick(int semiMeridian);
    // Lift-off radius of semi-meridian 1..4.
    DisplayState SpinButtlorUpClick(int semiMeridian);
    DisplayState SpinButtlorDownClick(int semiMeridian);
    // Width of the lift-off band.
    DisplayState SpinButtbandUpClick();
    DisplayState SpinButtbandDownClick();
    // "ZR 4" zone diameters d1 (zone 1) and d2 (zone 2).
    DisplayState SpinButtzr4dUpClick(int zone);
    DisplayState SpinButtzr4dDownClick(int zone);
    // "ZR 4" ring radius of ring 1..3 and semi-meridian 1..4.
    DisplayState SpinButtzr4rUpClick(int ring, int semiMeridian);
    DisplayState SpinButtzr4rDownClick(int ring, int semiMeridian);
    DisplayState CheckBoxNegASClick(bool checked);
    DisplayState CheckBoxKCClick(bool checked);
    DisplayState CheckBoxReverseClick(bool checked);
    // "r1, r2, r3 anpassen".
    DisplayState BitBtnr123anpClick();

    // "TALEN Vorschlag": the program chooses family, type and geometry.
    DisplayState TalenOfferBTNClick();
    // Family switch; with the navigation bar as sender it opens `page` first.
    DisplayState PageContChange(bool fromNavigation, int page);
    // Lens-kind choice: "Weiche Linse" (soft) or "Formstabile Linse".
    DisplayState ButtonhartClick(bool soft);

    // Type routines of the top-area "TYP:" groups; `user` runs the
    // calculations, without it only the controls follow the state.
    DisplayState selectOrbexType(int type, bool user);
    DisplayState selectKovaType(int type, bool user);
    DisplayState selectZrType(int type, bool user);
    DisplayState selectKcType(int type, bool user);
    DisplayState selectPemtroType(int type, bool user);
    DisplayState selectPemtroGeometry(int geometry, bool user);
    // Advice after a user type change, from the toricity value.
    void showGeometryAdvice(int type, double toricity);
    // KOVA "VARIANTE:" group.
    DisplayState RadioGroupKovaNFClick(int item);

    // The pointer entered a top-area group: its next click counts as the user's.
    void mouseEntered(const std::string& groupName);
    // A click on a top-area group: acts only after the pointer entered it.
    DisplayState typeGroupClick(const std::string& groupName, int item);

    // Start-up as the host starts the program: configuration, language,
    // hand-over, and a restored lens, a proposal or the lens-kind page.
    DisplayState start(platform::System& system, const StartOptions& options = {});
    // The hand-over processing: corneal profile, then restore or proposal.
    void processHandOver();
    // "<< FLUO >>": order data, contour program, stored lens record, end.
    DisplayState FluoSimulationBTNClick();
    // "CL Berechnung": where the lens in front goes next, the spectacle
    // refraction (rigid families) or the final calculation (soft, lumaNox);
    // none when the lens cannot be ordered (the fitter is told why).
    enum class CalculationRoute { none, refraction, finalCalculation };
    CalculationRoute LensCalculateBTNClick();
    // "Endgültige Berechnung": the lens lines (name=value) the lens
    // information window lists.
    std::vector<std::string> CalculateBtnClick() const;
    // A "Demo Fluobild" click of ORBEX, KOVA or ZR: the picture window's
    // caption and file; nothing for an item the window does not offer.
    struct DemoPicture {
        std::string caption;
        std::string file;
    };
    std::optional<DemoPicture> DemoGroupClick(const std::string& groupName, int item) const;
    // Whether the window offers `item` of the named group in the
    // user-interface language ("NavigationBar" items are the family pages,
    // "PemtroBox" is the PEMTRO hint list); clicks on hidden items are refused.
    bool offered(const std::string& groupName, int item) const;
    // The reverse zones of a lumaNox lens lie within their spin limits.
    bool lumanoxWithinLimits() const;

    // ---- lumaNox page ----
    // Correction value spin button: its up half (DownClick) makes the
    // correction stronger, its down half (UpClick) weaker.
    DisplayState SpinButtonLumanoxKorrektionsWertDownClick();
    DisplayState SpinButtonLumanoxKorrektionsWertUpClick();
    // Peripheral radius and zone rows shared by the keratoconus and lumaNox
    // pages; `steep` is the lumaNox toric row (r1st, r2st).
    DisplayState SpinButtr1kcUpClick(bool steep = false);
    DisplayState SpinButtr1kcDownClick(bool steep = false);
    DisplayState SpinButtr2kcUpClick(bool steep = false);
    DisplayState SpinButtr2kcDownClick(bool steep = false);
    DisplayState SpinButtd1kcUpClick();
    DisplayState SpinButtd1kcDownClick();
    // "d0 ändern und r1 anpassen".
    DisplayState SpinButtkld0UpClick();
    DisplayState SpinButtkld0DownClick();
    // Bevel width and radius, peripheral AS value.
    DisplayState SpinButtbbUpClick();
    DisplayState SpinButtbbDownClick();
    DisplayState SpinButtrbUpClick();
    DisplayState SpinButtrbDownClick();
    DisplayState SpinButtepsperUpClick();
    DisplayState SpinButtepsperDownClick();
    // "Radien an d1 anpassen" / "Radien an AS anpassen", and "Radien an r0 anpassen".
    DisplayState ButtoklrandClick();
    DisplayState ButtoklranrClick();
    DisplayState selectLumanoxType(int type, bool user);

    // Orthokeratology refraction entry of the lumaNox top area. The four
    // masked fields are named MaskEditlumanoxsph, Cyledit, axisedit, HSAedit;
    // their texts arrive as the window's fields hold them, blanks included.
    DisplayState EditLumanoxKorrektionswertChange(const std::string& field, const std::string& text);
    DisplayState CyleditExit(const std::string& field);
    // A key in a masked field; only Enter (13) is handled.
    DisplayState EditLumanoxKorrektionswertKeyDown(const std::string& field, int key);
    DisplayState FieldExit();
    DisplayState ComboBox1Change(int item);

    // ---- Soft page ----
    DisplayState RadioGroupWeichClick(int item);
    DisplayState RadioGroupCSProfilClick(int item);
    // Base curve ("r0"), diameter ("dg") and optic zone ("d0") spin buttons.
    DisplayState SpinButtsorelleUpClick(const std::string& field);
    DisplayState SpinButtsorelleDownClick(const std::string& field);

    // The window was activated.
    void activate();
    // The window closes: the contour hand-back is cancelled when none ran.
    void close();
    bool closed() const { return closed_; }
    const std::vector<std::string>& log() const { return log_; }

private:
    std::filesystem::path contourProgram() const;
    void proposal();
    void lumanoxProposal();
    // Tells the fitter and answers true when the lens lies outside its limits.
    bool refusedOutsideLimits();
    void show(const UserMessage& message) { prompter_.ask(message); }
    // An item of a group that the window does not offer (language limits).
    bool itemHidden(const std::string& group, int item) const;
    void familySetUp(int previousPage);
    void kovaVariant(bool toricToo);
    bool noCornea() const { return state_.cornea[0] == 0; }
    int toricityClass() const;
    void refreshOrbex(DisplayState& d);
    void refreshKova(DisplayState& d);
    void refreshZr(DisplayState& d);
    void refreshLumanox(DisplayState& d);
    void refreshSoft(DisplayState& d);
    void softRows(DisplayState& d) const;
    void lumanoxTopArea(DisplayState& d) const;
    void lumanoxRecompute();
    void refitLumanoxToR0();
    bool lumanoxCornealSphere(double& sphere);
    void lumanoxCorrectionStep(bool stronger);
    bool tarloFlatteningStep(bool up);
    bool asphericPeriphery() const { return state_.subType == 0; }
    void refreshKeratoconus(DisplayState& d);
    void refreshPemtro(DisplayState& d);
    void keratoconusZonesAfterR0Step();
    void pemtroShrinkD0();
    bool pemtroRstUpAllowed() const;
    void zrZonesAfterDiameterStep(bool up);
    void keratoconusType5Zones();
    int zrTypeShown() const { return zrTypeShown_; }
    bool shown(const char* warning) const { return display_.hasWarning(warning); }
    std::string radius(double v) const;
    std::string diameter(double v) const;

    Prompter& prompter_;
    char separator_;
    FittingState state_;
    DisplayState display_;
    LanguageAdjustments languageAdjustments_;
    int zrTypeShown_ = -1;
    std::vector<std::string> mouseInside_;
    platform::System* system_ = nullptr;
    std::filesystem::path programDir_;
    std::filesystem::path workingDir_;
    bool closed_ = false;
    std::function<bool()> usageAgreementDialog_;
    std::vector<std::string> log_;  // entries of the window's log file  // groups whose next click is the user's  // item the ZR type groups show; -1 before the ZR page was first shown
};

}  // namespace orva::fitting

/*
 * Turns the session's display state and fitting state into the JSON objects that the driver's
 * answers carry. displayJson writes each widget list of the display as an array of small objects
 * keyed by field name, and adds the display's scalar fields and string lists beside them.
 * stateJson flattens the fitting state, handing cornea, lens, toric data, sag profile and tear
 * layer to the calc writers. Both functions only read their input and keep no state of their own.
 * handleRequest adds displayJson to every answer while a session exists, and stateJson to the
 * answer for "state".
 */
#include "calc_ops.h"
#include "session_driver.h"

namespace orva::sessiondriver {

namespace {
// Gives the cursor the name the answer carries. A value outside the three enumerators falls out of
// the switch and is reported as "hand".
const char* cursorName(fitting::NavigationCursor c) {
    switch (c) {
        case fitting::NavigationCursor::hand: return "hand";
        case fitting::NavigationCursor::noEntry: return "noEntry";
        case fitting::NavigationCursor::arrow: return "arrow";
    }
    return "hand";
}
}  // namespace

// Each widget list becomes an array of objects holding the widget's name and fields, in the
// display's own order. Every array starts as json::array(), so an empty list is sent as [] rather
// than null. itemVisible is copied one flag at a time into a plain array of booleans.
json displayJson(const fitting::DisplayState& d) {
    json groups = json::array();
    for (const auto& g : d.groups) {
        json visible = json::array();
        for (bool v : g.itemVisible) visible.push_back(v);
        groups.push_back({{"name", g.name}, {"items", g.items}, {"itemVisible", visible},
                          {"itemIndex", g.itemIndex}, {"visible", g.visible}});
    }
    json rows = json::array();
    for (const auto& r : d.rows) rows.push_back({{"name", r.name}, {"text", r.text}, {"visible", r.visible}});
    json textFields = json::array();
    for (const auto& f : d.textFields)
        textFields.push_back({{"name", f.name}, {"text", f.text}, {"mask", f.mask}, {"visible", f.visible}});
    json labels = json::array();
    for (const auto& l : d.labels)
        labels.push_back({{"name", l.name}, {"text", l.text}, {"visible", l.visible}, {"colour", l.colour}});
    json pictures = json::array();
    for (const auto& p : d.pictures) pictures.push_back({{"name", p.name}, {"file", p.file}, {"visible", p.visible}});
    json checkBoxes = json::array();
    for (const auto& c : d.checkBoxes)
        checkBoxes.push_back({{"name", c.name}, {"checked", c.checked}, {"visible", c.visible}});
    json tables = json::array();
    for (const auto& t : d.tables)
        tables.push_back({{"name", t.name}, {"columns", t.columns}, {"cells", t.cells}, {"visible", t.visible}});
    // tearLayer is written through calc::writeTearLayer only when the display holds one, and is
    // null otherwise. The other fields go in as they are, under the names a script reads.
    return {{"page", d.page},
            {"textFields", textFields},
            {"labels", labels},
            {"panels", d.panels},
            {"pictures", pictures},
            {"focus", d.focus},
            {"topPage", d.topPage},
            {"subPage", d.subPage},
            {"pressedButton", d.pressedButton},
            {"familyPagesVisible", d.familyPagesVisible},
            {"groups", groups},
            {"rows", rows},
            {"warnings", d.warnings},
            {"hintButtons", d.hintButtons},
            {"infoPanel", d.infoPanel},
            {"checkBoxes", checkBoxes},
            {"tables", tables},
            {"proposalVisible", d.proposalVisible},
            {"proposalEnabled", d.proposalEnabled},
            {"fluoVisible", d.fluoVisible},
            {"fluoEnabled", d.fluoEnabled},
            {"calculateVisible", d.calculateVisible},
            {"calculateCaption", d.calculateCaption},
            {"bottomPanelVisible", d.bottomPanelVisible},
            {"cursor", cursorName(d.cursor)},
            {"navigationPage", d.navigationPage},
            {"transferPageShown", d.transferPageShown},
            {"statusParentApp", d.statusParentApp},
            {"statusVersion", d.statusVersion},
            {"tearLayer", d.tearLayer ? calc::writeTearLayer(*d.tearLayer) : json(nullptr)},
            {"tearLayerNote", d.tearLayerNote}};
}

// Writes the fitting state under keys named after its fields. Cornea, lens, toric data and sag
// profile go through the calc writers, while the orthoK refraction (aliased as r) and the soft
// page become nested objects.
json stateJson(const fitting::FittingState& s) {
    const auto& r = s.orthoKRefraction;
    return {{"cornea", calc::writeCornea(s.cornea)},
            {"lens", calc::writeLens(s.lens)},
            {"toric", calc::writeToric(s.toric)},
            {"profile", calc::writeProfile(s.sagProfile)},
            {"currentPage", s.currentPage},
            {"geometryType", s.geometryType},
            {"subType", s.subType},
            {"subType2", s.subType2},
            {"opticZoneIndex", s.opticZoneIndex},
            {"proType", s.proType},
            {"kcChoice", s.kcChoice},
            {"kcVariantSuffix", s.kcVariantSuffix},
            {"hintFlag1", s.hintFlag1},
            {"hintFlag2", s.hintFlag2},
            {"hintFlag3", s.hintFlag3},
            {"hintFlag4", s.hintFlag4},
            {"originCode", s.originCode},
            {"passThroughValue", s.passThroughValue},
            {"d1Initial", s.d1Initial},
            {"typeNameSuffix", s.typeNameSuffix},
            {"zf", s.zf},
            {"eyeSide", s.eyeSide},
            {"commission", s.commission},
            {"birthDate", s.birthDate},
            {"fittingDate", s.fittingDate},
            {"fittingTime", s.fittingTime},
            {"hostLanguage", s.hostLanguage},
            {"hostCounter", s.hostCounter},
            {"kcStageText", s.kcStageText},
            {"storedLensRecord", s.storedLensRecord},
            {"sameAsLastHandOver", s.sameAsLastHandOver},
            {"corneaFileCount", s.corneaFileCount},
            {"orthoKRefraction",
             {{"sphere", r.sphere}, {"cylinder", r.cylinder}, {"vertexDistance", r.vertexDistance},
              {"axis", r.axis}, {"correction", r.correction}, {"correctionShown", r.correctionShown},
              {"correctionChanged", r.correctionChanged}, {"notMeasured", r.notMeasured},
              {"limitedNote", r.limitedNote}, {"overLimitWarning", r.overLimitWarning}}},
            {"softPage",
             {{"softType", s.softPage.softType}, {"r0", s.softPage.r0}, {"dg", s.softPage.dg},
              {"d0", s.softPage.d0}, {"flattening", s.softPage.flattening},
              {"profileIndex", s.softPage.profileIndex}}},
            {"toricLens", s.toricLens},
            {"eventsEnabled", s.eventsEnabled},
            {"softMode", s.softMode},
            {"lensDataHandedOver", s.lensDataHandedOver},
            {"proposalPending", s.proposalPending},
            {"flatMeridianHorizontal", s.flatMeridianHorizontal},
            {"contourDone", s.contourDone},
            {"showLensCalculate", s.showLensCalculate},
            {"keepTransferPage", s.keepTransferPage},
            {"verdantiaAvailable", s.verdantiaAvailable},
            {"kovaForOrbex", s.kovaForOrbex},
            {"orderListMode", s.orderListMode},
            {"expertMode", s.expertMode},
            {"proposalSwitch", s.proposalSwitch},
            {"tarloPreset", s.tarloPreset},
            {"reverseWarning", s.reverseWarning},
            {"languageCode", s.languageCode},
            {"templatesFolder", s.templatesFolder}};
}

}  // namespace orva::sessiondriver

// The requests orva-session understands: "start", "answer", "state", and
// every session operation under its handler name.
#include <cmath>
#include <functional>

#include <set>

#include "localisation/text_catalogue.h"
#include "localisation/translator.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/version.h"
#include "calc_ops.h"
#include "session_driver.h"

namespace orva::sessiondriver {

using fitting::DisplayState;
using fitting::FittingSession;

// Records each run (program, arguments, working folder) in runs before starting it, then returns
// the platform's result unchanged. A script can therefore inspect what was launched and still see
// real outcomes.
platform::ProcessResult ScriptSystem::runAndWait(const std::filesystem::path& p, const std::vector<std::string>& args,
                                                 const std::filesystem::path& workingDir) {
    runs.push_back({p, args, workingDir});
    return platform::runAndWait(p, args, workingDir);
}

namespace {

// Accepts only values that calc::exactInt turns into an int. A whole number it refuses, whether an
// integer or a float with no fraction, is reported as out of range. Anything else is reported as
// "must be an integer": for example 2.5, because trunc gives 2, which differs from 2.5, or a
// string or a boolean.
int intArg(const json& req, const char* name) {
    if (!req.contains(name)) throw DriverError(std::string("argument '") + name + "' is missing");
    const auto& v = req[name];
    int i = 0;
    if (calc::exactInt(v, i)) return i;
    if (v.is_number_integer() || (v.is_number_float() && std::trunc(v.get<double>()) == v.get<double>()))
        throw DriverError(std::string("argument '") + name + "' is out of range");
    throw DriverError(std::string("argument '") + name + "' must be an integer");
}
// Takes any JSON number, integer or float, as a double. A missing argument and a non-number get
// the same message, and there is no fallback.
double numArg(const json& req, const char* name) {
    if (!req.contains(name) || !req[name].is_number())
        throw DriverError(std::string("argument '") + name + "' must be a number");
    return req[name].get<double>();
}
// An absent flag takes the fallback. A present one must be a JSON boolean, so 0, 1 or "true" are
// refused rather than converted.
bool boolArg(const json& req, const char* name, bool fallback) {
    if (!req.contains(name)) return fallback;
    if (!req[name].is_boolean()) throw DriverError(std::string("argument '") + name + "' must be true or false");
    return req[name].get<bool>();
}
// Only JSON strings pass; a number is not turned into text.
std::string textArg(const json& req, const char* name) {
    if (!req.contains(name) || !req[name].is_string())
        throw DriverError(std::string("argument '") + name + "' must be a text");
    return req[name].get<std::string>();
}

// The window hides some items for the user-interface language; a script
// cannot click what the fitter cannot.
int offeredItem(const FittingSession& s, const char* group, const json& req, const char* name = "item") {
    // The index is read first, so a missing or non-integer item is reported before any visibility
    // or language check.
    const int item = intArg(req, name);
    // A type group of the sub-page not shown (the spherical keratoconus
    // types beside a toric lens) is not there to be clicked.
    if (const auto* shown = s.display().group(group); shown && !shown->visible)
        throw DriverError(std::string(group) + " is not shown on this page");
    // When display().group finds no group of that name, the visibility check above is skipped and
    // only offered() decides. The error names the session's language code so that a script can
    // tell a hidden item from a bad index.
    if (!s.offered(group, item))
        throw DriverError(std::string(group) + " item " + std::to_string(item) + " is not offered in language '" +
                          s.state().languageCode + "'");
    return item;
}

using Op = std::function<DisplayState(FittingSession&, const json&)>;

// Expands to two map entries, "<name>UpClick" and "<name>DownClick", each calling the session
// method of the same name with no arguments and ignoring the request. The op names therefore match
// the method names letter for letter, including any odd spelling, and the macro only works inside
// the map's initialiser list.
#define ORVA_PAIR(name)                                                                             \
    {#name "UpClick", [](FittingSession& s, const json&) { return s.name##UpClick(); }},            \
    {                                                                                               \
        #name "DownClick", [](FittingSession& s, const json&) { return s.name##DownClick(); }      \
    }

// The table is built once, on the first call, as a function-local static keyed by op name. Each Op
// must return a DisplayState; handleRequest discards that value and reads the display again
// afterwards, so operations that return nothing just hand back s.display().
const std::map<std::string, Op>& sessionOps() {
    static const std::map<std::string, Op> ops = {
        ORVA_PAIR(Spinbuttonr0),
        ORVA_PAIR(SpinButtonr0p1),
        ORVA_PAIR(SpinButtoneps),
        ORVA_PAIR(SpinButtondgp1),
        ORVA_PAIR(SpinButtrfl),
        ORVA_PAIR(SpinButtrst),
        // "semiMeridian" (1..4) names the PEMTRO AS value.
        {"SpinButteflUpClick",
         [](FittingSession& s, const json& r) {
             // "semiMeridian" is optional. When present, its integer goes to the PEMTRO overload;
             // when absent, the plain click runs. intArg checks only that it is an integer; the
             // range 1..4 is left to the session.
             return r.contains("semiMeridian") ? s.SpinButteflUpClick(intArg(r, "semiMeridian")) : s.SpinButteflUpClick();
         }},
        {"SpinButteflDownClick",
         [](FittingSession& s, const json& r) {
             // Same choice as the up click: a "semiMeridian" argument selects the PEMTRO overload,
             // and its absence selects the plain one.
             return r.contains("semiMeridian") ? s.SpinButteflDownClick(intArg(r, "semiMeridian"))
                                               : s.SpinButteflDownClick();
         }},
        ORVA_PAIR(SpinButtrflzr),
        ORVA_PAIR(SpinButtr1),
        ORVA_PAIR(SpinButtonr2),
        ORVA_PAIR(SpinButtonr3),
        {"SpinButtzrtoir1UpClick", [](FittingSession& s, const json& r) { return s.SpinButtzrtoir1UpClick(intArg(r, "zone")); }},
        {"SpinButtzrtoir1DownClick", [](FittingSession& s, const json& r) { return s.SpinButtzrtoir1DownClick(intArg(r, "zone")); }},
        {"SpinButtzrtoid0UpClick",
         [](FittingSession& s, const json& r) { return s.SpinButtzrtoid0UpClick(intArg(r, "zone"), boolArg(r, "toric", false)); }},
        {"SpinButtzrtoid0DownClick",
         [](FittingSession& s, const json& r) { return s.SpinButtzrtoid0DownClick(intArg(r, "zone"), boolArg(r, "toric", false)); }},
        {"RadioGroupOZClick", [](FittingSession& s, const json& r) { return s.RadioGroupOZClick(intArg(r, "item")); }},
        {"RadiogroupZRClick",
         [](FittingSession& s, const json& r) { return s.RadiogroupZRClick(offeredItem(s, "RadiogroupZR", r)); }},
        {"RadioGroupZRtoClick",
         [](FittingSession& s, const json& r) { return s.RadioGroupZRtoClick(offeredItem(s, "RadioGroupZRto", r)); }},
        {"RadioGroupKovaNFClick", [](FittingSession& s, const json& r) { return s.RadioGroupKovaNFClick(intArg(r, "item")); }},
        {"changeZrType",
         [](FittingSession& s, const json& r) {
             // The second argument is always false from a script. The display is returned
             // afterwards because this call yields nothing the table can pass on.
             s.changeZrType(intArg(r, "type"), false);
             return s.display();
         }},
        {"Bitbutas6Click", [](FittingSession& s, const json&) { return s.Bitbutas6Click(); }},
        {"bitbutepsanClick", [](FittingSession& s, const json&) { return s.bitbutepsanClick(); }},
        {"BitBtnr0anpClick", [](FittingSession& s, const json&) { return s.BitBtnr0anpClick(); }},
        {"BitBtnrtoanpClick", [](FittingSession& s, const json&) { return s.BitBtnrtoanpClick(); }},
        {"BitBtnrandgtoClick", [](FittingSession& s, const json& r) { return s.BitBtnrandgtoClick(boolArg(r, "toric", false)); }},
        // Keratoconus page.
        ORVA_PAIR(SpinButtr0kc),
        ORVA_PAIR(SpinButtdgkc),
        ORVA_PAIR(SpinButtepskc),
        ORVA_PAIR(SpinButtepskctori),
        ORVA_PAIR(SpinButtr3kc),
        ORVA_PAIR(SpinButtd2kc),
        {"SpinButtd0kcUpClick", [](FittingSession& s, const json&) { return s.SpinButtd0kcUpClick(); }},
        {"SpinButtonokld0TorischDownClicl",
         [](FittingSession& s, const json&) { return s.SpinButtonokld0TorischDownClicl(); }},
        {"BitBtnr0kcClick", [](FittingSession& s, const json&) { return s.BitBtnr0kcClick(); }},
        {"RadGrZRKCClick", [](FittingSession& s, const json& r) { return s.RadGrZRKCClick(offeredItem(s, "RadGrZRKC", r)); }},
        {"RadGrTokcClick", [](FittingSession& s, const json& r) { return s.RadGrTokcClick(offeredItem(s, "RadGrTokc", r)); }},
        {"RadGrProTypClick", [](FittingSession& s, const json& r) { return s.RadGrProTypClick(intArg(r, "item")); }},
        {"changeKcType",
         [](FittingSession& s, const json& r) {
             // "user" defaults to true, so a script's change counts as the fitter's own unless the
             // request says false. The "geometry" and "type" arguments are both required.
             s.changeKcType(intArg(r, "geometry"), intArg(r, "type"), boolArg(r, "user", true));
             return s.display();
         }},
        // PEMTRO page: semi-meridians 1..4, rings 1..3, zones 1..2.
        {"SpinButtlorUpClick", [](FittingSession& s, const json& r) { return s.SpinButtlorUpClick(intArg(r, "semiMeridian")); }},
        {"SpinButtlorDownClick",
         [](FittingSession& s, const json& r) { return s.SpinButtlorDownClick(intArg(r, "semiMeridian")); }},
        ORVA_PAIR(SpinButtband),
        {"SpinButtzr4dUpClick", [](FittingSession& s, const json& r) { return s.SpinButtzr4dUpClick(intArg(r, "zone")); }},
        {"SpinButtzr4dDownClick", [](FittingSession& s, const json& r) { return s.SpinButtzr4dDownClick(intArg(r, "zone")); }},
        {"SpinButtzr4rUpClick",
         [](FittingSession& s, const json& r) {
             // The ring comes first and the semi-meridian second, as the session method takes
             // them; both must be present.
             return s.SpinButtzr4rUpClick(intArg(r, "ring"), intArg(r, "semiMeridian"));
         }},
        {"SpinButtzr4rDownClick",
         [](FittingSession& s, const json& r) {
             return s.SpinButtzr4rDownClick(intArg(r, "ring"), intArg(r, "semiMeridian"));
         }},
        {"CheckBoxNegASClick", [](FittingSession& s, const json& r) { return s.CheckBoxNegASClick(boolArg(r, "checked", true)); }},
        {"CheckBoxKCClick", [](FittingSession& s, const json& r) { return s.CheckBoxKCClick(boolArg(r, "checked", true)); }},
        {"CheckBoxReverseClick",
         [](FittingSession& s, const json& r) { return s.CheckBoxReverseClick(boolArg(r, "checked", true)); }},
        {"BitBtnr123anpClick", [](FittingSession& s, const json&) { return s.BitBtnr123anpClick(); }},
        {"selectPemtroType",
         [](FittingSession& s, const json& r) { return s.selectPemtroType(intArg(r, "type"), boolArg(r, "user", true)); }},
        {"selectPemtroGeometry",
         [](FittingSession& s, const json& r) {
             // As with the other select operations, "user" defaults to true.
             return s.selectPemtroGeometry(intArg(r, "geometry"), boolArg(r, "user", true));
         }},
        {"TalenOfferBTNClick", [](FittingSession& s, const json&) { return s.TalenOfferBTNClick(); }},
        {"FluoSimulationBTNClick", [](FittingSession& s, const json&) { return s.FluoSimulationBTNClick(); }},
        {"PageContChange",
         [](FittingSession& s, const json& r) {
             // With fromNavigation true (the default), the page must be one the NavigationBar
             // group offers, as a click in the bar would. With false, the page index goes to the
             // session unchecked.
             const bool fromNavigation = boolArg(r, "fromNavigation", true);
             const int page = fromNavigation ? offeredItem(s, "NavigationBar", r, "page") : intArg(r, "page");
             return s.PageContChange(fromNavigation, page);
         }},
        {"ButtonhartClick", [](FittingSession& s, const json& r) { return s.ButtonhartClick(boolArg(r, "soft", false)); }},
        {"selectOrbexType",
         [](FittingSession& s, const json& r) { return s.selectOrbexType(intArg(r, "type"), boolArg(r, "user", true)); }},
        {"selectKovaType",
         [](FittingSession& s, const json& r) { return s.selectKovaType(intArg(r, "type"), boolArg(r, "user", true)); }},
        {"selectZrType",
         [](FittingSession& s, const json& r) { return s.selectZrType(intArg(r, "type"), boolArg(r, "user", true)); }},
        {"selectKcType",
         [](FittingSession& s, const json& r) { return s.selectKcType(intArg(r, "type"), boolArg(r, "user", true)); }},
        {"showGeometryAdvice",
         [](FittingSession& s, const json& r) {
             // "toricity" may be any number and is passed on as a double. The display is read back
             // afterwards.
             s.showGeometryAdvice(intArg(r, "type"), numArg(r, "toricity"));
             return s.display();
         }},
        {"mouseEntered",
         [](FittingSession& s, const json& r) {
             // Only the group name is passed; the display is read back afterwards.
             s.mouseEntered(textArg(r, "group"));
             return s.display();
         }},
        {"typeGroupClick",
         [](FittingSession& s, const json& r) { return s.typeGroupClick(textArg(r, "group"), intArg(r, "item")); }},
        // lumaNox page and its refraction entry.
        ORVA_PAIR(SpinButtonLumanoxKorrektionsWert),
        {"SpinButtr1kcUpClick", [](FittingSession& s, const json& r) { return s.SpinButtr1kcUpClick(boolArg(r, "steep", false)); }},
        {"SpinButtr1kcDownClick", [](FittingSession& s, const json& r) { return s.SpinButtr1kcDownClick(boolArg(r, "steep", false)); }},
        {"SpinButtr2kcUpClick", [](FittingSession& s, const json& r) { return s.SpinButtr2kcUpClick(boolArg(r, "steep", false)); }},
        {"SpinButtr2kcDownClick", [](FittingSession& s, const json& r) { return s.SpinButtr2kcDownClick(boolArg(r, "steep", false)); }},
        ORVA_PAIR(SpinButtd1kc),
        ORVA_PAIR(SpinButtkld0),
        ORVA_PAIR(SpinButtbb),
        ORVA_PAIR(SpinButtrb),
        ORVA_PAIR(SpinButtepsper),
        {"ButtoklrandClick", [](FittingSession& s, const json&) { return s.ButtoklrandClick(); }},
        {"ButtoklranrClick", [](FittingSession& s, const json&) { return s.ButtoklranrClick(); }},
        {"selectLumanoxType",
         [](FittingSession& s, const json& r) { return s.selectLumanoxType(intArg(r, "type"), boolArg(r, "user", true)); }},
        {"EditLumanoxKorrektionswertChange",
         [](FittingSession& s, const json& r) {
             // Both the field name and its new text are required strings.
             return s.EditLumanoxKorrektionswertChange(textArg(r, "field"), textArg(r, "text"));
         }},
        {"CyleditExit", [](FittingSession& s, const json& r) { return s.CyleditExit(textArg(r, "field")); }},
        {"EditLumanoxKorrektionswertKeyDown",
         [](FittingSession& s, const json& r) {
             // The key is passed as an integer code.
             return s.EditLumanoxKorrektionswertKeyDown(textArg(r, "field"), intArg(r, "key"));
         }},
        {"FieldExit", [](FittingSession& s, const json&) { return s.FieldExit(); }},
        {"ComboBox1Change", [](FittingSession& s, const json& r) { return s.ComboBox1Change(intArg(r, "item")); }},
        // Soft page.
        {"RadioGroupWeichClick",
         [](FittingSession& s, const json& r) { return s.RadioGroupWeichClick(offeredItem(s, "RadioGroupWeich", r)); }},
        {"RadioGroupCSProfilClick",
         [](FittingSession& s, const json& r) { return s.RadioGroupCSProfilClick(intArg(r, "item")); }},
        {"SpinButtsorelleUpClick",
         [](FittingSession& s, const json& r) { return s.SpinButtsorelleUpClick(textArg(r, "field")); }},
        {"SpinButtsorelleDownClick",
         [](FittingSession& s, const json& r) { return s.SpinButtsorelleDownClick(textArg(r, "field")); }},
        {"refresh", [](FittingSession& s, const json&) { return s.refresh(); }},
        {"activate",
         [](FittingSession& s, const json&) {
             // activate() returns nothing, so the table answers with the current display.
             s.activate();
             return s.display();
         }},
        {"close",
         [](FittingSession& s, const json&) {
             // After close the display is still returned. handleRequest also reports the session's
             // closed() flag in the answer.
             s.close();
             return s.display();
         }},
    };
    // Returns a reference to the static table, so later lookups do not rebuild it.
    return ops;
}

#undef ORVA_PAIR

// The hint list's double click writes the template language file "Default".
// Without windows only the messages go in, as the window writes them.
std::filesystem::path writeDefaultLanguageFile(const std::filesystem::path& programDir) {
    // A missing or unreadable ORVA.INI is replaced by an empty IniFile, so the DATABASE path then
    // reads as an empty text before joinConfigured combines it with the program folder.
    const auto ini = platform::IniFile::load(programDir / "ORVA.INI").value_or(platform::IniFile{});
    localisation::Translator translator;
    translator.setLanguageFolder(platform::joinConfigured(programDir, ini.readString("PATH", "DATABASE", "")));
    const auto path = translator.languageFilePath("Default");
    std::string error;
    // Failing to load the "Default" language file ends the request with the loader's error text,
    // and nothing is written.
    auto file = platform::IniFile::load(path, &error);
    if (!file) throw DriverError(error);
    // Ids are compared in lower-case ASCII. Of catalogue entries whose ids differ only by case,
    // only the first is written.
    std::set<std::string> written;
    for (const auto& entry : localisation::textCatalogue()) {
        if (!written.insert(localisation::lowerAscii(entry.id)).second) continue;
        // Each German text is joined into a single line for the file and stored under the message
        // section with its id.
        file->writeString(localisation::kMessageSection, entry.id, localisation::joinLinesForFile(entry.german));
    }
    // A failed save ends the request with the saver's error. On success, the path written becomes
    // the "file" value of the answer.
    if (!file->save(path, &error)) throw DriverError(error);
    return path;
}

// Drains the prompter's shown messages into id/text pairs and clears them, so each answer carries
// only the messages shown while its own request ran.
json messagesJson(fitting::ScriptedPrompter& prompter) {
    json out = json::array();
    for (const auto& m : prompter.shown) out.push_back({{"id", m.id}, {"text", m.text}});
    prompter.shown.clear();
    return out;
}

// A start replaces the script system with a fresh one, clearing recorded runs and earlier
// settings. It closes the previous order installation before the new program folder is set, so a
// later "order" request opens that folder's database.
void start(Driver& d, const json& req) {
    d.system = ScriptSystem{};
    closeOrders(d);
    d.system.program = textArg(req, "programDir");
    // Without "workingDir", the working folder is the program folder.
    d.system.working = req.contains("workingDir") ? textArg(req, "workingDir") : d.system.program.string();
    if (req.contains("args")) {
        if (!req["args"].is_array()) throw DriverError("argument 'args' must be an array of texts");
        // Every element of "args" must be a string. A non-string element is refused with the same
        // message as a non-array.
        for (const auto& a : req["args"]) {
            if (!a.is_string()) throw DriverError("argument 'args' must be an array of texts");
            d.system.commandParameters.push_back(a.get<std::string>());
        }
    }
    // The host language defaults to "DEU" when the request names none.
    d.system.language = req.contains("language") ? textArg(req, "language") : "DEU";
    d.system.version = platform::versionText(platform::programVersion());
    d.system.fileDate = platform::buildConfigureDate();
    fitting::StartOptions options;
    // databaseOpened defaults to true. supplierPort and zf are only set when given, so
    // StartOptions keeps its own defaults otherwise.
    options.databaseOpened = boolArg(req, "databaseOpened", true);
    if (req.contains("supplierPort")) options.supplierPort = textArg(req, "supplierPort");
    if (req.contains("zf")) options.zf = intArg(req, "zf");
    // The new session is built on the driver's prompter, which start never resets. Answers queued
    // by an earlier "answer" request therefore serve the questions asked during this start.
    d.session = std::make_unique<FittingSession>(d.prompter);
    d.session->start(d.system, options);
}

}  // namespace

// "answer" and "start" work without a session; every other op needs a session created by "start".
// Whatever ran, the answer gets "ok" true, then display and closed while a session exists, then
// the messages shown.
json handleRequest(Driver& d, const json& req) {
    if (!req.is_object() || !req.contains("op") || !req["op"].is_string())
        throw DriverError("a request is an object with \"op\"");
    const std::string op = req["op"].get<std::string>();
    json answer = {{"ok", true}};
    if (op == "answer") {
        if (!req.contains("values") || !req["values"].is_array())
            throw DriverError("argument 'values' must be an array of \"yes\" and \"no\"");
        // All values are checked before any is queued. For example, ["yes","maybe"] fails on
        // "maybe" and queues nothing, not even the "yes".
        for (const auto& v : req["values"]) {
            const std::string a = v.is_string() ? v.get<std::string>() : "";
            if (a != "yes" && a != "no") throw DriverError("an answer is \"yes\" or \"no\"");
        }
        for (const auto& v : req["values"])
            d.prompter.answers.push_back(v.get<std::string>() == "yes" ? fitting::Answer::yes : fitting::Answer::no);
    } else if (op == "start") {
        start(d, req);
    } else if (!d.session) {
        // Requests sent before the first start land here, except "answer", which only fills the
        // prompter's queue.
        throw DriverError("no session: send {\"op\":\"start\",...} first");
    } else if (op == "state") {
        answer["state"] = stateJson(d.session->state());
    } else if (op == "LensCalculateBTNClick") {
        static const char* const routes[] = {"none", "refraction", "finalCalculation"};
        // The route is named by its numeric value, so this table's order must follow the
        // enumeration's order.
        answer["route"] = routes[static_cast<int>(d.session->LensCalculateBTNClick())];
    } else if (op == "CalculateBtnClick") {
        // The lines returned by CalculateBtnClick go into the answer as "lines".
        answer["lines"] = d.session->CalculateBtnClick();
    } else if (op == "ORBEXDemoGroupClick" || op == "KOVADemoGroupClick" || op == "ZRDemoGroupClick") {
        // Stripping "Click" from the op gives the group name; for example, "KOVADemoGroupClick"
        // becomes "KOVADemoGroup". That name is used both for the offered check and as
        // DemoGroupClick's argument.
        const std::string group = op.substr(0, op.size() - std::string("Click").size());
        const auto picture = d.session->DemoGroupClick(group, offeredItem(*d.session, group.c_str(), req));
        answer["picture"] = {{"caption", picture->caption}, {"file", picture->file}};
    } else if (op == "PemtroBoxDblClick") {
        // The double click is accepted only on the PEMTRO page and only when item 0 of PemtroBox
        // is offered.
        if (d.session->state().currentPage != fitting::FamilyPage::pemtro || !d.session->offered("PemtroBox", 0))
            throw DriverError("the PEMTRO hint list is not shown");
        answer["file"] = writeDefaultLanguageFile(d.system.program).string();
    } else if (op == "order") {
        // The stored order row is answered under "order".
        answer["order"] = orderRequest(d, req);
    } else {
        const auto& ops = sessionOps();
        const auto it = ops.find(op);
        // An op that is neither handled above nor in the table ends the request with its name in
        // the error.
        if (it == ops.end()) throw DriverError("unknown op '" + op + "'");
        // The DisplayState the op returns is ignored; the display is read again just below.
        it->second(*d.session, req);
    }
    // Display and closed are added after every request once a session exists, including "answer"
    // and "state".
    if (d.session) {
        answer["display"] = displayJson(d.session->display());
        answer["closed"] = d.session->closed();
    }
    // Messages are always included, even before any session; the array is empty when nothing was
    // shown.
    answer["messages"] = messagesJson(d.prompter);
    return answer;
}

}  // namespace orva::sessiondriver

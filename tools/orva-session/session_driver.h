#pragma once
// The driver's state between lines: the session, its system and the answers
// queued for coming questions.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "fitting/fitting_session.h"
#include "platform/fixed_system.h"

namespace orva::sessiondriver {

using json = nlohmann::json;

struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The host's side as a script sets it; programs run for real.
class ScriptSystem : public platform::FixedSystem {
public:
    platform::ProcessResult runAndWait(const std::filesystem::path& p, const std::vector<std::string>& args,
                                       const std::filesystem::path& workingDir) override;
};

struct OrderInstallation;

struct Driver {
    Driver();
    ~Driver();
    ScriptSystem system;
    fitting::ScriptedPrompter prompter;
    std::unique_ptr<fitting::FittingSession> session;
    // The order database and record store of the program folder, opened by
    // the first "order" request.
    std::unique_ptr<OrderInstallation> orders;
};

// "order": puts the lens in front on the order list as the window's
// refraction and order dialogs do; answers with the stored row.
json orderRequest(Driver& driver, const json& request);
// A new start opens the order database of its own program folder.
void closeOrders(Driver& driver);

json displayJson(const fitting::DisplayState& d);
json stateJson(const fitting::FittingState& s);

// Runs one request; the answer carries "ok", the display state and the
// messages shown while it ran.
json handleRequest(Driver& driver, const json& request);

}  // namespace orva::sessiondriver

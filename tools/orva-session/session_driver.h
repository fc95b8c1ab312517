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

struct Driver {
    ScriptSystem system;
    fitting::ScriptedPrompter prompter;
    std::unique_ptr<fitting::FittingSession> session;
};

json displayJson(const fitting::DisplayState& d);
json stateJson(const fitting::FittingState& s);

// Runs one request; the answer carries "ok", the display state and the
// messages shown while it ran.
json handleRequest(Driver& driver, const json& request);

}  // namespace orva::sessiondriver

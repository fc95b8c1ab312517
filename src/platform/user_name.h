#pragma once

#include <string>

namespace orva::platform {

// The name the user logged in with; falls back to the account of the
// process (a session without a terminal has no login name), then to USER.
// Empty only when all of these are unknown.
std::string loginUserName();

}  // namespace orva::platform

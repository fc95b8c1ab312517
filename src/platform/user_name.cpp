/*
 * Finds a user name in order: the terminal's login name, then the password entry of the effective
 * user id, then the USER and LOGNAME variables. It returns the first non-empty one, or an empty
 * string.
 */
#include "platform/user_name.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace orva::platform {

std::string loginUserName() {
    char buffer[256];
    if (::getlogin_r(buffer, sizeof buffer) == 0 && buffer[0] != '\0') return buffer;

    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system sets no limit, and 16384 bytes are used then.
    std::vector<char> scratch(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, scratch.data(), scratch.size(), &found) == 0 && found &&
        found->pw_name && found->pw_name[0] != '\0') {
        return found->pw_name;
    }
    for (const char* name : {"USER", "LOGNAME"}) {
        if (const char* v = std::getenv(name); v && *v) return v;
    }
    return {};
}

}  // namespace orva::platform

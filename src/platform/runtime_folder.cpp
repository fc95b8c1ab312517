/*
 * Gives the process a private XDG_RUNTIME_DIR for the lifetime of one object when the session
 * lacks one, and removes it again in the destructor.
 */
#include "platform/runtime_folder.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace orva::platform {

PrivateRuntimeFolder::PrivateRuntimeFolder() {
    const char* current = std::getenv("XDG_RUNTIME_DIR");
    if (current && *current) return;
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    // mkdtemp makes the folder 0700 and never takes one that exists.
    std::string templ = (temp / "orva-runtime-XXXXXX").string();
    // mkdtemp writes the chosen name into the buffer of templ; on failure nothing is set and the
    // destructor does nothing.
    if (!::mkdtemp(templ.data())) return;
    made_ = templ;
    ::setenv("XDG_RUNTIME_DIR", templ.c_str(), 1);
}

PrivateRuntimeFolder::~PrivateRuntimeFolder() {
    if (made_.empty()) return;
    ::unsetenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    std::filesystem::remove_all(made_, ec);
}

}  // namespace orva::platform

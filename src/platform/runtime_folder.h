#pragma once
// Qt's GUI start looks up the user's runtime folder (XDG_RUNTIME_DIR) and
// warns on the terminal when the session has none, as under su, sudo, cron
// or a service. A command-line tool that paints (the order form) then gets a
// folder of its own for its run instead: private (0700), in the temporary
// folder, removed at the end.

#include <filesystem>

namespace orva::platform {

class PrivateRuntimeFolder {
public:
    // Sets XDG_RUNTIME_DIR to a new private folder when it is unset or empty;
    // changes nothing when the session has one.
    PrivateRuntimeFolder();
    ~PrivateRuntimeFolder();
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

    // The folder made for this run; empty when the session's own is used.
    const std::filesystem::path& made() const { return made_; }

private:
    std::filesystem::path made_;
};

}  // namespace orva::platform

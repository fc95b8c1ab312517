#pragma once
// The subcommands of orva that work on the configured order store.

#include <QStringList>
#include <QTextStream>

#include <filesystem>

namespace orva::tools {

struct CommandIo {
    QTextStream& out;
    QTextStream& err;
};

// args: the words after the program folder option, e.g. {"orders", "list"}.
// Returns the exit code: 0 done, 1 failed, 2 wrong usage.
int runOrderCommand(const std::filesystem::path& programDir, const QStringList& args, CommandIo io);

}  // namespace orva::tools

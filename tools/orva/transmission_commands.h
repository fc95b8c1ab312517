#pragma once
// The subcommands of orva that send, print and export orders and upload
// files to the maker.

#include <QStringList>

#include <filesystem>

#include "orders_commands.h"

namespace orva::tools {

bool isTransmissionCommand(const QString& word);

// args: the words after the program folder option, e.g. {"print", "--pdf", "f.pdf"}.
// Returns the exit code: 0 done, 1 failed, 2 wrong usage.
int runTransmissionCommand(const std::filesystem::path& programDir, const QStringList& args, CommandIo io);

}  // namespace orva::tools

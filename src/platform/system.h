#pragma once
// What the session asks of the operating system, behind one interface so a
// test can give it a program folder, a language and a contour program of its
// own. HostSystem is the real one; FixedSystem (fixed_system.h) the one for
// tests and demos.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/process.h"
#include "platform/version.h"

namespace orva::platform {

class System {
public:
    virtual ~System() = default;
    virtual std::filesystem::path programFolder() const = 0;
    virtual std::filesystem::path workingFolder() const = 0;
    // Command-line parameters after the options this layer takes.
    virtual std::vector<std::string> parameters() const = 0;
    // The user's Windows language abbreviation, e.g. "DEU".
    virtual std::string languageCode() const = 0;
    virtual std::string userName() const = 0;
    virtual std::string versionText() const = 0;
    virtual CalendarDate programFileDate() const = 0;
    virtual ProcessResult runAndWait(const std::filesystem::path& program, const std::vector<std::string>& args,
                                     const std::filesystem::path& workingDir) = 0;
};

class HostSystem : public System {
public:
    // The program folder is settled here, once, by chooseProgramFolder; making
    // the user's own on first start is startProgramFolder's (program_folder.h).
    explicit HostSystem(CommandLine commandLine);

    std::filesystem::path programFolder() const override { return programFolder_; }
    std::filesystem::path workingFolder() const override;
    std::vector<std::string> parameters() const override { return parameters_; }
    std::string languageCode() const override;
    std::string userName() const override;
    std::string versionText() const override;
    CalendarDate programFileDate() const override;
    ProcessResult runAndWait(const std::filesystem::path& program, const std::vector<std::string>& args,
                             const std::filesystem::path& workingDir) override;

private:
    std::filesystem::path programFolder_;
    std::vector<std::string> parameters_;
};

}  // namespace orva::platform

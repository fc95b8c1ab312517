/*
 * Marks the contour hand-back as cancelled by replacing the status file with the single line
 * CANCEL.
 */
#include "fitting/contour_status.h"

#include "platform/text_file.h"

namespace orva::fitting {

bool konturabbr(const std::filesystem::path& programDir, std::string* error) {
    return platform::writeFileAtomic(programDir / kContourStatusFileName, "CANCEL\r\n", error);
}

}  // namespace orva::fitting

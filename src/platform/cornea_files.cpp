/*
 * Looks in the hand-over file's folder for a cornea contour file, tries candidates in a fixed
 * order and passes the first acceptable one to engine::parseCorneaFile. A candidate must be found
 * by name regardless of case, written close in time to the hand-over file, within the size limit,
 * readable and parsable. Each refusal adds a note. readCorneaFile reports which kind of file was
 * used, together with the notes of those refused.
 */
#include "platform/cornea_files.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "platform/text_file.h"

namespace orva::platform {

namespace fs = std::filesystem;

namespace {

// Compared with the absolute time-stamp difference in days; 5.78e-5 days is just under 5 s.
constexpr double kCommonFileWindowDays = 5.78e-5;  // 5 seconds
constexpr double kEyeFileWindowDays = 0.5;

bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Hosts on Windows do not care about the case of a name; we look for the exact
// name first and then for one that differs only in case.
std::optional<fs::path> findFile(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    const fs::path exact = dir / name;
    if (fs::is_regular_file(exact, ec)) return exact;
    // Any directory error ends the scan with no result, as does an error in the file-type test,
    // since both share ec.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (sameNameIgnoringCase(it->path().filename().string(), name) && it->is_regular_file(ec)) return it->path();
    }
    return std::nullopt;
}

enum class Side { left, right, other };

Side sideOf(const std::string& eyeSide) {
    if (eyeSide == "L" || eyeSide == "OS") return Side::left;
    if (eyeSide == "R" || eyeSide == "OD") return Side::right;
    return Side::other;
}

struct Attempt {
    bool used = false;
    std::string note;
};

Attempt tryFile(const fs::path& file, const fs::path& handOverFile, double windowDays, const engine::TRadSatz& cornea,
                engine::MeasuredProfile& measured) {
    const std::string name = file.filename().string();
    double days = 0;
    // The negated comparison also refuses a NaN difference. For example, a file written 3 hours
    // apart is 0.125 days off, which is inside the 0.5-day window.
    if (!fileAgeDifferenceDays(file, handOverFile, days) || !(std::fabs(days) < windowDays))
        return {false, name + ": not written together with the hand-over file"};
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) return {false, name + ": cannot be read"};
    if (size > kMaxCorneaFileBytes) return {false, name + ": too large for a cornea file"};
    std::string error;
    const auto bytes = readBinaryFile(file, &error);
    if (!bytes) return {false, name + ": " + error};
    const engine::CorneaFileResult r = engine::parseCorneaFile(*bytes, cornea, measured);
    if (!r.usable) return {false, name + ": " + r.detail};
    return {true, {}};
}

void addNote(std::string& notes, const std::string& note) {
    if (note.empty()) return;
    if (!notes.empty()) notes += "; ";
    notes += note;
}

}  // namespace

bool fileAgeDifferenceDays(const fs::path& a, const fs::path& b, double& days) {
    std::error_code ea, eb;
    const auto ta = fs::last_write_time(a, ea);
    const auto tb = fs::last_write_time(b, eb);
    if (ea || eb) return false;
    const std::chrono::duration<double> diff = ta - tb;
    // Converts seconds to days, so 43200 s gives 0.5; the sign follows a minus b.
    days = diff.count() / 86400.0;
    return true;
}

CorneaFileImport readCorneaFile(const fs::path& handOverFile, const std::string& eyeSide,
                                const engine::TRadSatz& cornea, engine::MeasuredProfile& measured) {
    CorneaFileImport out;
    fs::path dir = handOverFile.parent_path();
    if (dir.empty()) dir = ".";

    const std::string common = "Cornea_F.Dat";
    // If the common file is used, the search ends with result 1; otherwise its note is kept and
    // the eye files are tried.
    if (auto f = findFile(dir, common)) {
        out.file = *f;
        const Attempt a = tryFile(*f, handOverFile, kCommonFileWindowDays, cornea, measured);
        if (a.used) {
            out.result = 1;
            return out;
        }
        addNote(out.note, a.note);
    }

    const Side side = sideOf(eyeSide);
    // For an unknown side the common name is tried again with the half-day window, so a common
    // file 60 s off fails first and may still be used here.
    const std::string eyeFile = side == Side::left ? "Cornea_F.OS" : side == Side::right ? "Cornea_F.OD" : common;
    if (auto f = findFile(dir, eyeFile)) {
        out.file = *f;
        const Attempt a = tryFile(*f, handOverFile, kEyeFileWindowDays, cornea, measured);
        if (a.used) out.result = 1;
        addNote(out.note, a.note);
        // A found eye file ends the search whether or not it was used, so the plain Cornea file is
        // tried only when the Cornea_F eye file is not found.
        return out;
    }

    // An eye side that is neither left nor right keeps the common name here too.
    const std::string plainFile = side == Side::left ? "Cornea.OS" : side == Side::right ? "Cornea.OD" : common;
    if (auto f = findFile(dir, plainFile)) {
        out.file = *f;
        const Attempt a = tryFile(*f, handOverFile, kEyeFileWindowDays, cornea, measured);
        if (a.used) out.result = 2;
        addNote(out.note, a.note);
    }
    return out;
}

}  // namespace orva::platform

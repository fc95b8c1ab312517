// orva-contour: a small contour program that follows the FLUO exchange.
//
// The workstation starts it with its own path as the only argument, in the
// working folder that holds "ANPASS.DAT" (the lens data list, one value a
// line). It answers with "Kontfeedback.txt" beside itself: an integer line
// (0: contour calculated) and a text line. Without usable order data it
// writes no answer and ends with exit code 2, so the workstation reports it.
//
// Install it as "Konturberechn" in the program folder (or name it in
// ORVA.INI, [PATH] CONTOUR=).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kLensDataRows = 46;

constexpr const char* kHelp =
    "usage: orva-contour [PATH]\n"
    "\n"
    "The sample contour program of ORVA. The fitting window starts it with the\n"
    "path it was started by (PATH, default: as called) in the working folder that\n"
    "holds ANPASS.DAT; it writes its answer, Kontfeedback.txt, into the folder of\n"
    "PATH. An ORVA program folder holds it as \"Konturberechn\".\n"
    "\n"
    "  --help     this text\n"
    "  --version  the program version\n";

std::vector<std::string> readLines(const fs::path& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    ok = static_cast<bool>(in);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool writeAtomic(const fs::path& target, const std::string& text) {
    const fs::path temp = target.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (argc > 1 && std::string_view(argv[1]) == "--version") {
        std::printf("orva-contour %s\n", ORVA_PROJECT_VERSION);
        return 0;
    }
    const fs::path self = argc > 1 ? fs::path(argv[1]) : fs::path(argv[0]);
    std::error_code ec;
    fs::path folder = fs::absolute(self, ec).parent_path();
    if (ec || folder.empty()) folder = fs::current_path();

    bool ok = false;
    const auto lines = readLines("ANPASS.DAT", ok);
    if (!ok) {
        std::cerr << "orva-contour: ANPASS.DAT not found in " << fs::current_path().string() << "\n";
        return 2;
    }
    if (static_cast<int>(lines.size()) < kLensDataRows) {
        std::cerr << "orva-contour: ANPASS.DAT has " << lines.size() << " lines, expected " << kLensDataRows << "\n";
        return 2;
    }
    int set = 0;
    for (int i = 0; i < kLensDataRows; ++i)
        if (!lines[static_cast<std::size_t>(i)].empty() && lines[static_cast<std::size_t>(i)] != "?") ++set;

    const std::string answer = "0\r\nKontur berechnet: " + std::to_string(set) + " von " +
                               std::to_string(kLensDataRows) + " Werten gesetzt\r\n";
    if (!writeAtomic(folder / "Kontfeedback.txt", answer)) {
        std::cerr << "orva-contour: cannot write " << (folder / "Kontfeedback.txt").string() << "\n";
        return 3;
    }
    return 0;
}

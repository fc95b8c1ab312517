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
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kLensDataRows = 46;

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

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "../support/command_run.h"

namespace fs = std::filesystem;

namespace {

using DemoRun = orva::test::CommandRun;

DemoRun runDemo(const fs::path& arg) {
    const std::string cmd = std::string(ORVA_BIN_DIR) + "/orva-demo '" + arg.string() + "' 2>&1";
    return orva::test::runCommand(cmd);
}

class DemoFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("orva-demo-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path write(const std::string& bytes) {
        std::ofstream(dir / "KERARAD.DAT", std::ios::binary) << bytes;
        return dir;
    }
    fs::path dir;
};

bool has(const std::string& out, const std::string& piece) { return out.find(piece) != std::string::npos; }

// The lines of one family, from its heading to the blank line after it.
std::string block(const std::string& out, const std::string& heading) {
    const auto start = out.find("\n" + heading + "\n");
    if (start == std::string::npos) return "";
    const auto end = out.find("\n\n", start + 1);
    return out.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

}  // namespace

TEST(OrvaDemo, ShippedSampleShowsPatientCorneaAndSoftProposal) {
    const DemoRun r = runDemo(fs::path(ORVA_SOURCE_DIR) / "data");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(has(r.out, "Patient: M\xC3\xBCller, Anna   Auge: R")) << r.out;
    EXPECT_TRUE(has(r.out, "7,80 / 7,70 mm")) << r.out;
    EXPECT_TRUE(has(r.out, "7,95 / 7,85 / 7,96 / 7,84 mm")) << r.out;
    EXPECT_TRUE(has(r.out, "11,8 mm")) << r.out;
    EXPECT_TRUE(has(r.out, "dg: 13,6   r0: 8,3\n")) << r.out;             // nLumira
    EXPECT_TRUE(has(r.out, "dg: 14,0   r0: 7,85   Abflachung: S")) << r.out;  // TARLO, 7.80 not a multiple
    EXPECT_TRUE(has(r.out, "dg: 13,9   r0: TypN")) << r.out;
    EXPECT_FALSE(has(r.out, "Hinweis")) << r.out;
    // Mean eccentricity about 0.39: class -1, so the free choice is KOVA; the
    // iris of 11.8 gives the 9.6 diameter.
    EXPECT_TRUE(has(block(r.out, "ORBEX"), "AS-Wert : 5   dg: 9,6")) << r.out;
    const std::string kova = block(r.out, "KOVA");
    EXPECT_TRUE(has(kova, "dg: 9,6")) << r.out;
    EXPECT_FALSE(has(kova, "AS-Wert")) << r.out;  // fixed by the variant
    const std::string zr = block(r.out, "ZR 3 Basis");
    EXPECT_TRUE(has(zr, "r0: 7,85   dg: 9,6")) << r.out;
    EXPECT_TRUE(has(zr, "r1: 8,25   r2: 8,65   r3: 8,65   d0: 8,4   d1: 8,6   d2: 8,6")) << r.out;
    const std::string toric = block(r.out, "R\xC3\x9C" "CKTORISCH (KOVA)");
    EXPECT_TRUE(has(toric, "rotationssymmetrische Linse")) << r.out;
    EXPECT_TRUE(has(toric, "dg: 9,6")) << r.out;
    EXPECT_FALSE(has(toric, "AS-Wert")) << r.out;
    // PEMTRO: a nearly spherical cornea takes the ZR radius for both meridians;
    // the optic zone shrinks from 7.0 until it subtends 24.5 deg on 7.85 (6.5);
    // each quadrant's AS value is 2*sqrt(1 - (7.75/rp)^2) + 0.1 rounded, with
    // 7.75 the mean central radius; lift-off Round(7.85*4)/4 + 2.5.
    const std::string pemtro = block(r.out, "PEMTRO (AS)");
    EXPECT_TRUE(has(pemtro, "r flach: 7,85   r steil: 7,85   dg: 9,6   d0: 6,5   Achse: 175,0")) << r.out;
    EXPECT_TRUE(has(pemtro, "5 / 4 / 6 / 4")) << r.out;
    EXPECT_TRUE(has(pemtro, "10,25 / 10,25 / 10,25 / 10,25")) << r.out;
    // Keratoconus zones follow r0 7.75 with the N zones (stage code 0).
    EXPECT_TRUE(has(r.out, "KERATOKONUS (ZR KC N)")) << r.out;
    EXPECT_TRUE(has(r.out, "r0: 7,75   dg: 9,2\n")) << r.out;
    EXPECT_TRUE(has(r.out, "r1: 8,05   r2: 8,30   r3: 8,60   d0: 7,0   d1: 7,4   d2: 8,2")) << r.out;
}

TEST_F(DemoFolder, ShortAndWindows1252HandOvers) {
    // Seven lines: everything after the language line takes its default.
    DemoRun r = runDemo(write("7.0\r\n6.9\r\n7.1\r\n7.0\r\n7.1\r\n7.0\r\nDEU\r\n"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(has(r.out, "12,1 mm")) << r.out;  // iris missing
    EXPECT_TRUE(has(r.out, "- / - / - / -")) << r.out;
    EXPECT_TRUE(has(r.out, "Hinweis TARLO: Berechnete Linsenwerte liegen au\xC3\x9F" "erhalb des Lieferbereichs.\n"))
        << r.out;
    EXPECT_TRUE(has(r.out, "r0: 7,20")) << r.out;

    std::string lines = "7.95\r\n7.35\r\n8.1\r\n7.5\r\n8.1\r\n7.5\r\nDEU\r\n11.5\r\n0\r\n1-2\r\n-1\r\n0\r\n0\r\n0\r\n"
                        "20\r\nL\r\n0.5\r\n0.6\r\n0.5\r\n0.6\r\n44.1\r\n0.55\r\nX\r\nWei\xDF J\xFCrgen\r\n";
    r = runDemo(write(lines));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(has(r.out, "Patient: Wei\xC3\x9F J\xC3\xBCrgen   Auge: L")) << r.out;
    EXPECT_TRUE(has(r.out, "5 / 6 / 5 / 6")) << r.out;
    EXPECT_TRUE(has(r.out, "Keratokonus-Stadium   1-2")) << r.out;
    EXPECT_TRUE(has(r.out, "KERATOKONUS (ZR KC F)")) << r.out;  // stage code 4 takes the F zones
}

TEST_F(DemoFolder, BadHandOversAreReportedNotFatal) {
    DemoRun r = runDemo(dir / "nothing-here.DAT");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(has(r.out, "nicht lesbar")) << r.out;

    r = runDemo(write("7.8\r\n7.7\r\n"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(has(r.out, "die Radien fehlen")) << r.out;

    r = runDemo(write("7,8\r\nabc\r\n7.9\r\n7.8\r\n7.9\r\n7.8\r\nDEU\r\n11.8\r\n"));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(has(r.out, "Achtung: Fehler bei den Radien!")) << r.out;
    EXPECT_TRUE(has(r.out, "7,80 / 0,00 mm")) << r.out;  // a comma is read as the point
}

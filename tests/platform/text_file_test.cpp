/*
 * Checks the host text helpers. Reading a file decodes its bytes to UTF-8: a UTF-16 byte order
 * mark picks UTF-16, valid UTF-8 stays, and anything else is read as Windows-1252. Converting
 * UTF-8 back to Windows-1252 either puts "?" for missing characters or gives no result at all. The
 * file also covers splitting at CR, LF and CRLF, and atomic writes, where a forked child with an
 * 8-byte file size limit makes one write fail so the parent can inspect what it left.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "platform/text_file.h"
#include "temp_dir.h"

using namespace orva::platform;
using orva::testing::TempDir;

namespace {

void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// A sample that cannot be read counts as a failure and yields no lines, so the callers' ASSERT_GE
// on the size stops before indexing.
std::vector<std::string> sampleLines(const char* name) {
    auto text = readHostTextFile(std::filesystem::path(ORVA_TEST_DATA) / "platform" / name);
    EXPECT_TRUE(text.has_value());
    return splitLines(text.value_or(""));
}

}  // namespace

TEST(HostText, HandOverSamplesDecodeToUtf8) {
    const auto cp1252 = sampleLines("kerarad-cp1252.dat");
    ASSERT_GE(cp1252.size(), 24u);
    EXPECT_EQ(cp1252[0], "7.95");
    EXPECT_EQ(cp1252[23], "Wei\u00DF J\u00FCrgen");

    const auto bom = sampleLines("kerarad-utf8-bom.dat");
    ASSERT_GE(bom.size(), 24u);
    EXPECT_EQ(bom[0], "6.40");  // the BOM is gone, the number readable
    EXPECT_EQ(bom[23], "\u00C7elik, Aylin");
}

TEST(HostText, EncodingChoice) {
    struct Case { std::string bytes; std::string utf8; const char* why; };
    // The UTF-16 inputs contain zero bytes, so they are built with an explicit length of 6; a
    // plain literal would end at the first zero. Worked pair: after FF FE, the units D83D and DE00
    // give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    const Case cases[] = {
        {"M\xC3\xBCller", "M\u00FCller", "valid UTF-8 stays"},
        {"M\xFCller", "M\u00FCller", "invalid UTF-8 is Windows-1252"},
        {"\x80 \x8A\x9F \x81", "\u20AC \u0160\u0178 \u0081", "0x80-0x9F use the Windows table"},
        {"\xC0\xAF", "\u00C0\u00AF", "an overlong form is no UTF-8"},
        {"\xED\xA0\x80", "\u00ED\u00A0\u20AC", "an encoded surrogate is no UTF-8"},
        {std::string("\xFF\xFE" "A\0\xFC\0", 6), "A\u00FC", "UTF-16 LE by BOM"},
        {std::string("\xFE\xFF\0A\0\xFC", 6), "A\u00FC", "UTF-16 BE by BOM"},
        {std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\U0001F600", "UTF-16 surrogate pair"},
        {"\xEF\xBB\xBF" "abc", "abc", "UTF-8 BOM removed"},
        {"\xEF\xBB\xBF" "M\xC3\xBCller", "M\u00FCller", "UTF-8 after a BOM stays"},
        {"\xEF\xBB\xBF" "M\xFCller", "M\u00FCller", "Windows-1252 after a UTF-8 BOM is still decoded"},
        {"", "", "empty"},
    };
    // why is streamed after each check, since a failure inside the loop would not otherwise say
    // which case it was.
    for (const auto& c : cases) EXPECT_EQ(decodeHostText(c.bytes), c.utf8) << c.why;
}

TEST(HostText, Windows1252RoundTripAndUnmappable) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    // 0x01..0xFF is no valid UTF-8, so the whole range goes through the table
    EXPECT_EQ(utf8ToWindows1252(decodeHostText(all)), all);
    // ß and € have bytes 0xDF and 0x80 in the code page; U+4E2D has none and becomes "?".
    EXPECT_EQ(utf8ToWindows1252("Wei\u00DF \u20AC \u4E2D"), "Wei\xDF \x80 ?");
}

// Files for Windows peers: every character the code page has becomes its
// byte; one it lacks (or broken UTF-8) leaves no text at all, never a "?".
TEST(HostText, Windows1252ExactOrNothing) {
    // Œ and ž come from the 0x80-0x9F range, at 0x8C and 0x9E, so the Windows table is used in
    // this direction too.
    EXPECT_EQ(utf8ToWindows1252Exact("M\u00FCnchen \u20AC \u0152 \u017E"), "M\xFCnchen \x80 \x8C \x9E");
    EXPECT_EQ(utf8ToWindows1252Exact(""), "");
    for (const char* lacking : {"\u0141ukasz", "\u0151", "\u03A9", "\u4E2D", "\U0001F600", "ok \xFC broken"})
        EXPECT_EQ(utf8ToWindows1252Exact(lacking), std::nullopt) << lacking;
    // U+20AC lies outside Latin-1 but is in the code page; U+0100 is the first code point after
    // Latin-1 and is not.
    EXPECT_TRUE(isWindows1252Char(U'\u20AC'));
    EXPECT_TRUE(isWindows1252Char(U'\u00FF'));
    EXPECT_FALSE(isWindows1252Char(U'\u0141'));
    EXPECT_FALSE(isWindows1252Char(U'\u0100'));
}

TEST(HostText, SplitLinesAtEveryLineEnd) {
    EXPECT_EQ(splitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A line end at the end of the text adds no empty last line, while an empty line between two
    // ends is kept.
    EXPECT_EQ(splitLines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
    // LF followed by CR is two line ends, not one, so an empty line lies between them.
    EXPECT_EQ(splitLines("a\n\rb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(splitLines("").empty());
}

TEST(HostText, MissingFileIsAnErrorWithText) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(readHostTextFile(dir / "nope.txt", &error).has_value());
    EXPECT_NE(error.find("nope.txt"), std::string::npos);
    error.clear();
    EXPECT_FALSE(readBinaryFile(dir.path(), &error).has_value());
    EXPECT_FALSE(error.empty());
}

TEST(AtomicWrite, ReplacesTheFileAndLeavesNoTemporary) {
    TempDir dir;
    const auto target = dir / "ANPASS.DAT";
    writeBytes(target, "old");
    // Uncommon permissions, so the check below can tell that the new file took over the old file's
    // mode instead of getting a default one.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read);
    std::string error;
    ASSERT_TRUE(writeFileAtomic(target, "new\r\ncontent", &error)) << error;
    EXPECT_EQ(readBinaryFile(target).value_or(""), "new\r\ncontent");
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(AtomicWrite, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    const auto target = dir / "LDATEN.TXT";
    writeBytes(target, "the stored lens");
    // The child may only write 8 bytes into any file, so writing the temporary
    // file fails half way; the parent then looks at what is left behind.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the
        // process, so the function's own error path runs.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered, below the hard limit read above, which needs no
        // privilege.
        limit.rlim_cur = 8;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The result reaches the parent as the exit code; _exit skips the atexit handlers and
        // stream flushing the child copied from the test process.
        std::string error;
        const bool ok = writeFileAtomic(target, std::string(4096, 'x'), &error);
        ::_exit(ok ? 1 : (error.find("LDATEN.TXT") != std::string::npos ? 0 : 2));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported success, 2: error text without the file name";
    EXPECT_EQ(readBinaryFile(target).value_or(""), "the stored lens");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1) << "the temporary file must be removed";
}

TEST(AtomicWrite, MissingFolderIsAnError) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(writeFileAtomic(dir / "no-such-folder" / "x.txt", "x", &error));
    EXPECT_FALSE(error.empty());
}

/*
 * Turns bytes written by hosts into UTF-8 and UTF-8 back into Windows-1252, splits text into
 * lines, and reads and writes whole files. decodeHostText picks the encoding from a byte order
 * mark; without one it keeps strictly valid UTF-8 and reads anything else as Windows-1252. Every
 * decoder emits through appendUtf8. Both directions of Windows-1252 use the same 32-entry table
 * for 0x80..0x9F, so a byte decoded and encoded again comes back as it was. readHostTextFile is
 * readBinaryFile followed by decodeHostText. writeFileAtomic writes a temporary file in the
 * target's folder, syncs it and renames it over the target; errors leave as text through an
 * optional pointer.
 */
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace orva::platform {

namespace {

// Windows-1252 0x80..0x9F. The five holes (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// map to the C1 control of the same number, as Windows' own conversion
// does, so such a byte survives a round trip.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Picks 1 to 4 bytes by the size of cp; for example U+20AC (from byte 0x80) is below 0x10000, so
// it becomes the three bytes E2 82 AC. Callers pass only scalar values or U+FFFD.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at pos; returns false for anything that is not
// strictly valid (overlong forms, surrogates, values past U+10FFFF).
bool nextUtf8(std::string_view s, size_t& pos, char32_t& cp) {
    // Needs pos < s.size(). On false, pos is left where it was, so each caller decides how far to
    // skip.
    const auto b0 = static_cast<unsigned char>(s[pos]);
    int len = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        ++pos;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        // The lead byte fixes both the length and the smallest value that length may carry; C0 80
        // decodes to 0, below min 0x80, and is refused as overlong.
        len = 2; cp = b0 & 0x1F; min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3; cp = b0 & 0x0F; min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4; cp = b0 & 0x07; min = 0x10000;
    } else {
        return false;
    }
    // A sequence cut off by the end of the text fails here instead of reading past it.
    if (pos + len > s.size()) return false;
    for (int i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    pos += len;
    return true;
}

// An empty text counts as valid.
bool isValidUtf8(std::string_view s) {
    size_t pos = 0;
    char32_t cp;
    while (pos < s.size()) {
        if (!nextUtf8(s, pos, cp)) return false;
    }
    return true;
}

// Never fails, because every byte maps to one code point; the reserve adds an eighth because bytes
// from 0x80 up grow to two or three bytes, e.g. 0xE9 becomes U+00E9, C3 A9.
std::string decodeWindows1252(std::string_view s) {
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (const char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) out += c;
        else if (b < 0xA0) appendUtf8(out, kCp1252High[b - 0x80]);
        else appendUtf8(out, b);
    }
    return out;
}

// A high surrogate followed by a low one joins into one code point: D83D DE00 gives 0x10000 +
// (0x3D << 10) + 0x200 = U+1F600.
std::string decodeUtf16(std::string_view s, bool bigEndian) {
    std::string out;
    auto unit = [&](size_t i) -> char16_t {
        const auto a = static_cast<unsigned char>(s[i]);
        const auto b = static_cast<unsigned char>(s[i + 1]);
        return bigEndian ? static_cast<char16_t>((a << 8) | b) : static_cast<char16_t>((b << 8) | a);
    };
    size_t i = 0;
    while (i + 1 < s.size()) {
        char32_t u = unit(i);
        i += 2;
        // When the unit after a high surrogate is not a low one, U+FFFD is written and that unit
        // is not consumed, so the next round decodes it on its own; a high surrogate in the last
        // unit falls to the lone-surrogate branch.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size()) {
            const char32_t low = unit(i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            } else {
                u = 0xFFFD;
            }
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = 0xFFFD;  // a lone surrogate
        }
        appendUtf8(out, u);
    }
    if (i < s.size()) appendUtf8(out, 0xFFFD);  // odd trailing byte
    return out;
}

// Reads errno, so it must be called before any other call that may change it; the failure paths
// below build the text before closing or unlinking.
std::string errnoText(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

// The UTF-8 mark is checked before validity, so its three bytes are always stripped. Text such as
// "caf\xE9" without a mark is invalid UTF-8, since E9 opens a three-byte sequence with nothing
// after it, and so decodes as Windows-1252 "café".
std::string decodeHostText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        // Hosts put the mark in front of Windows-1252 text too; what follows it
        // must prove to be UTF-8 like any other text, or invalid bytes would
        // reach every later step.
        const auto rest = bytes.substr(3);
        return isValidUtf8(rest) ? std::string(rest) : decodeWindows1252(rest);
    }
    // FF FE means little-endian and FE FF big-endian; units that do not form characters become
    // U+FFFD rather than failing.
    if (bytes.starts_with("\xFF\xFE")) return decodeUtf16(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return decodeUtf16(bytes.substr(2), true);
    if (isValidUtf8(bytes)) return std::string(bytes);
    return decodeWindows1252(bytes);
}

namespace {

// The byte for a character; -1 when the code page lacks it.
int windows1252Byte(char32_t cp) {
    // ASCII and 0xA0..0xFF keep their number; anything else is searched in the table. For example
    // U+20AC gives 0x80, while U+0080 is not in the table and gives -1.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == cp) return 0x80 + i;
    return -1;
}

}  // namespace

bool isWindows1252Char(char32_t c) { return windows1252Byte(c) >= 0; }

// Broken UTF-8 costs one '?' per byte, while a valid character the code page lacks, such as the
// three bytes of U+2192, costs one '?' in all.
std::string utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp;
        if (!nextUtf8(utf8, pos, cp)) {
            out += '?';
            ++pos;
            continue;
        }
        const int b = windows1252Byte(cp);
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

// Any broken sequence or missing character discards the whole result; an empty text gives an empty
// string, not nullopt.
std::optional<std::string> utf8ToWindows1252Exact(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp;
        if (!nextUtf8(utf8, pos, cp)) return std::nullopt;
        const int b = windows1252Byte(cp);
        if (b < 0) return std::nullopt;
        out += static_cast<char>(b);
    }
    return out;
}

// CR LF is one break, but LF CR is two. "a\r\nb\n" gives {"a", "b"} with no empty last line,
// "a\n\nb" gives {"a", "", "b"}, and an empty text gives no lines.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            ++i;
            if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

// A folder is refused with its own text before opening; errors of that check itself are ignored
// and left to the open below.
std::optional<std::string> readBinaryFile(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        setError(error, "cannot read " + path.string() + ": it is a folder");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        setError(error, errnoText("cannot open", path));
        return std::nullopt;
    }
    std::ostringstream buffer;
    // Copies the whole stream in one step; only bad() counts as failure, so an empty file gives an
    // empty string.
    buffer << in.rdbuf();
    if (in.bad()) {
        setError(error, errnoText("cannot read", path));
        return std::nullopt;
    }
    // Moving the stream lets str() hand over its buffer instead of copying it.
    return std::move(buffer).str();
}

std::optional<std::string> readHostTextFile(const std::filesystem::path& path, std::string* error) {
    auto bytes = readBinaryFile(path, error);
    if (!bytes) return std::nullopt;
    return decodeHostText(*bytes);
}

bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    // The temporary file lives in the target's folder so the rename stays within one file system;
    // its name is the target's name with a leading dot and six random characters from mkstemp.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string templ = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(templ.data());
    if (fd < 0) {
        setError(error, errnoText("cannot create a temporary file for", path));
        return false;
    }
    // Every failure up to the rename closes and removes the temporary file, and the target is left
    // as it was.
    auto fail = [&](const std::string& what) {
        setError(error, errnoText(what, path));
        ::close(fd);
        ::unlink(templ.c_str());
        return false;
    };
    // mkstemp creates the file private; a replaced file keeps its own mode,
    // a new one gets the usual rw-r--r--.
    struct stat old{};
    // Masking with 07777 keeps the permission bits, including setuid, setgid and sticky, and drops
    // the file-type bits of st_mode.
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    if (::fchmod(fd, mode) != 0) return fail("cannot set the mode for");

    const char* p = bytes.data();
    size_t left = bytes.size();
    // write may take fewer bytes than asked, so the loop carries on from where it stopped; EINTR
    // retries the same chunk.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write");
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must be on disk before the rename, or a crash could leave the new name holding an
    // empty file.
    if (::fsync(fd) != 0) return fail("cannot flush");
    // fail is not used here because it would close the descriptor a second time.
    if (::close(fd) != 0) {
        setError(error, errnoText("cannot close", path));
        ::unlink(templ.c_str());
        return false;
    }
    if (::rename(templ.c_str(), path.c_str()) != 0) {
        setError(error, errnoText("cannot replace", path));
        ::unlink(templ.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // A folder that cannot be opened or synced does not fail the call, since the target has
    // already been replaced.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace orva::platform

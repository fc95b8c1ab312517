#pragma once
// A scratch folder of the process for targets whose parser reads files.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz_check.h"

namespace orva::fuzz {

// Made at the first use, removed when the process ends.
inline const std::filesystem::path& scratchFolder() {
    struct Folder {
        std::filesystem::path path;
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder = [] {
        std::string templ = (std::filesystem::temp_directory_path() / "orva-fuzz-XXXXXX").string();
        const char* made = ::mkdtemp(templ.data());
        FUZZ_CHECK(made != nullptr, "no scratch folder");
        return Folder{made};
    }();
    return folder.path;
}

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace orva::fuzz

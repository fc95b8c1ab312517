/*
 * Creates a new folder for each test with mkdtemp under the system temporary folder and removes
 * it, with everything in it, when the object goes out of scope; copying is deleted.
 */
#pragma once
// A fresh folder per test, removed afterwards.

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace orva::testing {

class TempDir {
public:
    TempDir() {
        std::string templ = (std::filesystem::temp_directory_path() / "orva-test-XXXXXX").string();
        path_ = ::mkdtemp(templ.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace orva::testing

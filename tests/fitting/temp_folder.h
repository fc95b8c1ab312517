/*
 * Gives each test its own folder under the system temp directory, with helpers to write, read,
 * check and copy files in it. The folder and all its contents are deleted when the object goes out
 * of scope. handOverSample builds the path of a sample hand-over file below the test data folder.
 */
#pragma once
// A fresh folder per test below the system temp folder, removed afterwards.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace orva::fitting::testing {

class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        // Two random_device draws form the name, so parallel tests are unlikely to share a folder.
        path_ = std::filesystem::temp_directory_path() / ("orva-fitting-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    // Copying is deleted so that two objects never remove the same folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

    void write(const std::string& name, std::string_view bytes) const {
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete when write returns.
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        // A missing file reads as an empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::string readFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }
    void copyFrom(const std::filesystem::path& file, const std::string& name) const {
        std::filesystem::copy_file(file, path_ / name, std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::filesystem::path path_;
};

inline std::filesystem::path handOverSample(const std::string& folder) {
    // Only builds the path; whether the file exists is left to the caller.
    return std::filesystem::path(ORVA_TEST_DATA) / "handover" / folder / "KERARAD.DAT";
}

}  // namespace orva::fitting::testing

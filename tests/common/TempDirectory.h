/*
 * Tries random names until it has created a directory of its own, then keeps it until the
 * destructor deletes it; copying is off so that two objects can't own the same one.
 */
#pragma once
// A fresh directory under the system's temporary folder, removed with everything in it.
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace Kestrum::Tests {

class TempDirectory {
public:
    TempDirectory() {
        std::random_device device;
        for (int attempt = 0; attempt < 100; ++attempt) {
            auto candidate = std::filesystem::temp_directory_path() /
                             ("kestrum-test-" + std::to_string(device()) + std::to_string(device()));
            std::error_code ec;
            // True only for a newly made directory, so a name already taken leads to another try.
            // After 100 failures the path stays empty and the destructor removes nothing.
            if (std::filesystem::create_directory(candidate, ec)) {
                _path = candidate;
                return;
            }
        }
    }
    ~TempDirectory() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace Kestrum::Tests

#pragma once
// Whole-file reads and writes for what the game keeps in its data directory (caches, logs).
#include <filesystem>
#include <optional>
#include <string>

namespace Kestrum::Engine {

class DataFile {
public:
    /// The file's bytes; nullopt when it cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& path);
    /// Replaces the file in one step: the text goes to a temporary file beside it, which then takes
    /// its name, so a reader (or a crash) never sees half a file. Makes missing folders. False with
    /// `error` set when it fails; the old file is then left as it was.
    static bool WriteAtomically(const std::filesystem::path& path, const std::string& text, std::string& error);
};

}  // namespace Kestrum::Engine

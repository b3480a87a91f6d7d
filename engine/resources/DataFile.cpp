/*
 * Reads a file whole into a string, and replaces one whole by way of a temporary file, reporting
 * failure through the return value.
 */
#include "engine/resources/DataFile.h"

#include <fstream>
#include <sstream>

namespace Kestrum::Engine {

std::optional<std::string> DataFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets only the fail bit of `text`, which is not tested, so it reads as an empty
    // string and not as nullopt.
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool DataFile::WriteAtomically(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "can't create " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    auto temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Without the flush, a full disk might show only when the stream closes, after the check
        // below.
        out.flush();
        if (!out) {
            error = "can't write " + temporary.string();
            out.close();
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // Built before the clean-up, which overwrites `ec`.
        error = "can't replace " + path.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace Kestrum::Engine

// prefs-inspect: shows what a player's save holds. Opens a data directory's preference store
// read-only and prints, for each logical key given, its decrypted integer and string values.
//
//   tools/prefs-inspect --data-dir DIR KEY...
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "persistence/encryption/EncryptedPrefs.h"
#include "persistence/encryption/FirstRunTimestamp.h"
#include "persistence/encryption/PrefsMap.h"
#include "persistence/encryption/StoringHelpers.h"
#include "persistence/serialization/Json.h"

using namespace Kestrum;

namespace {

// Returns the exit code for a bad command line, so main can return the call directly; the help
// branch ignores it and exits with 0.
int Usage() {
    std::cerr << "usage: prefs-inspect --data-dir DIR KEY...\n"
                 "Prints each logical key's decrypted integer and string values, or \"absent\".\n";
    return 2;
}

/// A string value as a JSON string literal, so that line breaks and control bytes stay visible.
std::string Quote(const std::string& text) {
    // The replace handler swaps invalid UTF-8 for U+FFFD, where the default strict handler would
    // throw. Indent -1 keeps the literal on one line, and the false leaves non-ASCII text readable
    // instead of escaping it.
    return Infrastructure::Serialization::Json(text).dump(
        -1, ' ', false, Infrastructure::Serialization::Json::error_handler_t::replace);
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataDirectory;
    std::vector<std::string> keys;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // As the last argument, --data-dir has no value to take, so it falls through to the final
        // branch and is stored as a key.
        if (argument == "--data-dir" && i + 1 < argc) {
            dataDirectory = argv[++i];
        } else if (argument.starts_with("--data-dir=")) {
            // 11 is the length of "--data-dir=", so the rest is the directory.
            dataDirectory = argument.substr(11);
        } else if (argument == "--help" || argument == "-h") {
            Usage();
            return 0;
        } else if (argument == "--") {
            // Advances the outer index to the end, so what follows "--" is taken as keys even when
            // it starts with dashes.
            for (++i; i < argc; ++i) keys.emplace_back(argv[i]);
        } else {
            keys.push_back(argument);
        }
    }
    if (dataDirectory.empty() || keys.empty()) return Usage();

    auto store = Engine::PreferenceStore::Open(dataDirectory, Engine::PreferenceStore::Access::ReadOnly);
    if (!store) {
        std::cerr << "prefs-inspect: no readable preference store in " << dataDirectory << "\n";
        return 1;
    }
    // The objects below are built from the store, and being declared after it they are destroyed
    // before it.
    Infrastructure::Encryption::FirstRunTimestamp installTime(*store);
    auto masterKey = Infrastructure::Encryption::StoringHelpers::DeriveMasterKeyFromInstallTimeOrFallback(installTime);
    Infrastructure::Encryption::PrefsMap backing(*store);
    auto prefs = Infrastructure::Encryption::EncryptedPrefs::Create(masterKey, backing);

    for (const auto& key : keys) {
        std::cout << key << "\n";
        // The integer and string reads have separate try blocks, so a value that throws in one
        // still lets the other and the remaining keys be printed.
        try {
            std::int32_t value = 0;
            if (prefs->TryGetInt32(key, value))
                std::cout << "  int: " << value << "\n";
            else
                std::cout << "  int: absent\n";
        } catch (const std::exception& e) {
            std::cout << "  int: unreadable (" << e.what() << ")\n";
        }
        try {
            std::string value;
            if (prefs->TryGetString(key, value))
                std::cout << "  string: " << Quote(value) << "\n";
            else
                std::cout << "  string: absent\n";
        } catch (const std::exception& e) {
            std::cout << "  string: unreadable (" << e.what() << ")\n";
        }
    }
    // Absent and unreadable keys are reported in the output alone; the exit code stays 0.
    return 0;
}

/*
 * Records the install time on the first run, as decimal text with a keyed check beside it, and
 * answers the same time on later runs. TryGetFirstInstallTime reads both entries, then accepts the
 * time, fails through Refuse, or writes a new pair if the store shows no trace of earlier use. An
 * accepted or new time is remembered in _known, from which OnPreferencesCleared restores the pair.
 */
#include "persistence/encryption/FirstRunTimestamp.h"

#include <array>
#include <charconv>
#include <chrono>
#include <span>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/HmacSha1.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceTransaction.h"

namespace Kestrum::Infrastructure::Encryption {

FirstRunTimestamp::FirstRunTimestamp() : _store(nullptr) {}

FirstRunTimestamp::FirstRunTimestamp(Engine::PreferenceStore& store) : _store(&store) {}

// A null _store stands for the process's store, which is looked up on each call.
Engine::PreferenceStore& FirstRunTimestamp::Store() { return _store ? *_store : Engine::PlayerPrefs::Store(); }

std::optional<std::int64_t> FirstRunTimestamp::Parse(const std::string& text) {
    // The largest 64-bit signed value, 9223372036854775807, has 19 digits.
    if (text.empty() || text.size() > 19) return std::nullopt;
    // Needed before from_chars, which would accept a leading minus sign.
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Nineteen digits can still be too large: 9999999999999999999 ends here with a range error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string FirstRunTimestamp::CheckOf(const std::string& text) {
    static constexpr std::string_view CheckKeyText = "FirstInstallTime";
    std::array<std::uint8_t, Engine::HmacSha1::Length> tag{};
    Engine::HmacSha1::Compute({reinterpret_cast<const std::uint8_t*>(CheckKeyText.data()), CheckKeyText.size()},
                              {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, tag);
    // Twelve of the 20 tag bytes give exactly 16 Base64 characters, without padding.
    return Engine::Base64::Encode(std::span<const std::uint8_t>(tag.data(), 12));
}

int FirstRunTimestamp::CountEncryptedEntries(const Engine::PreferenceStore& store) {
    int count = 0;
    std::vector<std::uint8_t> bytes;
    for (const auto& name : store.Keys()) {
        // One 16-byte block takes 24 Base64 characters and two take 44. The two plain entries of
        // this class, with names of 16 and 21 characters, are skipped here.
        if (name.size() < 24 || name.size() % 4 != 0) continue;
        if (Engine::Base64::TryDecode(name, bytes) && !bytes.empty() && bytes.size() % 16 == 0) ++count;
    }
    return count;
}

// The result is false in every case, so callers can return it directly.
bool FirstRunTimestamp::Refuse(const std::string& cause, std::string& errorMessage) {
    errorMessage = cause;
    const int encrypted = CountEncryptedEntries(Store());
    if (encrypted > 0)
        Engine::Log::Error(
            "[FirstRunTimestamp] {0}, beside {1} encrypted entries written with it: they are left untouched, and this "
            "run uses the key without an install time",
            cause, encrypted);
    return false;
}

bool FirstRunTimestamp::TryGetFirstInstallTime(std::int64_t& milliseconds, std::string& errorMessage) {
    milliseconds = 0;
    auto& store = Store();
    // Read before the branch because a check without its time stamp also shows, further down, that
    // the store was used before.
    const auto check = store.TryGetString(CheckKey);
    if (auto text = store.TryGetString(Key)) {
        auto parsed = Parse(*text);
        // Neither is overwritten: the values written so far were keyed with the original time stamp.
        if (!parsed) return Refuse(Engine::Format("The install-time entry {0} is not a number", Key), errorMessage);
        if (check && *check != CheckOf(*text))
            return Refuse(
                Engine::Format("The install-time entry {0} was changed (it no longer matches {1})", Key, CheckKey),
                errorMessage);
        if (!check && !store.IsReadOnly()) store.SetString(CheckKey, CheckOf(*text));  // a store from before the check
        _known = *parsed;
        milliseconds = *parsed;
        return true;
    }
    if (store.HasKey(Key))
        return Refuse(Engine::Format("The install-time entry {0} is not a text entry", Key), errorMessage);
    // Must precede the recording below: a new time would give a key that does not fit the existing
    // entries.
    if (check || CountEncryptedEntries(store) > 0)
        return Refuse(Engine::Format("The install-time entry {0} is missing", Key), errorMessage);
    if (store.IsReadOnly()) {
        errorMessage = "no first-run time stamp";
        return false;
    }
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const std::string text = std::to_string(now);
    {
        // The block puts both writes in one transaction and ends it before the log line.
        Engine::PreferenceTransaction transaction(store);
        store.SetString(Key, text);
        store.SetString(CheckKey, CheckOf(text));
    }
    Engine::Log::Info("[FirstRunTimestamp] First run: recorded {0}", now);
    _known = now;
    milliseconds = now;
    return true;
}

void FirstRunTimestamp::OnPreferencesCleared() {
    auto& store = Store();
    // After a refused run _known is empty, so nothing is written back and no time is made up.
    if (!_known || store.IsReadOnly()) return;
    const std::string text = std::to_string(*_known);
    Engine::PreferenceTransaction transaction(store);
    store.SetString(Key, text);
    store.SetString(CheckKey, CheckOf(text));
}

}  // namespace Kestrum::Infrastructure::Encryption

#pragma once
// Opens the process's preferences on a fresh data directory for one test and closes them after;
// the shared encrypted store is dropped on both ends, so each test installs its own.
#include <gtest/gtest.h>

#include "common/TempDirectory.h"
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/encryption/EncryptedPrefs.h"

namespace Kestrum::Tests {

class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Infrastructure::Encryption::EncryptedPrefs::ResetShared();
        ASSERT_TRUE(Engine::PlayerPrefs::Open(_dataDirectory.Path()));
    }
    void TearDown() override {
        Infrastructure::Encryption::EncryptedPrefs::ResetShared();
        Engine::PlayerPrefs::Close();
    }

    const std::filesystem::path& DataDirectory() const { return _dataDirectory.Path(); }
    Engine::PreferenceStore& Store() { return Engine::PlayerPrefs::Store(); }

private:
    TempDirectory _dataDirectory;
};

}  // namespace Kestrum::Tests

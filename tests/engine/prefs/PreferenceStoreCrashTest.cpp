// A writer killed with SIGKILL at random moments never leaves a broken store or a half-written value.
#include <csignal>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/TempDirectory.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace Kestrum::Engine {
namespace {

constexpr int KeyCount = 6;
constexpr int Kills = 30;

std::uint32_t Checksum(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

/// "<key>|<counter>|<padding>|<checksum>": a value whose every byte can be checked. Its length
/// varies with the counter, so writes move between pages.
std::string MakeValue(int key, std::int64_t counter) {
    std::string body = "k" + std::to_string(key) + "|" + std::to_string(counter) + "|" +
                       std::string(static_cast<std::size_t>((counter * 131) % 2500), static_cast<char>('a' + key));
    return body + "|" + std::to_string(Checksum(body));
}

/// The counter of a value made by MakeValue, or -1 when it is not one.
std::int64_t ParseValue(int key, const std::string& value) {
    const auto last = value.rfind('|');
    if (last == std::string::npos) return -1;
    const std::string body = value.substr(0, last);
    if (std::to_string(Checksum(body)) != value.substr(last + 1)) return -1;
    const std::string prefix = "k" + std::to_string(key) + "|";
    if (!body.starts_with(prefix)) return -1;
    return std::stoll(body.substr(prefix.size()));
}

std::string Key(int key) { return "value" + std::to_string(key); }
std::string CounterKey(int key) { return "counter" + std::to_string(key); }

/// The child: continues every key's counter from the store and writes forever.
[[noreturn]] void WriteForever(const std::filesystem::path& directory, int readyFd) {
    auto store = PreferenceStore::Open(directory);
    if (!store) _exit(3);
    std::vector<std::int64_t> counters(KeyCount, 0);
    for (int k = 0; k < KeyCount; ++k) {
        auto& counter = counters[static_cast<std::size_t>(k)];
        counter = std::max<std::int64_t>(0, ParseValue(k, store->GetString(Key(k))));
        // A kill between a value and its counter left the counter one behind: catch it up first.
        if (counter > 0 && !store->SetInt(CounterKey(k), static_cast<int>(counter))) _exit(5);
    }
    bool signalled = false;
    for (std::int64_t step = 0;; ++step) {
        const int k = static_cast<int>(step % KeyCount);
        auto& counter = counters[static_cast<std::size_t>(k)];
        ++counter;
        if (!store->SetString(Key(k), MakeValue(k, counter))) _exit(4);
        if (!store->SetInt(CounterKey(k), static_cast<int>(counter))) _exit(5);
        if (step % 40 == 39) store->Save();  // checkpoints happen under the knife too
        if (!signalled) {
            const char ready = 'r';
            if (write(readyFd, &ready, 1) != 1) _exit(6);
            signalled = true;
        }
    }
}

TEST(PreferenceStoreCrash, KilledWriterLeavesEveryKeyWithAWrittenValue) {
    Tests::TempDirectory dir;
    std::mt19937 random(12345);
    std::vector<std::int64_t> lastSeen(KeyCount, 0);
    std::int64_t totalProgress = 0;

    for (int round = 0; round < Kills; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            WriteForever(dir.Path(), pipeFds[1]);
        }
        close(pipeFds[1]);
        pollfd ready{pipeFds[0], POLLIN, 0};
        ASSERT_EQ(poll(&ready, 1, 10000), 1) << "the writer did not start";
        char byte = 0;
        ASSERT_EQ(read(pipeFds[0], &byte, 1), 1);
        close(pipeFds[0]);
        usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 25000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;

        LogCapture capture;
        auto store = PreferenceStore::Open(dir.Path());
        ASSERT_TRUE(store) << "round " << round;
        EXPECT_FALSE(capture.Contains("unusable")) << "round " << round;
        EXPECT_FALSE(capture.Contains("moved it aside")) << "round " << round;
        for (int k = 0; k < KeyCount; ++k) {
            const std::int64_t counter = ParseValue(k, store->GetString(Key(k)));
            ASSERT_GE(counter, 1) << "round " << round << ": key " << k << " holds no value that was written";
            // A write that returned is never lost: counters only grow.
            EXPECT_GE(counter, lastSeen[static_cast<std::size_t>(k)]) << "round " << round << ", key " << k;
            const int intCounter = store->GetInt(CounterKey(k), 0);
            // The integer is written right after the string of the same counter.
            EXPECT_TRUE(intCounter == counter || intCounter == counter - 1) << "round " << round << ", key " << k;
            totalProgress += counter - lastSeen[static_cast<std::size_t>(k)];
            lastSeen[static_cast<std::size_t>(k)] = counter;
        }
    }
    EXPECT_GT(totalProgress, Kills) << "the writer made progress between kills";
}

}  // namespace
}  // namespace Kestrum::Engine

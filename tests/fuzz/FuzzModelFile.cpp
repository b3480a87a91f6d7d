// libFuzzer entry: see common/ModelFileFuzz.h.
#include "engine/core/Log.h"
#include "tests/fuzz/common/ModelFileFuzz.h"

// Runs once before the first input and silences the console, so that logging does not swamp the
// fuzzer's output.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Kestrum::Engine::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Kestrum::Tests::Fuzz::FuzzModelFile(data, size);
}

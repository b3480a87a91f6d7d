// libFuzzer entry: reading a stored value blob (see common/StoredValueFuzz.h).
#include "engine/core/Log.h"
#include "tests/fuzz/common/StoredValueFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Kestrum::Engine::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Kestrum::Tests::Fuzz::FuzzStoredValue(data, size);
}

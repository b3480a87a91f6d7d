#include "engine/core/Log.h"

int main() {
    Kestrum::Engine::Log::Info("Kestrum Bricks");
    return 0;
}

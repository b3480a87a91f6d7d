#pragma once
// The models' rendered icons (content/ItemsIcons) as sprites, read from disk once per run: every
// slot, shelf and screen that shows a model's icon asks here. Each icon comes with a greyscale copy
// made once from the same pixels, which a locked slot lays over the coloured one.
#include <memory>
#include <string>

namespace Kestrum::Engine {
class Sprite;
}

namespace Kestrum::ApplicationState::LobbyState::Shelves {

struct ModelIcon {
    std::shared_ptr<Engine::Sprite> colour;
    std::shared_ptr<Engine::Sprite> greyscale;
};

class ModelIconCache {
public:
    /// The icon at `resourcePath`; null when the picture is missing or empty (logged once per path).
    static const ModelIcon* Get(const std::string& resourcePath);
    /// How many pictures were read from disk so far.
    static int LoadCount();
    /// Forgets every icon (tests).
    static void ClearForTests();
};

}  // namespace Kestrum::ApplicationState::LobbyState::Shelves

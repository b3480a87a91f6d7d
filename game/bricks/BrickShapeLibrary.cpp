#include "game/bricks/BrickShapeLibrary.h"

#include <charconv>
#include <map>
#include <memory>

namespace Kestrum::ApplicationState::GameState::Bricks {

namespace {

struct Family {
    std::string_view prefix;
    float height;
    bool studs;
};

constexpr Family Families[] = {
    {"Brick", BrickShapeLibrary::BrickHeight, true},
    {"Plate", BrickShapeLibrary::PlateHeight, true},
    {"Tile", BrickShapeLibrary::PlateHeight, false},
    {"Slope", BrickShapeLibrary::BrickHeight, true},
    {"Round", BrickShapeLibrary::BrickHeight, true},
};

bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::unique_ptr<BrickShapeInfo> Build(std::string_view name) {
    for (const Family& family : Families) {
        if (name.substr(0, family.prefix.size()) != family.prefix) continue;
        std::string_view dims = name.substr(family.prefix.size());
        auto x = dims.find('x');
        if (x == std::string_view::npos) return nullptr;
        int w = 0, l = 0;
        if (!ParseInt(dims.substr(0, x), w) || !ParseInt(dims.substr(x + 1), l)) return nullptr;
        if (w < 1 || l < 1 || w > BrickShapeLibrary::MaxStuds || l > BrickShapeLibrary::MaxStuds) return nullptr;
        auto info = std::make_unique<BrickShapeInfo>();
        info->name = std::string(name);
        info->studs = {w, l};
        info->height = family.height;
        info->hasStuds = family.studs;
        float fullHeight = family.height + (family.studs ? BrickShapeLibrary::StudHeight : 0.0f);
        info->localBounds = Bounds({0.0f, fullHeight * 0.5f, 0.0f},
                                   {static_cast<float>(w) * BrickShapeLibrary::StudPitch, fullHeight,
                                    static_cast<float>(l) * BrickShapeLibrary::StudPitch});
        // Seen from above and a little from the front left: the top with its studs and two sides.
        info->instructionRotation = {-30.0f, 35.0f, 0.0f};
        return info;
    }
    return nullptr;
}

}  // namespace

const BrickShapeInfo* BrickShapeLibrary::Find(std::string_view name) {
    static std::map<std::string, std::unique_ptr<BrickShapeInfo>, std::less<>> shapes;
    auto it = shapes.find(name);
    if (it != shapes.end()) return it->second.get();
    auto info = Build(name);
    if (!info) return nullptr;
    return shapes.emplace(std::string(name), std::move(info)).first->second.get();
}

}  // namespace Kestrum::ApplicationState::GameState::Bricks

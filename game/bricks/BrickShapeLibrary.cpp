/*
 * Turns the generated shapes into lookup records by name. Find builds the whole map on its first
 * call and afterwards searches that same map, so the records it hands out stay put until the
 * process ends.
 */
#include "game/bricks/BrickShapeLibrary.h"

#include <map>
#include <memory>

#include "game/bricks/shapes/BrickShapeLibrary.h"

namespace Kestrum::ApplicationState::GameState::Bricks {

namespace {

std::map<std::string, BrickShapeInfo, std::less<>> MakeInfos() {
    std::map<std::string, BrickShapeInfo, std::less<>> infos;
    for (const Shapes::BrickShape& shape : Shapes::BrickShapeLibrary::Instance().Shapes()) {
        BrickShapeInfo info;
        info.name = shape.name;
        info.studs = shape.footprint;
        info.height = shape.BodyHeight();
        info.hasStuds = shape.studCount > 0;
        Shapes::BrickBox box = shape.mesh.Bounds();
        info.localBounds = Bounds(box.center, box.size);
        info.instructionRotation = shape.instructionRotation;
        // Points into the generated library, whose shapes must stay where they are as long as this
        // map lives.
        info.shape = &shape;
        infos.emplace(shape.name, std::move(info));
    }
    return infos;
}

}  // namespace

const BrickShapeInfo* BrickShapeLibrary::Find(std::string_view name) {
    static const auto infos = MakeInfos();
    auto it = infos.find(name);
    return it == infos.end() ? nullptr : &it->second;
}

}  // namespace Kestrum::ApplicationState::GameState::Bricks

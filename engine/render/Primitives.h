#pragma once
// Built-in meshes: the primitives of component engines (cube, sphere, plane, cylinder) and a studded
// brick. Each call answers the same shared mesh for the same arguments.
#include <memory>

namespace Kestrum::Engine {

class Mesh;

class Primitives {
public:
    /// A unit cube centred on the origin.
    static std::shared_ptr<Mesh> Cube();
    /// A sphere of diameter 1 centred on the origin.
    static std::shared_ptr<Mesh> Sphere();
    /// A 10 x 10 square in the xz plane facing up (+y), centred on the origin.
    static std::shared_ptr<Mesh> Plane();
    /// A single square of size 1 in the xy plane facing back (-z), towards a camera that looks forward.
    static std::shared_ptr<Mesh> Quad();
    /// A cylinder of diameter 1 and height 2 along y, centred on the origin.
    static std::shared_ptr<Mesh> Cylinder();

    /// Size of a brick: studs across x and along z, height in plates (3 plates make a brick).
    struct BrickSize {
        int columns = 2;
        int rows = 2;
        int plates = 3;
        bool operator<(const BrickSize& o) const {
            if (columns != o.columns) return columns < o.columns;
            if (rows != o.rows) return rows < o.rows;
            return plates < o.plates;
        }
    };
    /// One stud of a brick is StudPitch wide; a plate is PlateHeight high.
    static constexpr float StudPitch = 0.8f;
    static constexpr float PlateHeight = 0.32f;
    /// A brick with rounded edges and studs on top: its base centred on the origin (y = 0), studs up.
    /// Vertex colours carry a little baked occlusion (darker towards the bottom and at the foot of the studs).
    static std::shared_ptr<Mesh> Brick(BrickSize size);
    static std::shared_ptr<Mesh> Brick(int columns = 2, int rows = 2, int plates = 3) {
        return Brick(BrickSize{columns, rows, plates});
    }
};

}  // namespace Kestrum::Engine

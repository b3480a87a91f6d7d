#pragma once
// Vertices of UI graphics, in the space of their rect transform until the renderer moves them
// to the screen.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Rect.h"

namespace Kestrum::Engine {

struct UiVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

class UiMesh {
public:
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    /// A quad from its corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const UiVertex& bl, const UiVertex& tl, const UiVertex& tr, const UiVertex& br) {
        auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back(bl);
        vertices.push_back(tl);
        vertices.push_back(tr);
        vertices.push_back(br);
        for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + i);
    }
    void AddRect(const Rect& position, const Rect& uv, const glm::vec4& color) {
        if (position.width <= 0.0f || position.height <= 0.0f) return;
        AddQuad({{position.xMin(), position.yMin()}, {uv.xMin(), uv.yMin()}, color},
                {{position.xMin(), position.yMax()}, {uv.xMin(), uv.yMax()}, color},
                {{position.xMax(), position.yMax()}, {uv.xMax(), uv.yMax()}, color},
                {{position.xMax(), position.yMin()}, {uv.xMax(), uv.yMin()}, color});
    }
    /// The part of the rect inside `clip`, its uv cut to match.
    void AddRectClipped(const Rect& position, const Rect& uv, const glm::vec4& color, const Rect& clip) {
        Rect cut = Rect::Intersect(position, clip);
        if (cut.width <= 0.0f || cut.height <= 0.0f || position.width <= 0.0f || position.height <= 0.0f) return;
        auto u = [&](float x) { return uv.x + (x - position.x) / position.width * uv.width; };
        auto v = [&](float y) { return uv.y + (y - position.y) / position.height * uv.height; };
        AddRect(cut, Rect::MinMaxRect(u(cut.xMin()), v(cut.yMin()), u(cut.xMax()), v(cut.yMax())), color);
    }
};

}  // namespace Kestrum::Engine

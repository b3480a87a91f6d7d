#include "engine/render/RenderPlanner.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Shader.h"

namespace Kestrum::Engine {
namespace {

/// Floats ordered as unsigned integers (negative ones below positive ones).
std::uint32_t OrderedBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

bool InMask(std::uint32_t mask, int layer) { return layer >= 0 && layer <= 31 && ((mask >> layer) & 1u) != 0; }

bool Transparent(int queue) { return queue > RenderQueue::AlphaTest; }

/// Grows `box` to hold `more`, or starts it.
void Include(Bounds& box, bool& any, const Bounds& more) {
    if (!any)
        box = more;
    else
        box.Encapsulate(more);
    any = true;
}

}  // namespace

void RenderPlanner::Begin(const View& view) {
    _view = view;
    // Planes from the rows of the view-projection matrix; a box is out when it lies behind one.
    const glm::mat4& m = view.viewProjection;
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const glm::vec4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const float length = glm::length(glm::vec3(planes[i]));
        _frustum[i] = length > 0.0f ? planes[i] / length : planes[i];
    }
    _visible.clear();
    _opaqueBatches.clear();
    _transparentBatches.clear();
    _shadowBatches.clear();
    _outlineDraws.clear();
    _instanceData.clear();
    _shadow = ShadowFit();
}

bool RenderPlanner::Sees(int layer, const Bounds& b) const {
    if (!InMask(_view.cullingMask, layer)) return false;
    for (const glm::vec4& p : _frustum) {
        const glm::vec3 n(p);
        if (glm::dot(n, b.center) + p.w + glm::dot(glm::abs(n), b.extents) < 0.0f) return false;
    }
    return true;
}

std::uint64_t RenderPlanner::SortKey(const DrawItem& item) {
    // Bit 63: transparent; 62..51: queue. Opaque: shader, material, mesh and submesh, from the low bits of
    // their ids: two that share low bits sort together yet still batch apart, as batches compare pointers.
    // Transparent: farthest first.
    const bool transparent = Transparent(item.queue);
    std::uint64_t key =
        (transparent ? 1ull << 63 : 0ull) | (static_cast<std::uint64_t>(std::clamp(item.queue, 0, 4095)) << 51);
    if (transparent) return key | static_cast<std::uint64_t>(~OrderedBits(item.depth));
    const Slot& s = *item.slot;
    return key | ((s.shaderId & 0xFFull) << 43) | ((s.materialId & 0xFFFFFull) << 23) | ((s.meshId & 0x3FFFFull) << 5) |
           (static_cast<std::uint64_t>(s.submesh & 0xF) << 1) | (item.object->receiveShadows ? 0ull : 1ull);
}

void RenderPlanner::SortItems() {
    // Equal keys keep the order the items came in (the pair's index breaks the tie).
    std::sort(_order.begin(), _order.end());
}

std::uint32_t RenderPlanner::AppendInstance(const glm::mat4& matrix, const glm::vec4& tint) {
    const std::size_t at = _instanceData.size();
    _instanceData.resize(at + InstanceFloats);
    std::memcpy(_instanceData.data() + at, glm::value_ptr(matrix), 16 * sizeof(float));
    std::memcpy(_instanceData.data() + at + 16, glm::value_ptr(tint), 4 * sizeof(float));
    return static_cast<std::uint32_t>(at / InstanceFloats);
}

void RenderPlanner::AppendToBatches(std::vector<Batch>& batches, const DrawItem& item, Shader* shader,
                                    Material* material, bool receiveShadows) {
    const Slot& slot = *item.slot;
    const std::uint32_t instance = AppendInstance(*item.object->matrix, shader ? item.object->tint : glm::vec4(1.0f));
    if (_view.instancing && !batches.empty()) {
        Batch& last = batches.back();
        if (last.shader == shader && last.material == material && last.mesh == slot.mesh &&
            last.submesh == slot.submesh && last.receiveShadows == receiveShadows &&
            last.firstInstance + last.count == instance) {
            ++last.count;
            return;
        }
    }
    batches.push_back({shader, material, slot.mesh, slot.submesh, receiveShadows, instance, 1});
}

void RenderPlanner::PlanObjects(const std::vector<Object>& objects, const std::vector<Slot>& slots) {
    for (const Object& object : objects)
        if (Sees(object.layer, object.bounds)) _visible.push_back(&object);

    _items.clear();
    for (const Object* object : _visible) {
        const glm::vec3 toCenter = object->bounds.center - _view.eye;
        // Back to front: along the view axis for orthographic views, by distance otherwise.
        const float depth = _view.orthographic ? glm::dot(toCenter, _view.forward) : glm::dot(toCenter, toCenter);
        for (std::uint32_t s = object->firstSlot; s < object->firstSlot + object->slotCount; ++s) {
            const Slot& slot = slots[s];
            if (slot.drawable) _items.push_back({slot.queue, &slot, object, depth});
        }
    }

    _order.clear();
    for (std::size_t i = 0; i < _items.size(); ++i)
        _order.emplace_back(SortKey(_items[i]), static_cast<std::uint32_t>(i));
    SortItems();
    for (const auto& [key, index] : _order) {
        const DrawItem& item = _items[index];
        auto& batches = Transparent(item.queue) ? _transparentBatches : _opaqueBatches;
        AppendToBatches(batches, item, item.slot->shader, item.slot->material, item.object->receiveShadows);
    }
}

void RenderPlanner::PlanOutlines(const std::vector<OutlineObject>& outlines) {
    for (const OutlineObject& outline : outlines) {
        if (!Sees(outline.layer, outline.bounds)) continue;
        const std::uint32_t instance = AppendInstance(*outline.matrix, glm::vec4(1.0f));
        _outlineDraws.push_back({outline.mesh, instance, outline.color, outline.width});
    }
}

const RenderPlanner::ShadowFit& RenderPlanner::PlanShadow(const std::vector<Object>& objects,
                                                          const std::vector<Slot>& slots,
                                                          const ShadowRequest& request) {
    _shadow = ShadowFit();
    _shadowBatches.clear();
    const glm::vec3 dir = glm::normalize(request.lightForward);
    const glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.0f), dir, up);

    // What receives shadows: the camera's view up to the shadow distance, in light space.
    Bounds receivers(glm::vec3(lightView * glm::vec4(request.viewCorners[0], 1.0f)), glm::vec3(0.0f));
    for (std::size_t i = 1; i < request.viewCorners.size(); ++i)
        receivers.Encapsulate(glm::vec3(lightView * glm::vec4(request.viewCorners[i], 1.0f)));

    // Only what takes shadows in that view counts: the map covers the surfaces shadows fall on, so
    // its texels are spent there (a wide floor that takes none does not spread them thin).
    const std::uint32_t mask = _view.cullingMask;
    Bounds taking;
    bool anyTaking = false;
    for (const Object& object : objects) {
        if (!object.receiveShadows || !InMask(mask, object.layer)) continue;
        const Bounds inLight = object.bounds.Transformed(lightView);
        const glm::vec3 lo = glm::max(inLight.min(), receivers.min()), hi = glm::min(inLight.max(), receivers.max());
        if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) continue;
        Include(taking, anyTaking, Bounds::FromMinMax(lo, hi));
    }
    if (!anyTaking) return _shadow;
    // Casters may stand between the light and what they shade: only the sides are cropped.
    receivers = Bounds::FromMinMax(glm::vec3(taking.min().x, taking.min().y, receivers.min().z),
                                   glm::vec3(taking.max().x, taking.max().y, taking.max().z));

    // What casts them: objects of the camera's layers whose light-space box overlaps the receivers.
    _casters.clear();
    Bounds casterBox;
    bool anyCaster = false;
    const glm::vec3 rlo = receivers.min(), rhi = receivers.max();
    for (const Object& object : objects) {
        if (!object.castShadows || !InMask(mask, object.layer)) continue;
        const Bounds inLight = object.bounds.Transformed(lightView);
        const glm::vec3 lo = inLight.min(), hi = inLight.max();
        if (hi.x < rlo.x || lo.x > rhi.x || hi.y < rlo.y || lo.y > rhi.y || lo.z > rhi.z) continue;
        Include(casterBox, anyCaster, inLight);
        _casters.push_back(&object);
    }
    if (!anyCaster) return _shadow;

    // Shadows fall only where casters are, seen from the light: crop the map to that.
    glm::vec3 lo = glm::max(receivers.min(), casterBox.min());
    glm::vec3 hi = glm::min(receivers.max(), casterBox.max());
    if (lo.x >= hi.x || lo.y >= hi.y) return _shadow;
    const float pad = 0.03f * std::max(hi.x - lo.x, hi.y - lo.y) + 0.05f;
    lo -= glm::vec3(pad, pad, 0.0f);
    hi += glm::vec3(pad, pad, 0.0f);
    const float zNear = casterBox.min().z - 0.5f;
    const float zFar = std::max(receivers.max().z, casterBox.max().z) + 0.5f;

    const glm::mat4 projection = glm::orthoLH_NO(lo.x, hi.x, lo.y, hi.y, zNear, zFar);
    _shadow.viewProjection = projection * lightView;
    const glm::mat4 toTexture =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    _shadow.lookupMatrix = toTexture * _shadow.viewProjection;
    _shadow.texelWorldSize = std::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(request.resolution);
    _shadow.enabled = true;

    // Opaque casters grouped by mesh and submesh: materials don't matter for depth.
    _items.clear();
    for (const Object* caster : _casters)
        for (std::uint32_t s = caster->firstSlot; s < caster->firstSlot + caster->slotCount; ++s)
            if (!Transparent(slots[s].queue)) _items.push_back({0, &slots[s], caster, 0.0f});
    _order.clear();
    for (std::size_t i = 0; i < _items.size(); ++i)
        _order.emplace_back((_items[i].slot->meshId << 4) | static_cast<std::uint64_t>(_items[i].slot->submesh & 0xF),
                            static_cast<std::uint32_t>(i));
    SortItems();
    for (const auto& [key, index] : _order) AppendToBatches(_shadowBatches, _items[index], nullptr, nullptr, false);
    return _shadow;
}

}  // namespace Kestrum::Engine

#include "game/enemies/WoundMarks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "game/content/CosmeticRandom.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/LodGroup.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace ob::game {

namespace {

// Metres the wound stands off the surface, so it never sinks into the part.
constexpr float kProud = 0.004f;

// A wet, dark-red splash with a black hole at its heart, lying in the xy plane
// and facing +z (out of the body).
const SharedMesh& woundMesh() {
    static const SharedMesh shared = [] {
        MeshData splash = mesh::box({0.07f, 0.06f, 0.004f}, Vec4{0.3f, 0.02f, 0.02f, 1});
        MeshData run = mesh::box({0.02f, 0.06f, 0.004f}, Vec4{0.26f, 0.02f, 0.02f, 1});
        MeshData hole = mesh::box({0.025f, 0.025f, 0.004f}, Vec4{0.05f, 0.0f, 0.0f, 1});
        return mesh::share(mesh::merge({{&splash, Mat4{1}},
                                        {&run, glm::translate(Mat4{1}, {0.01f, -0.05f, 0})},
                                        {&hole, glm::translate(Mat4{1}, {0, 0, 0.002f})}},
                                       "wound"));
    }();
    return shared;
}

}  // namespace

const GameObject* WoundMarks::markedPart(std::size_t i) const {
    const GameObject* m = i < marks_.size() ? marks_[i].get() : nullptr;
    const Transform* parent = m ? m->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

MeshRenderer* WoundMarks::nearestPart(Vec3 point, Box& box) const {
    MeshRenderer* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Ref<MeshRenderer>& ref : parts) {
        MeshRenderer* r = ref.get();
        if (!r || !r->enabled() || !r->gameObject().activeInHierarchy() || !r->mesh() ||
            r->mesh()->positions.empty())
            continue;
        Vec3 lo{std::numeric_limits<float>::max()}, hi{-std::numeric_limits<float>::max()};
        for (Vec3 p : r->mesh()->positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // Compared in world metres: parts are scaled with the whole body.
        Vec3 local = r->transform().inverseTransformPoint(point);
        Vec3 onBox = glm::clamp(local, lo, hi);
        float d = glm::length(r->transform().transformPoint(onBox) - point);
        if (d < bestDistance) {
            bestDistance = d;
            best = r;
            box = {lo, hi};
        }
    }
    return best;
}

GameObject& WoundMarks::takeMark() {
    if (marks_.size() < maxMarks || marks_.empty()) {
        GameObject& m = gameObject().scene().create("Wound", &gameObject());
        m.setLayer(gameObject().layer());
        auto& r = m.addComponent<MeshRenderer>(woundMesh());
        r.castShadows = false;
        if (LodGroup* group = lod.get(); group && !group->levels.empty())
            group->levels.front().renderers.emplace_back(&r);
        marks_.emplace_back(&m);
        return m;
    }
    GameObject& m = *marks_[next_];
    next_ = (next_ + 1) % marks_.size();
    return m;
}

void WoundMarks::wound(Vec3 point, Vec3 /*normal*/) {
    Box box;
    MeshRenderer* part = nearestPart(point, box);
    if (!part || maxMarks == 0) return;
    // On the face of the part's box nearest the hit, facing out of it.
    const Transform& pt = part->transform();
    Vec3 local = pt.inverseTransformPoint(point);
    Vec3 centre = (box.min + box.max) * 0.5f,
         half = glm::max((box.max - box.min) * 0.5f, Vec3{1e-4f});
    Vec3 rel = (local - centre) / half;
    int axis = 0;
    for (int i = 1; i < 3; ++i)
        if (std::abs(rel[i]) > std::abs(rel[axis])) axis = i;
    Vec3 out{0};
    out[axis] = rel[axis] >= 0 ? 1.0f : -1.0f;
    Vec3 onFace = glm::clamp(local, box.min, box.max);
    onFace[axis] = centre[axis] + out[axis] * (half[axis] + kProud);

    GameObject& mark = takeMark();
    // Kept through the fall: a wound belongs to the part, not to the pose.
    mark.transform().setParent(&part->transform(), false);
    mark.transform().setLocalPosition(onFace);
    Vec3 up = axis == 1 ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    mark.transform().setLocalRotation(
        lookRotation(out, up) * angleAxis(CosmeticRandom::range(-40.0f, 40.0f), axis::forward));
    mark.transform().setLocalScale(Vec3{CosmeticRandom::range(0.8f, 1.25f)});
    mark.setActive(true);
}

}  // namespace ob::game

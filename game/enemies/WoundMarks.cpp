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

struct Box {
    Vec3 min{0}, max{0};
};

Box boundsOf(const MeshData& mesh) {
    Box b{Vec3{std::numeric_limits<float>::max()}, Vec3{-std::numeric_limits<float>::max()}};
    for (Vec3 p : mesh.positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// Where the line from `o` along `d` enters the box: its distance along the line
// (negative: no entry ahead) and the axis and side of the face it enters by.
float entry(const Box& b, Vec3 o, Vec3 d, int& axis, float& side) {
    float near = -std::numeric_limits<float>::max(), far = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-6f) {
            if (o[i] < b.min[i] || o[i] > b.max[i]) return -1;
            continue;
        }
        float t1 = (b.min[i] - o[i]) / d[i], t2 = (b.max[i] - o[i]) / d[i];
        if (std::min(t1, t2) > near) {
            near = std::min(t1, t2);
            axis = i;
            side = d[i] > 0 ? -1.0f : 1.0f;
        }
        far = std::min(far, std::max(t1, t2));
    }
    return near >= 0 && near <= far ? near : -1;
}

}  // namespace

const GameObject* WoundMarks::markedPart(std::size_t i) const {
    const GameObject* m = i < marks_.size() ? marks_[i].get() : nullptr;
    const Transform* parent = m ? m->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

WoundMarks::Spot WoundMarks::spotFor(Vec3 point, Vec3 inward) const {
    // The shot goes on into the body: the first part its line enters takes the
    // wound, on the face it enters by. Missing them all (a graze of the hit box),
    // the part nearest the hit takes it on its nearest face.
    Spot best, nearest;
    float bestT = std::numeric_limits<float>::max(), nearestD = std::numeric_limits<float>::max();
    for (const Ref<MeshRenderer>& ref : parts) {
        MeshRenderer* r = ref.get();
        if (!r || !r->enabled() || !r->gameObject().activeInHierarchy() || !r->mesh() ||
            r->mesh()->positions.empty())
            continue;
        const Transform& t = r->transform();
        const Box box = boundsOf(*r->mesh());
        const Vec3 o = t.inverseTransformPoint(point);
        const Vec3 d = glm::normalize(t.inverseTransformDirection(inward));
        int axis = 0;
        float side = 1;
        // Parts share the body's scale, so distances in their spaces compare.
        if (float along = entry(box, o, d, axis, side); along >= 0 && along < bestT) {
            bestT = along;
            best.part = r;
            best.at = o + d * along;
            best.out = Vec3{0};
            best.out[axis] = side;
        }
        const Vec3 onBox = glm::clamp(o, box.min, box.max);
        if (float gap = glm::length(onBox - o); gap < nearestD) {
            nearestD = gap;
            const Vec3 centre = (box.min + box.max) * 0.5f;
            const Vec3 half = glm::max((box.max - box.min) * 0.5f, Vec3{1e-4f});
            const Vec3 rel = (o - centre) / half;
            int a = 0;
            for (int i = 1; i < 3; ++i)
                if (std::abs(rel[i]) > std::abs(rel[a])) a = i;
            nearest.part = r;
            nearest.out = Vec3{0};
            nearest.out[a] = rel[a] >= 0 ? 1.0f : -1.0f;
            nearest.at = onBox;
            nearest.at[a] = centre[a] + nearest.out[a] * half[a];
        }
    }
    return best.part ? best : nearest;
}

GameObject& WoundMarks::takeMark() {
    // A mark gone with its part (a body taken apart) leaves its place free.
    std::erase_if(marks_, [](const Ref<GameObject>& m) { return !m; });
    if (next_ >= marks_.size()) next_ = 0;
    if (marks_.size() < maxMarks) {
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

void WoundMarks::wound(Vec3 point, Vec3 direction) {
    if (maxMarks == 0 || glm::length(direction) < 1e-6f) return;
    const Spot spot = spotFor(point, direction);
    if (!spot.part) return;
    const Vec3 onFace = spot.at + spot.out * kProud;
    const Vec3 out = spot.out;
    const int axis = out.y != 0 ? 1 : 0;
    GameObject& mark = takeMark();
    // Kept through the fall: a wound belongs to the part, not to the pose.
    mark.transform().setParent(&spot.part->transform(), false);
    mark.transform().setLocalPosition(onFace);
    const Vec3 up = axis == 1 ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    mark.transform().setLocalRotation(
        lookRotation(out, up) * angleAxis(CosmeticRandom::range(-40.0f, 40.0f), axis::forward));
    mark.transform().setLocalScale(Vec3{CosmeticRandom::range(0.8f, 1.25f)});
    mark.setActive(true);
}

}  // namespace ob::game

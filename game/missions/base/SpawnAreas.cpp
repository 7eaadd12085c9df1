/*
 * Builds the spawn points as empty scene objects and draws one at random from the open areas.
 * pickPointBehind makes a single draw and tests it with isBehind, so false means that this draw
 * failed, not that no point would do. Areas and open flags are matched by index, so both lists
 * must keep one order.
 */
#include "game/missions/base/SpawnAreas.h"

#include <algorithm>
#include <string>

namespace ob::game {

std::vector<inspos> buildSpawnAreas(Scene& scene, const std::vector<std::vector<Vec3>>& areas) {
    std::vector<inspos> out;
    GameObject& all = scene.create("Spawn Areas");
    int a = 0;
    for (const std::vector<Vec3>& area : areas) {
        GameObject& group = scene.create("Area " + std::to_string(a++), &all);
        inspos points;
        for (Vec3 at : area) {
            GameObject& p = scene.create("Spawn Point", &group);
            p.transform().setPosition(at);
            points.instposs.push_back(&p);
        }
        out.push_back(std::move(points));
    }
    return out;
}

int randomOpenArea(const std::vector<bool>& open) {
    int count = static_cast<int>(std::count(open.begin(), open.end(), true));
    if (count == 0) return -1;
    int nth = Random::range(0, count);
    // nth counts down on open areas only: with areas 1 and 3 open and nth 1, area 1 takes it to 0
    // and area 3 is returned.
    for (int i = 0; i < static_cast<int>(open.size()); ++i)
        if (open[i] && nth-- == 0) return i;
    return -1;
}

bool isBehind(const GameObject* viewer, Vec3 point) {
    if (!viewer) return true;
    const Transform& t = viewer->transform();
    Vec3 toPoint = point - t.position();
    float length = glm::length(toPoint);
    if (length <= 0) return false;
    return glm::dot(t.forward(), toPoint / length) < 0;
}

bool pickPointBehind(const std::vector<inspos>& areas, const std::vector<bool>& open,
                     const GameObject* viewer, Vec3& out) {
    int area = randomOpenArea(open);
    if (area < 0 || area >= static_cast<int>(areas.size())) return false;
    const auto& points = areas[area].instposs;
    if (points.empty()) return false;
    const Ref<GameObject>& point = points[Random::range(0, static_cast<int>(points.size()))];
    if (!point) return false;
    // Written before the test, so `out` changes even when the point is then refused.
    out = point->transform().position();
    return isBehind(viewer, out);
}

}  // namespace ob::game

/*
 * Stores material values by property name. Three well-known names map to fields of their own, and
 * other names go to a colour map or a float map on first write. Reading an unknown name gives zero
 * and adds nothing.
 */
#include "platform/render/Material.h"

namespace ob {

namespace {
constexpr std::string_view kColor = "_Color";
constexpr std::string_view kEmission = "_EmissionColor";
constexpr std::string_view kMetallic = "_Metallic";
}  // namespace

void Material::setColor(std::string_view property, Vec4 value) {
    if (property == kColor)
        color_ = value;
    else if (property == kEmission)
        emission_ = value;
    else if (auto it = colors_.find(property); it != colors_.end())
        it->second = value;
    else
        colors_.emplace(std::string(property), value);
}

Vec4 Material::getColor(std::string_view property) const {
    if (property == kColor) return color_;
    if (property == kEmission) return emission_;
    auto it = colors_.find(property);
    return it == colors_.end() ? Vec4{0} : it->second;
}

void Material::setFloat(std::string_view property, float value) {
    if (property == kMetallic)
        metallic_ = value;
    else if (auto it = floats_.find(property); it != floats_.end())
        it->second = value;
    else
        floats_.emplace(std::string(property), value);
}

float Material::getFloat(std::string_view property) const {
    if (property == kMetallic) return metallic_;
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Material::hasProperty(std::string_view property) const {
    return property == kColor || property == kEmission || property == kMetallic ||
           colors_.count(property) || floats_.count(property);
}

Material::Blend Material::blend() const {
    // An opaque material with alpha 0.5 draws as transparent without changing blend_, so raising
    // alpha to 1 makes it opaque again.
    if (blend_ == Blend::opaque && color_.a < 0.999f) return Blend::transparent;
    return blend_;
}

}  // namespace ob

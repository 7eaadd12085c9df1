#pragma once
// Surface properties of a mesh renderer, read by name as the game's content and
// effects set them: "_Color" (multiplies the vertex colours; alpha below 1 draws
// blended), "_EmissionColor" (added light, linear, may exceed 1 for bloom),
// "_Metallic" (0..1: darker diffuse, sharper highlight) and an optional texture.
// Other names are kept and readable, but the renderer draws only these.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/DrawList2D.h"
#include "platform/core/Math.h"

namespace ob {

class Material {
  public:
    enum class Blend { opaque, transparent, additive };

    Material() = default;
    explicit Material(std::string name, Vec4 color = Vec4{1})
        : name_(std::move(name)), color_(color) {}

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Named colours and floats. Unknown names read as 0 (colours: black), like an
    // unset shader property.
    void setColor(std::string_view property, Vec4 value);
    Vec4 getColor(std::string_view property) const;
    void setFloat(std::string_view property, float value);
    float getFloat(std::string_view property) const;
    bool hasProperty(std::string_view property) const;

    Vec4 color() const { return color_; }
    void setColor(Vec4 c) { color_ = c; }
    Vec4 emission() const { return emission_; }
    float metallic() const { return metallic_; }

    const SharedImage& texture() const { return texture_; }
    void setTexture(SharedImage image) { texture_ = std::move(image); }

    // Opaque unless set; an opaque material whose "_Color" alpha is below 1 draws
    // as transparent.
    Blend blend() const;
    void setBlend(Blend b) { blend_ = b; }
    // Unlit surfaces show their colour as is (lens glass, screens, sky props).
    bool unlit() const { return unlit_; }
    void setUnlit(bool on) { unlit_ = on; }
    // Drawn from both sides (leaves, flags, thin panels).
    bool doubleSided() const { return doubleSided_; }
    void setDoubleSided(bool on) { doubleSided_ = on; }

  private:
    std::string name_;
    Vec4 color_{1};
    Vec4 emission_{0, 0, 0, 1};
    float metallic_ = 0;
    SharedImage texture_;
    Blend blend_ = Blend::opaque;
    bool unlit_ = false;
    bool doubleSided_ = false;
    std::map<std::string, Vec4, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

using SharedMaterial = std::shared_ptr<Material>;

}  // namespace ob

#pragma once
// The developer rendering test panel: switches post-processing and rendering
// options at run time to compare their look and cost on a device.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Text.h"

namespace ob::game {

class debugger : public Component {
  public:
    Ref<PostProcessVolume> Volume;
    Ref<GameObject> trees;
    Ref<GameObject> grasses;
    Ref<GameObject> terrain;
    Ref<ui::Text> blom;  // the bloom state, "True" or "False"
    Ref<ui::Text> rr;    // the render scale

    std::shared_ptr<PostProcessProfile> Volumee;  // the volume's profile, taken at start
    Bloom* bloomm = nullptr;

    // Buttons.
    void bloom();
    void allother();
    void renderres();
    void depthopqaue();
    void tree();
    void terr();
    void gras();
    void srpbatcher();

    void start() override;

  private:
    RenderSettings& pipelineAsset();
};

}  // namespace ob::game

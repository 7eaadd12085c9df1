#pragma once
// Keeps the active children of its object in one centred row, left to right in
// child order, `spacing` canvas units apart. Showing or hiding a child (a
// Continue button that only appears after a win) re-centres the others.
#include "platform/core/Component.h"

namespace ob::ui {

class RowLayout : public Component {
  public:
    float spacing = 40;  // canvas units between neighbours

    void start() override { arrange(); }
    void lateUpdate() override;
    // Places the children now (layout normally follows in the frame they change).
    void arrange();

  private:
    std::size_t arrangedSignature_ = 0;
    std::size_t signature() const;
};

}  // namespace ob::ui

#pragma once
// A headless engine whose save store writes to the test's own folder.
#include "game/records/SaveKeys.h"
#include "game/stage/BGMPlayer.h"
#include "platform/core/Time.h"
#include "platform/save/SaveStore.h"
#include "support/EngineFixture.h"

namespace ob::game::test {

class FrontendFixture : public ob::test::EngineFixture {
  protected:
    FrontendFixture() {
        save::configure(save::defaultConfig());
        BGMPlayer::thisone.reset();
        BGMPlayer::no = 0;
    }
    const save::SaveStore& store() { return save::store(); }
};

}  // namespace ob::game::test

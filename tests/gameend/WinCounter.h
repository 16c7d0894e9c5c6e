// A scene component that counts the level's wins as the event hub reports them.
#pragma once

#include "flow/EventManager.h"
#include "platform/core/Component.h"

namespace pelmora::test {

class WinCounter : public Component {
  public:
    int wins = 0;
    void OnWon(int /*level*/) { ++wins; }

  protected:
    void Start() override { EventManager::Instance->OnLevelWon.Subscribe(this, &WinCounter::OnWon); }
};

}  // namespace pelmora::test

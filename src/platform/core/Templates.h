// Templates: named factories that build a fresh object tree (what an editor would call a prefab).
#pragma once

#include "platform/math/MathTypes.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace pelmora {

class Engine;
class GameObject;
class Transform;

class Templates {
  public:
    /// Builds the tree and returns its root. Runs inside a build: components are awoken afterwards.
    using Factory = std::function<GameObject&()>;

    explicit Templates(Engine& engine) : engine_(engine) {}

    void Register(std::string name, Factory factory);
    bool Has(std::string_view name) const;
    /// A fresh copy at a world position and rotation, optionally under a parent. Null (and a log line)
    /// when there is no template of that name.
    GameObject* Instantiate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    /// A fresh copy under the parent keeping the template's own local placement.
    GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);

  private:
    GameObject* Build(std::string_view name);

    Engine& engine_;
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace pelmora

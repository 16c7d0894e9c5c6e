#include "platform/core/Object.h"

namespace pelmora {
namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), life_(std::make_shared<Object*>(this)) {}

Object::~Object() {
    *life_ = nullptr;
}

}  // namespace pelmora

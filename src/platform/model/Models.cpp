// Model resources by path under the data folder, each file loaded once and shared by its instances.
#include "platform/model/Models.h"

#include "platform/model/GltfLoader.h"
#include "platform/storage/Resources.h"

#include <map>
#include <string>

namespace pelmora {
namespace {

// Keyed by the file found, so a changed data folder never serves another folder's model. Entries do not
// keep their models: the holders do.
std::map<std::string, std::weak_ptr<const Model>, std::less<>>& Cache() {
    static std::map<std::string, std::weak_ptr<const Model>, std::less<>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<const Model> Models::Load(std::string_view path) {
    const auto file = Resources::ModelPath(path);
    if (!file) return nullptr;
    const std::string key = file->string();
    if (auto found = Cache().find(key); found != Cache().end()) {
        if (auto model = found->second.lock()) return model;
    }
    auto loaded = GltfLoader::LoadFile(*file);
    if (!loaded) return nullptr;  // the loader has logged why
    Cache().insert_or_assign(key, loaded.value());
    return loaded.value();
}

bool Models::IsLoaded(std::string_view path) {
    const auto file = Resources::Find(path, ResourceKind::Model);
    if (!file) return false;
    const auto found = Cache().find(file->string());
    return found != Cache().end() && !found->second.expired();
}

void Models::Clear() {
    Cache().clear();
}

}  // namespace pelmora

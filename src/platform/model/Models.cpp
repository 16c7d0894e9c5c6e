// Model resources by path under the data folder, each file loaded once and shared by its instances.
#include "platform/model/Models.h"

#include "platform/model/GltfLoader.h"
#include "platform/storage/Resources.h"

#include <map>
#include <string>

namespace pelmora {
namespace {

// Keyed by the file found, so a changed data folder never serves another folder's model.
std::map<std::string, std::shared_ptr<const Model>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Model>, std::less<>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<const Model> Models::Load(std::string_view path) {
    const auto file = Resources::ModelPath(path);
    if (!file) return nullptr;
    const std::string key = file->string();
    if (auto found = Cache().find(key); found != Cache().end()) return found->second;
    auto loaded = GltfLoader::LoadFile(*file);
    // A refused file is remembered as refused (the loader has logged why): each instance asks again, and
    // reading and reporting it each time would cost a line and a parse per instance.
    std::shared_ptr<const Model> model = loaded ? loaded.value() : nullptr;
    Cache().emplace(key, model);
    return model;
}

void Models::Clear() {
    Cache().clear();
}

}  // namespace pelmora

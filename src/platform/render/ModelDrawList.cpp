// Gathering the loaded meshes of a frame and the joint matrices of the skinned ones.
#include "platform/render/ModelDrawList.h"

#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/model/Model.h"
#include "platform/model/ModelMeshRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace pelmora {

void ModelDrawList::Collect(const Renderer& renderer) {
    draws_.clear();
    joints_.clear();
    for (const ModelMeshRenderer* r : renderer.modelMeshRenderers()) {
        if (!r->sharedMesh) continue;
        draws_.push_back(
            {&r->sharedMesh, r->transform().localToWorldMatrix(), 0, 0, r->gameObject().layer()});
    }
    for (const SkinnedMeshRenderer* r : renderer.skinnedMeshRenderers()) {
        if (!r->sharedMesh) continue;  // a stand-in without a loaded mesh
        ModelDraw& draw = draws_.emplace_back();
        draw = {&r->sharedMesh, r->transform().localToWorldMatrix(), static_cast<int>(joints_.size()), 0,
                r->gameObject().layer()};
        if (r->material) draw.tint = r->material->color();
        if (!r->skin) continue;
        // World space: the draw needs no inverse of the renderer's placement.
        const std::vector<Matrix4x4>& inverseBinds = r->skin->inverseBindMatrices;
        for (size_t i = 0; i < inverseBinds.size(); ++i) {
            const Transform* bone = r->bone(static_cast<int>(i));
            joints_.push_back(bone ? bone->localToWorldMatrix() * inverseBinds[i] : draw.model);
        }
        draw.jointCount = static_cast<int>(inverseBinds.size());
    }
}

}  // namespace pelmora

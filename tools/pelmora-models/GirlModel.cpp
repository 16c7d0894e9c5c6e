#include "GirlModel.h"

#include "Figure.h"
#include "GirlClips.h"
#include "GltfWriter.h"

namespace pelmora::models {
namespace {

const Paint kHair{"Hair", {0.35f, 0.22f, 0.12f, 1}};

MeshBuilder Body() {
    MeshBuilder mesh;
    const Build& girl = kWoman;
    Figure::Body(mesh, girl, kGirlSkin);
    // Short hair, so the bare figure still reads as a head with a face.
    mesh.Use(kHair);
    const glm::vec3 head = Figure::HeadCentre(girl);
    mesh.Ellipsoid(Rigid(Bone::Head), head + glm::vec3(0, 0.015f, -0.015f), Figure::HeadRadii(girl) * 1.05f,
                   12);
    return mesh;
}

}  // namespace

bool GirlModel::Write(const std::filesystem::path& file) {
    GltfWriter gltf("Humanoid");
    const SkeletonNodes bones = gltf.AddSkeleton();
    // Where held weapons sit: the middle of each palm, turned so that a weapon's +z points along the hand
    // (out past the fingers) and its +y to the thumb's side: a pistol aims where the arm points.
    const glm::vec3 up(0, 1, 0);
    gltf.AddNode("RightHandGrip", bones[RightHand], {-0.05f, 0, 0}, glm::vec3(1.0f),
                 glm::angleAxis(glm::radians(-90.0f), up));
    gltf.AddNode("LeftHandGrip", bones[LeftHand], {0.05f, 0, 0}, glm::vec3(1.0f),
                 glm::angleAxis(glm::radians(90.0f), up));
    const int body = gltf.AddNode("Body", -1);
    gltf.AttachMesh(body, gltf.AddMesh("Body", Body()), &bones);
    gltf.AddClips(GirlClips::All(), bones);
    return gltf.Save(file);
}

}  // namespace pelmora::models

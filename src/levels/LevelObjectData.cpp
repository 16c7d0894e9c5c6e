// One placed object of a level and its capture from an authored node.
#include "levels/LevelObjectData.h"

#include "platform/core/GameObject.h"
#include "platform/math/Quat.h"

namespace pelmora {

// The gate fields keep their default of 0, since only the extra number is stored besides the
// capture.
LevelObjectData::LevelObjectData(const GameObject& objectToSave, int intData) : integerData(intData) {
    Capture(objectToSave);
}

// The right gate fields stay 0; for a single gate neither the validator nor the placing code reads
// them.
LevelObjectData::LevelObjectData(const GameObject& objectToSave, const MathGateData& mathGateData) {
    Capture(objectToSave);
    SetLeftGate(mathGateData);
}

LevelObjectData::LevelObjectData(const GameObject& objectToSave, const MathGateData& leftGateData,
                                 const MathGateData& rightGateData) {
    Capture(objectToSave);
    SetLeftGate(leftGateData);
    SetRightGate(rightGateData);
}

// Shared by all three constructors. It leaves the gate fields and integerData alone, so each
// constructor can fill its own before or after the call.
void LevelObjectData::Capture(const GameObject& objectToSave) {
    const Transform& t = objectToSave.transform();
    const Vector3 position = t.position();
    const Vector3 euler = t.eulerAngles();
    const Vector3 scale = t.localScale();
    SetPosition(position.x, position.y, position.z);
    SetRotation(euler.x, euler.y, euler.z);
    SetScale(scale.x, scale.y, scale.z);
    SetObstacleName(objectToSave);
}

// The enumerators are stored as plain integers, the form in which the record is read and written
// as JSON; LeftGate casts them back.
void LevelObjectData::SetLeftGate(const MathGateData& gate) {
    leftGateOperation = static_cast<int>(gate.operation);
    leftGateValuation = static_cast<int>(gate.operationValuation);
    leftGateAmount = gate.amount;
}

void LevelObjectData::SetRightGate(const MathGateData& gate) {
    rightGateOperation = static_cast<int>(gate.operation);
    rightGateValuation = static_cast<int>(gate.operationValuation);
    rightGateAmount = gate.amount;
}

void LevelObjectData::SetPosition(float x, float y, float z) {
    posX = x;
    posY = y;
    posZ = z;
}

void LevelObjectData::SetRotation(float x, float y, float z) {
    rotX = x;
    rotY = y;
    rotZ = z;
}

void LevelObjectData::SetScale(float x, float y, float z) {
    scaleX = x;
    scaleY = y;
    scaleZ = z;
}

void LevelObjectData::SetObstacleName(const GameObject& obj) {
    // TemplateKey returns a view into the object's name, so the text is copied into a string that
    // the record owns.
    objectName = std::string(TemplateKey(obj.name()));
}

// "Road (3)" gives "Road". Without a space find returns npos and substr keeps the whole name; a
// name that starts with a space gives an empty key. The result points into the argument's text and
// must not outlive it.
std::string_view LevelObjectData::TemplateKey(std::string_view name) {
    return name.substr(0, name.find(' '));
}

Quaternion LevelObjectData::Rotation() const {
    return Quat::Euler(rotX, rotY, rotZ);
}

// The casts check no range. For gate records, LevelRecordValidator::Check has to refuse numbers
// outside the enumerations before a copy is configured.
MathGateData LevelObjectData::LeftGate() const {
    return MathGateData(static_cast<Operation>(leftGateOperation),
                        static_cast<OperationValuation>(leftGateValuation), leftGateAmount);
}

MathGateData LevelObjectData::RightGate() const {
    return MathGateData(static_cast<Operation>(rightGateOperation),
                        static_cast<OperationValuation>(rightGateValuation), rightGateAmount);
}

}  // namespace pelmora

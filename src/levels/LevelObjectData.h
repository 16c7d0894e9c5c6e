// One placed object of a level: where a copy of a named template goes, and the numbers its component needs.
#pragma once

#include "platform/storage/JsonRecords.h"
#include "platform/math/MathTypes.h"
#include "levels/MathGateData.h"

#include <string>
#include <string_view>

namespace pelmora {

class GameObject;

/// Positions and rotations are relative to the road anchor the copy is placed on; rotations are Euler
/// angles in degrees (z, then x, then y). The gate fields hold Operation and OperationValuation numbers.
class LevelObjectData {
  public:
    float posX = 0.0f, posY = 0.0f, posZ = 0.0f;
    float rotX = 0.0f, rotY = 0.0f, rotZ = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f, scaleZ = 1.0f;
    std::string objectName;
    int integerData = 0;  ///< The game end's expected outcome; free for other components.
    int leftGateOperation = 0, leftGateValuation = 0, leftGateAmount = 0;
    int rightGateOperation = 0, rightGateValuation = 0, rightGateAmount = 0;
    /// The game end's number of zones; 0 (or absent) keeps the road template's own.
    int gameEndMultiplierCount = 0;

    LevelObjectData() = default;
    /// Captures the node's world position and rotation, local scale and name, with an extra number.
    LevelObjectData(const GameObject& objectToSave, int intData);
    /// The same captures, and the single gate's record in the left gate fields.
    LevelObjectData(const GameObject& objectToSave, const MathGateData& mathGateData);
    /// The same captures, and both gates of a pair.
    LevelObjectData(const GameObject& objectToSave, const MathGateData& leftGateData,
                    const MathGateData& rightGateData);

    void SetPosition(float x, float y, float z);
    void SetRotation(float x, float y, float z);
    void SetScale(float x, float y, float z);
    /// objectName = the object's name up to its first space (the whole name when it has none).
    void SetObstacleName(const GameObject& obj);

    Vector3 Position() const { return {posX, posY, posZ}; }
    /// rotZ about z, then rotX about x, then rotY about y.
    Quaternion Rotation() const;
    Vector3 Scale() const { return {scaleX, scaleY, scaleZ}; }
    /// A new record from the left gate fields on every call, so placed copies never share one.
    MathGateData LeftGate() const;
    /// A new record from the right gate fields on every call.
    MathGateData RightGate() const;

    /// The text of a name before its first space: the template key of a record.
    static std::string_view TemplateKey(std::string_view name);

  private:
    void Capture(const GameObject& objectToSave);
    void SetLeftGate(const MathGateData& gate);
    void SetRightGate(const MathGateData& gate);
};
PELMORA_JSON_RECORD(LevelObjectData, posX, posY, posZ, rotX, rotY, rotZ, scaleX, scaleY, scaleZ, objectName,
                    integerData, leftGateOperation, leftGateValuation, leftGateAmount, rightGateOperation,
                    rightGateValuation, rightGateAmount, gameEndMultiplierCount);

}  // namespace pelmora

#pragma once

#include "core/Delegate.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Behaviour.h"
#include "lua/LuaReference.h"

class MoveObstacle;

/// Walks its character by a virtual joystick that scripts feed each frame: relative to a camera, with smoothed input,
/// acceleration and turning, and only while the next step stays inside an area that scripts give as a polygon.
class MoveController : public Behaviour {
public:
    /// Of the velocity, per second.
    float maxAcceleration = 20.0f;
    bool DrawAllowRect = false;
    float turnSpeed = 11.0f;
    /// Seconds without input before the stop event.
    float stopWaitTime = 3.0f;
    /// Of the smoothed input, per second.
    float inputSensitivity = 50.0f;
    /// Holds the stop event back.
    bool pauseRecover = false;
    bool isAutoPauseRecover = true;
    /// Multiplies the speed.
    float StepDisplacement = 1.32f;
    float characterHeight = 2.0f;
    /// Gets the speed each frame: the walking speed inside the area, else 0.
    Delegate<void(float)> upateSpeed;
    Action stopMove;
    Action startMove;
    /// The object's own when it is created; moves the character when there is one.
    Ref<CharacterController> characterController;
    Ref<Camera> mainCamera;
    float stopTimer = 0.0f;
    /// At rest: stopped, or never moving.
    bool ended = false;
    Vector2 targetPlayerInput;
    Vector2 playerInput;
    Ref<MoveObstacle> _obstacle;
    /// The allowed area, in the world.
    List<Vector3> obstacleVec3s;
    Vector3 velocity;
    float walkSpeed = 0.0f;
    Vector3 origionPostion;
    /// The constant vertical speed of a character controller's moves.
    float gravity = -0.98f;

    /// The table holds the points "p0", "p1", ... one for each of its text keys; the last is the origin of the others.
    /// `origionPostion` is not read. An empty table is an error.
    void BindData(const Ref<Camera>& camera, const Ref<LuaTable>& obstacletable, Vector3 origionPostion);
    /// Input longer than 1 is shortened.
    void UpdatePlayerInput(Vector2 input, int moveSpeed);
    void UpdateChange(float walkStep, float characterHeight);
    void CallOnStartMove();
    void CallOnEndMove();
    void ResetStopTimer();
    /// Velocity falls towards zero from where it is.
    void ResetMove();
    void ForbidRecover(bool isforbid);
    void SetIsAutoPauseRecover(bool flag);

    /// On x and z only: an edge counts when its lower end is at or below the point and its upper end above it.
    static bool IsPointInsidePolygon(Vector3 point, const List<Vector3>& polygon);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void ObstacleTableParse(const Ref<LuaTable>& table);
    void MoveUpdate(float dt);
};

/// Outlines an allowed area with point objects, for the editor.
class MoveObstacle : public Behaviour {
public:
    enum class ObstacleType { MainBase SCRIPT_NAME("主基地") = 0, Hangar SCRIPT_NAME("整备室") = 1 };

    ObstacleType obstacleType = ObstacleType::MainBase;
    /// In order round the area.
    Array<Ref<Transform>> obstaclePtTrans;
};

/// Lets its character controller push out of objects tagged "ctLayobject" once it touches one.
class CharacterObj : public Behaviour, public ControllerHitListener {
public:
    static constexpr const char* hitTag = "ctLayobject";

    Ref<CharacterController> cc;

protected:
    void Awake() override;

private:
    void OnControllerColliderHit(ControllerColliderHit& hit) override;
};

/*
 * Moves a character once a frame from smoothed joystick input. BindData supplies the camera and
 * the allowed polygon, and without a camera MoveUpdate does nothing. MoveUpdate turns the input
 * into a direction relative to the camera, raises the start and stop events through ended and
 * stopTimer, eases velocity, and moves only if the next step lies inside the polygon.
 */
#include "host/navigation/walking/MoveController.h"

#include "engine/scene/Diagnostics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "host/scripthost/luadata/LuaTableExtend.h"

void MoveController::Awake() {
    characterController = gameObject().GetComponent<CharacterController>();
    walkSpeed = 0.0f;
}

void MoveController::Update() {
    MoveUpdate(Time::deltaTime());
}

// Returns to rest without raising stopMove; the next input raises startMove again.
void MoveController::OnDisable() {
    ended = true;
    stopTimer = 0.0f;
}

void MoveController::BindData(const Ref<Camera>& camera, const Ref<LuaTable>& obstacletable,
                              Vector3 /*origionPostion*/) {
    mainCamera = camera;
    ended = true;
    ObstacleTableParse(obstacletable);
    if (obstacleVec3s.IsEmpty())
        throw ArgumentError("the area needs its points \"p0\", \"p1\", ..., the last of which is their origin");
    origionPostion = obstacleVec3s[obstacleVec3s.Count() - 1];
    obstacleVec3s.RemoveAt(obstacleVec3s.Count() - 1);
    for (Vector3& point : obstacleVec3s.items())
        point = point + origionPostion;
}

void MoveController::ObstacleTableParse(const Ref<LuaTable>& table) {
    obstacleVec3s.Clear();
    if (!table)
        return;
    // The text keys only set how many points there are; the points are read by name from p0 up, so
    // the table's iteration order does not matter.
    int next = 0;
    for (const auto& [key, value] : table->Pairs()) {
        if (key.IsText())
            obstacleVec3s.Add(LuaTableExtend::GetVector3(*table, "p" + std::to_string(next++)));
    }
}

void MoveController::UpdatePlayerInput(Vector2 input, int moveSpeed) {
    walkSpeed = static_cast<float>(moveSpeed);
    targetPlayerInput = input.magnitude() > 1.0f ? input.normalized() : input;
}

void MoveController::UpdateChange(float walkStep, float height) {
    StepDisplacement = walkStep;
    characterHeight = height;
    if (const Ref<CharacterController> controller = characterController) {
        controller->set_height(height);
        // Half the height keeps the foot of the capsule at the object's origin: height 2 puts the
        // centre at 1 and the ends at 0 and 2.
        controller->set_center({0.0f, height / 2.0f, 0.0f});
        controller->skinWidth = 0.01f;
    }
}

void MoveController::CallOnStartMove() {
    if (ended) {
        Debug::Log("触发开始移动消息");
        startMove();
    }
    stopTimer = 0.0f;
    ended = false;
}

// While pauseRecover holds, ended stays false and stopTimer is not reset, so MoveUpdate tries
// again in later frames without input.
void MoveController::CallOnEndMove() {
    if (pauseRecover)
        return;
    ended = true;
    if (stopMove) {
        stopMove();
        Debug::Log("触发停止移动消息");
    }
}

void MoveController::ResetStopTimer() {
    stopTimer = 0.0f;
}

void MoveController::ResetMove() {
    stopTimer = 0.0f;
    walkSpeed = 0.0f;
    targetPlayerInput = Vector2::zero;
    playerInput = Vector2::zero;
}

void MoveController::ForbidRecover(bool isforbid) {
    pauseRecover = isforbid;
}

void MoveController::SetIsAutoPauseRecover(bool flag) {
    isAutoPauseRecover = flag;
}

bool MoveController::IsPointInsidePolygon(Vector3 point, const List<Vector3>& polygon) {
    if (!polygon || polygon.IsEmpty())
        return false;
    const std::vector<Vector3>& points = polygon.items();
    bool inside = false;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector3 a = points[i];
        const Vector3 b = points[(i + 1) % points.size()];
        if (a.z == b.z)
            continue;
        // Half open, so that a ray through a vertex counts the two edges that meet there once.
        const float lower = std::min(a.z, b.z);
        const float upper = std::max(a.z, b.z);
        if (point.z < lower || point.z >= upper)
            continue;
        // Flips for each edge crossed towards greater x; an odd count is inside. In a square from
        // (0, 0) to (4, 4), the point x 1, z 2 has edges at x 0 and x 4 on its row, and only 4
        // exceeds 1: one flip, inside.
        if (point.x < a.x + (point.z - a.z) * (b.x - a.x) / (b.z - a.z))
            inside = !inside;
    }
    return inside;
}

void MoveController::MoveUpdate(float dt) {
    const Ref<Camera> camera = mainCamera;
    if (!camera)
        return;
    // With the default 50 and a dt of 0.02 the step is 1, so input goes from rest to full in one
    // frame.
    playerInput = Vector2::MoveTowards(playerInput, targetPlayerInput, dt * inputSensitivity);
    const Quaternion heading = Quaternion::Euler(0.0f, camera->transform().eulerAngles().y, 0.0f);
    const Vector3 direction = heading * Vector3(playerInput.x, 0.0f, playerInput.y);
    if (direction != Vector3::zero)
        CallOnStartMove();
    else
        stopTimer += dt;
    if (!ended && stopTimer > stopWaitTime && isAutoPauseRecover) {
        CallOnEndMove();
        return;
    }
    Transform& self = transform();
    // Normalizing drops the input's length, so a half push still aims for full speed: walkSpeed 2
    // with the default 1.32 gives 2.64 units per second.
    const Vector3 target = direction.normalized() * walkSpeed * StepDisplacement;
    velocity = Vector3::MoveTowards(velocity, target, maxAcceleration * dt);
    const Vector3 free = self.position() + velocity * dt;
    // Looking along nothing would turn it to the world's forward.
    if (direction != Vector3::zero && target != Vector3::zero)
        self.set_rotation(
            Quaternion::Slerp(self.rotation(), Quaternion::LookRotation(target, Vector3::up), turnSpeed * dt));
    // Tests the step at full target speed, not at the eased velocity. Without input target is
    // zero, and the current position itself is tested.
    const bool inside = IsPointInsidePolygon(self.position() + target * dt, obstacleVec3s);
    upateSpeed(inside ? walkSpeed : 0.0f);
    if (!inside || walkSpeed <= 0.0f || velocity == Vector3::zero)
        return;
    if (const Ref<CharacterController> controller = characterController)
        controller->Move((velocity + Vector3(0.0f, gravity, 0.0f)) * dt);
    else
        self.set_position(free);
}

void CharacterObj::Awake() {
    cc = gameObject().GetComponent<CharacterController>();
}

void CharacterObj::OnControllerColliderHit(ControllerColliderHit& hit) {
    if (hit.collider && hit.gameObject().tag() == hitTag)
        if (const Ref<CharacterController> controller = cc)
            controller->enableOverlapRecovery = true;
}

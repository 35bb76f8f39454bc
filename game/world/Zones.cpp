#include "game/world/Zones.h"

namespace lt {

void FollowZone::LateUpdate() {}
void FollowZone::ReturnPos(float, float, float) {}
void ClearZone::Start() {}
void ClearZone::OnTriggerExit(engine::Collider&) {}
void ClearZone::SetupCrash(bool) {}
engine::Routine ClearZone::SetupCrashRoutine(bool) { co_return; }
void ClearCloud::Start() {}
void ClearCloud::OnTriggerEnter(engine::Collider&) {}
void ParticleCloud::OnTriggerEnter(engine::Collider&) {}
engine::Routine ParticleCloud::Puff(engine::Vector3) { co_return; }
void DeleteZone::Start() {}
void AutoDestroy::Start() {}

}  // namespace lt

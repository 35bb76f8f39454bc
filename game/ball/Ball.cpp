#include "game/ball/Ball.h"

namespace lt {

void Ball::Start() {}
void Ball::Update() {}
void Ball::OnCollisionEnter(engine::Collision&) {}
void Ball::BallThrow() {}
void Ball::SetActive(bool) {}
void Ball::BallStatic() {}
void Ball::FreezeBall() {}
void Ball::CallParticle(int) {}
void Ball::StopParticle(int) {}
void Ball::ReturnPos() {}
void Ball::SetActiveSkyObject(bool) {}
void Ball::SetUpSky() {}
engine::Routine Ball::PerfectRoutine() { co_return; }
void Ball::StopSequence() {}

}  // namespace lt

/*
 * Runs one bounce while the component is enabled; the sequence's active state guards both ends, so
 * a repeated enable doesn't stack a second bounce.
 */
#include "application/toolkit/IdleBounce.h"

#include "application/toolkit/AnimationsHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Kestrum::Toolkit {

void IdleBounce::OnEnable() {
    if (_bounce.IsActive()) return;
    // Taken before the bounce starts changing the scale, so that disabling in mid-squash can put
    // back the true one.
    _restScale = transform().localScale();
    _bounce = AnimationsHelper::PlayBounce(transform(), duration, multiplier, true, true, pause);
    _bounce.SetLink(gameObject());
}

void IdleBounce::OnDisable() {
    if (!_bounce.IsActive()) return;
    _bounce.Kill();
    transform().SetLocalScale(_restScale);
}

}  // namespace Kestrum::Toolkit

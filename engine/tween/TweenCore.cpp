#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestrum::Engine {

namespace {
// Frame times add up with rounding errors: a tween this close to its end is at its end.
constexpr double kEndTolerance = 1e-5;
}  // namespace

TweenCore::TweenCore(float d) : duration(std::max(d, 0.0f)) {}

TweenCore::~TweenCore() = default;

double TweenCore::FullDuration() const {
    if (loops < 0 && duration > 0.0f) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay) + static_cast<double>(duration) * std::max(loops, 1);
}

bool TweenCore::LinksAlive() const { return (!targetLife || targetLife->alive) && (!linkLife || linkLife->alive); }

int TweenCore::CompletedLoops() const {
    double t = position - delay;
    if (t <= 0.0) return 0;
    if (duration <= 0.0f) return complete ? std::max(loops, 1) : 0;
    int done = static_cast<int>(std::floor(t / duration + kEndTolerance));
    return loops > 0 ? std::min(done, loops) : done;
}

void TweenCore::Advance(double dt) { GoTo(std::max(position, 0.0) + dt); }

void TweenCore::GoTo(double where, bool silent) {
    if (killed || !LinksAlive()) return;
    if (started && where == position) return;  // nothing moved (a paused clock, a repeated seek)
    position = where;
    updated = true;
    double t = where - delay;
    if (t < 0.0) {
        // Rewound to before its start (inside a sequence): back to the start values.
        if (started) {
            Apply(0, 0.0, silent);
            complete = false;
        }
        return;
    }
    if (!started) {
        started = true;
        Startup();
        if (!silent && onStart) onStart();
        if (killed) return;
    }
    const double d = duration;
    bool done;
    int loopIndex;
    double local;
    if (d <= 0.0) {
        done = true;
        loopIndex = std::max(loops, 1) - 1;
        local = 0.0;
    } else if (loops > 0 && t >= d * loops - kEndTolerance) {
        done = true;
        loopIndex = loops - 1;
        local = d;
    } else {
        done = false;
        double loopsDone = std::floor(t / d);
        loopIndex = static_cast<int>(std::min(loopsDone, static_cast<double>(std::numeric_limits<int>::max() - 1)));
        local = std::clamp(t - loopsDone * d, 0.0, d);
    }
    Apply(loopIndex, local, silent);
    if (killed) return;
    if (!silent && onUpdate) onUpdate();
    if (killed) return;
    if (done) {
        if (!complete) {
            complete = true;
            if (!silent && onComplete) onComplete();
        }
    } else {
        complete = false;
    }
}

void TweenCore::Kill(bool completeFirst) {
    if (killed) return;
    if (completeFirst && !complete && LinksAlive() && std::isfinite(FullDuration())) GoTo(FullDuration());
    MarkKilled(true);
}

void TweenCore::MarkKilled(bool notify) {
    if (killed) return;
    killed = true;
    // Callbacks stay until the tween is dropped: one of them may be running right now.
    if (notify && onKill) onKill();
}

bool TweenCore::MakeFrom(bool) { return false; }

}  // namespace Kestrum::Engine

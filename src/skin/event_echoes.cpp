/*
 * Keeps skin event codes from running again as echoes of their own iTunes answers: Raise records
 * each event it runs and skips repeats or chains too deep, while the clock tracks running codes
 * and the last end.
 */
#include "skin/event_echoes.h"

#include <algorithm>

#include "base/text.h"

namespace quavero::skin {

Playing ReadPlaying(itunes::Application& itunes) {
  auto track = itunes.CurrentTrack();
  return Playing{track ? track->TrackDatabaseID() : 0,
                 itunes.GetPlayerState() != itunes::PlayerState::kStopped};
}

void EventCodeClock::Ended(uint32_t now) {
  running_.pop_back();
  ended_ = true;
  ended_at_ = now;
}

bool EventCodeClock::Quiet(uint32_t now) const {
  return running_.empty() && (!ended_ || now - ended_at_ >= kEchoMs);  // the tick count wraps
}

void EventEchoes::Raise(const std::string& name, Playing playing, platform::Loop& loop,
                        const std::function<void()>& codes) {
  int depth = 0;
  for (const Echo& e : echoes_) {
    if (text::EqualsNoCase(e.event, name) && e.playing == playing) return;
    // A new event sits one below the deepest record: records at depths 0 and 1 give depth 2, the
    // last allowed.
    depth = std::max(depth, e.depth + 1);
  }
  if (depth > kMaxEchoDepth) return;
  echoes_.push_back(Echo{name, playing, depth});
  clock_.Started(echoes_.back());
  struct Ran {  // however the codes end, their answers count from then on
    EventCodeClock& clock;
    platform::Loop& loop;
    ~Ran() { clock.Ended(loop.TickCount()); }
  } ran{clock_, loop};
  codes();
}

}  // namespace quavero::skin

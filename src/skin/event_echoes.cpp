#include "skin/event_echoes.h"

#include <algorithm>

#include "base/text.h"

namespace quavero::skin {

Playing ReadPlaying(itunes::Application& itunes) {
  auto track = itunes.CurrentTrack();
  return Playing{track ? track->TrackDatabaseID() : 0,
                 itunes.GetPlayerState() != itunes::PlayerState::kStopped};
}

void EventEchoes::Raise(const std::string& name, Playing playing, platform::Loop& loop,
                        const std::function<void()>& codes) {
  int depth = 0;
  for (const Echo& e : echoes_) {
    if (text::EqualsNoCase(e.event, name) && e.playing == playing) return;
    depth = std::max(depth, e.depth + 1);
  }
  if (depth > kMaxEchoDepth) return;
  struct Ran {  // however the codes end, their answers count from then on
    std::list<Echo>::iterator echo;
    platform::Loop& loop;
    ~Ran() {
      echo->running = false;
      echo->until = loop.TickCount() + kEchoMs;
    }
  } ran{echoes_.insert(echoes_.end(), Echo{name, playing, 0, depth}), loop};
  codes();
}

bool EventEchoes::Quiet(uint32_t now) const {
  return std::none_of(echoes_.begin(), echoes_.end(), [now](const Echo& e) {
    return e.running || static_cast<int32_t>(now - e.until) < 0;
  });
}

}  // namespace quavero::skin

// The codes of a skin event talk to iTunes, and iTunes answers with events of its own: the
// newsong code {pause}{play} makes iTunes raise a play event, which would raise newsong again,
// for ever. So while the codes of a skin event may still be answered (while they run, when a
// fade lets the answers in, and kEchoMs after), an iTunes event does not raise that same skin
// event again as long as iTunes plays what it played when the skin event was raised (the codes
// changed nothing a skin could show), and no skin event at all once such answers have chained
// kMaxEchoDepth events deep. A window opened while codes run (by them, or inside their fades)
// hears the answers to those codes as their own window does, as deep as they are. Else a newsong
// code that closes its window and opens the skin again, fading in, would have each new window
// hear the last one's {play} as a new song: one after the other without end, or nested in each
// other's fades until the stack was gone. Another track, or a user's own press in iTunes a
// moment later, raises the event as always.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "itunes/itunes.h"
#include "platform/platform.h"

namespace quavero::skin {

// What iTunes plays: the current track and whether it plays.
struct Playing {
  int32_t track = 0;
  bool playing = false;
  bool operator==(const Playing&) const = default;
};

// Asks iTunes; its failures reach the caller.
Playing ReadPlaying(itunes::Application& itunes);

// A skin event whose codes ran: what played when it was raised, and how many events deep it was
// caused.
struct Echo {
  std::string event;
  Playing playing;
  int depth = 0;
};

// The event codes of windows whose answers reach one another (every skin window of the program;
// a desk band alone): which run, and when the last one ended. Their echoes last until none
// has run for kEchoMs, also those of a window closed while its codes run: its codes go on
// playing and opening windows, and the others would hear each of those answers as news.
class EventCodeClock {
 public:
  static constexpr uint32_t kEchoMs = 1000;

  void Started(const Echo& echo) { running_.push_back(echo); }
  void Ended(uint32_t now);
  // The events whose codes are under way, the outermost first: codes end in the reverse order.
  const std::vector<Echo>& Running() const { return running_; }
  // No codes run, and none ended less than kEchoMs ago.
  bool Quiet(uint32_t now) const;

 private:
  std::vector<Echo> running_;
  bool ended_ = false;
  uint32_t ended_at_ = 0;
};

class EventEchoes {
 public:
  static constexpr int kMaxEchoDepth = 2;

  // Made while event codes run, the records start with theirs.
  explicit EventEchoes(EventCodeClock& clock) : clock_(clock), echoes_(clock.Running()) {}

  // Runs the codes of skin event `name`, raised while iTunes plays `playing`, unless they
  // would answer codes that ran a moment ago.
  void Raise(const std::string& name, Playing playing, platform::Loop& loop,
             const std::function<void()>& codes);
  bool Quiet(uint32_t now) const { return clock_.Quiet(now); }
  // Only once Quiet: no codes of the records run.
  void Forget() { echoes_.clear(); }

 private:
  EventCodeClock& clock_;
  // The skin events whose codes ran since the window's events were last quiet.
  std::vector<Echo> echoes_;
};

}  // namespace quavero::skin

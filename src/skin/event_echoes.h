// The codes of a skin event talk to iTunes, and iTunes answers with events of its own: the
// newsong code {pause}{play} makes iTunes raise a play event, which would raise newsong again,
// for ever. So while the codes of a skin event may still be answered (while they run, when a
// fade lets the answers in, and kEchoMs after), an iTunes event does not raise that same skin
// event again as long as iTunes plays what it played when the skin event was raised (the codes
// changed nothing a skin could show), and no skin event at all once such answers have chained
// kMaxEchoDepth events deep. Another track, or a user's own press in iTunes a moment later,
// raises the event as always.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <string>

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

class EventEchoes {
 public:
  static constexpr uint32_t kEchoMs = 1000;
  static constexpr int kMaxEchoDepth = 2;

  // Runs the codes of skin event `name`, raised while iTunes plays `playing`, unless they
  // would answer codes that ran a moment ago.
  void Raise(const std::string& name, Playing playing, platform::Loop& loop,
             const std::function<void()>& codes);
  // No codes run, and none ended less than kEchoMs ago.
  bool Quiet(uint32_t now) const;
  void Forget() { echoes_.clear(); }

 private:
  // The skin events whose codes run or ran a moment ago, what played when they were raised,
  // and how many events deep they were caused. A list: an event raised while the codes of
  // another run adds and drops records, and the running one's stays where it is.
  struct Echo {
    std::string event;
    Playing playing;
    uint32_t until = 0;
    int depth = 0;
    bool running = true;
  };
  std::list<Echo> echoes_;
};

}  // namespace quavero::skin

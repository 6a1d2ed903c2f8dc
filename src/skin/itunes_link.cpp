// The skin window's connection to iTunes: connecting (at creation, or on the first check after
// iTunes starts), the liveness answer, the events iTunes raises, and what happens when iTunes
// refuses calls or quits.
#include <exception>
#include <optional>
#include <utility>

#include "app/application.h"
#include "base/failure.h"
#include "skin/skin_window.h"

namespace quavero::skin {

bool SkinWindow::IsiTunesDead() { return !app_.itunes().IsiTunesRunning() || DeskbarLetDie; }

void SkinWindow::ConnectToiTunes() {
  if (closing_) return;  // a window that is closing never connects again
  iTunesR = app_.itunes().GlobaliTunes();
  if (!iTunesR) return;
  events_subscribed_ = iTunesR->Subscribe(this);
  polled_.reset();
  ForgetTrack();
}

void SkinWindow::StopHearingiTunes() {
  if (iTunesR && events_subscribed_) {
    try {
      iTunesR->Unsubscribe(this);
    } catch (const std::exception&) {
    }
  }
  events_subscribed_ = false;
}

void SkinWindow::ReleaseiTunes() {
  ForgetTrack();
  StopHearingiTunes();
  iTunesR.reset();
}

bool SkinWindow::iTunesIsNothing(bool CareForTrack) {
  try {
    if (IsiTunesDead()) {
      // An iTunes that went away without quitting (killed, crashed) leaves references that
      // can never answer again; let go of them, so that a new iTunes is connected.
      if (iTunesR) {
        ReleaseiTunes();
        app_.itunes().Release();
      }
      return true;
    }
    if (!iTunesR) ConnectToiTunes();
    if (!iTunesR) return true;
    return CareForTrack && iTunesR->CurrentTrack() == nullptr;
  } catch (const std::exception& failure) {
    iTunesFailed(failure);
    return true;
  }
}

// A call that fails because the server behind the objects has gone (killed or crashed, while
// the liveness check may still see iTunesHelper.exe in the iTunes folder) makes every window
// let go of that iTunes at once; the next check connects to a new one as usual.
void SkinWindow::iTunesFailed(const std::exception& failure) {
  ForgetTrack();
  auto* f = dynamic_cast<const Failure*>(&failure);
  if (f && itunes::ServerGone(f->number())) app_.LetGoOfiTunes();
}

// A connection whose events do not come (iTunes refused the subscription) compares what
// plays with what it saw last, and raises the events the window would have heard.
void SkinWindow::PolliTunesEvents() {
  if (!iTunesR || events_subscribed_ || closing_) return;
  auto now = ReadPlaying();
  if (!now) return;
  std::optional<Playing> before = std::exchange(polled_, now);
  if (!before) return;  // the first look only remembers what plays
  if (now->playing && !before->playing) iTunesR_OnPlayerPlayEvent();
  else if (now->playing && now->track != before->track) iTunesR_OnPlayerPlayingTrackChangedEvent();
  else if (!now->playing && before->playing) iTunesR_OnPlayerStopEvent();
}

itunes::Application& SkinWindow::iTunes() {
  if (!iTunesR) throw Failure(errors::kObjectNotSet);
  return *iTunesR;
}

itunes::Application& SkinWindow::GlobaliTunes() {
  auto global = app_.itunes().GlobaliTunes();
  if (!global) throw Failure(errors::kObjectNotSet);
  return *global;
}

void SkinWindow::iTunesR_OnPlayerPlayEvent() {
  auto keep_alive = weak_from_this().lock();
  RaiseSkinEvent("newsong");
  LoadSong();
  if (CantixPane.started()) CantixPane.LoadLyrics();
}

void SkinWindow::iTunesR_OnPlayerPlayingTrackChangedEvent() { iTunesR_OnPlayerPlayEvent(); }

void SkinWindow::iTunesR_OnPlayerStopEvent() {
  auto keep_alive = weak_from_this().lock();
  RaiseSkinEvent("stopsong");
  if (CantixPane.started()) CantixPane.OnPlayerStopEvent();
}

void SkinWindow::iTunesR_OnDatabaseChangedEvent() {
  auto keep_alive = weak_from_this().lock();
  RaiseSkinEvent("databasechanged");
  LoadSong();
}

// A skin event's codes run unless they would answer codes that ran a moment ago (EventEchoes);
// everything else the iTunes event does (loading the song) still happens.
// A window that is closing raises none: its codes would act for a window that is going, and a
// second instance of a skin of one instance, closing at once, would hear the answers to the
// first one's codes as news and open the next instance inside its own closing.
// The answers to one window's codes reach every window, and the codes of the others answer in
// turn, inside the first one's fade: counted window by window, windows that fade in at each new
// song would take turns for minutes (five windows: 37 runs of their codes for one song). So
// the echoes of every window last until no window's event codes have run for a moment
// (Application::event_codes), a window's that was closed while they ran included. A code that
// waits (a box it opened) holds them too: the songs the user plays meanwhile raise the others'
// events only kMaxEchoDepth deep. Were codes that still run left out, windows whose codes play
// again after a fade would take turns as before.
void SkinWindow::RaiseSkinEvent(const std::string& name) {
  if (closing_) return;
  auto& loop = app_.platform().loop();
  if (echoes_.Quiet(loop.TickCount())) echoes_.Forget();
  if (!HasEventCode(name)) return;
  Playing playing = ReadPlaying().value_or(Playing{-1, false});  // unknown: nothing seen
  echoes_.Raise(name, playing, loop, [&] { CheckEvent(name); });
}

std::optional<Playing> SkinWindow::ReadPlaying() {
  if (!iTunesR) return std::nullopt;
  try {
    return skin::ReadPlaying(*iTunesR);
  } catch (const std::exception& failure) {
    iTunesFailed(failure);
    return std::nullopt;
  }
}

void SkinWindow::iTunesR_OnQuittingEvent() {
  auto keep_alive = weak_from_this().lock();
  if (!IsDeskbar) {
    ReleaseiTunes();
    app_.CloseAllWindows();
    Unload();
    return;
  }
  DeskbarLetDie = true;
  tmrDeskbarLetDie.SetEnabled(true);
  ReleaseiTunes();
  app_.itunes().Release();
}

void SkinWindow::iTunesR_OnAboutToPromptUserToQuitEvent() {
  auto keep_alive = weak_from_this().lock();
  app_.ReleaseAlliTunes();
  iTunesR_OnQuittingEvent();
}

}  // namespace quavero::skin

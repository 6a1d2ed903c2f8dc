/*
 * Runs the program's start-up and owns the list of skin windows. Startup either starts the desk
 * band or claims the single instance, loads the tray window, publishes a window handle for later
 * open requests, counts runs and opens a skin. OpenSkinWindow checks the window limit and the
 * stack of folders being loaded before it loads, so a skin whose loading opens skins cannot reach
 * itself again or nest deeper than kMaxLoadingDepth. WindowUnloaded and CloseAllWindows prune
 * unloaded entries and end the program through EndWhenIdle once no skin or tray window remains,
 * unless switching_skin_ is set.
 */
#include "app/application.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/settings.h"
#include "base/failure.h"
#include "base/raised_flag.h"
#include "base/text.h"
#include "base/values.h"
#include "skin/skin_window.h"

namespace quavero::app {
namespace {

// Prints a count the way the settings store has always held it ("1", "2", ...).
std::string CountText(double n) {
  char buffer[40];
  // %.15g prints a whole count with no decimal point, so 7 becomes "7"; forty characters hold the
  // longest form, with sign and exponent.
  std::snprintf(buffer, sizeof buffer, "%.15g", n);
  return buffer;
}

// A window handle written as a decimal number; anything that is not one (a fraction, a
// number beyond the range of handles, no number) is no window.
ui::WindowHandle HandleValue(const std::string& text) {
  double number = 0;
  try {
    number = values::LeadingNumber(text);
  } catch (const Failure&) {
    return 0;
  }
  constexpr double kLimit = 9007199254740992.0;  // 2^53: every whole double below is exact
  // The negated test also rejects NaN, since every comparison with NaN is false; "1234" gives
  // handle 1234, while "12.5" fails the trunc test and gives 0.
  if (!(number > -kLimit && number < kLimit) || number != std::trunc(number)) return 0;
  return static_cast<ui::WindowHandle>(static_cast<int64_t>(number));
}

}  // namespace

Application::Application(platform::Platform& platform)
    : platform_(platform), itunes_(platform), hotkey_subclass_(platform.hotkeys()) {}

Application::~Application() { WithdrawHandle(); }

std::string Application::GetSetting(const std::string& key, const std::string& fallback) {
  return platform_.settings().Get(settings::kApplication, settings::kOptions, key, fallback);
}

void Application::SaveSetting(const std::string& key, const std::string& value) {
  platform_.settings().Save(settings::kApplication, settings::kOptions, key, value);
}

void Application::Startup(const std::string& command_line) {
  command_line_ = command_line;
  // Any command line containing "Deskband" starts the band, whatever else it holds.
  if (command_line.find("Deskband") != std::string::npos) {
    deskband_mode_ = true;
    platform_.instance().Claim();  // no check here, but a later normal start sees this one
    // The parent handle is read after the first nine characters, so "Deskband5678" gives 5678; a
    // line of nine characters or fewer passes an empty text.
    StartInDeskBand(HandleValue(command_line.size() > 9 ? command_line.substr(9) : ""));
    return;
  }
  // A second normal start finds the instance claimed and ends without loading anything.
  if (!platform_.instance().Claim()) {
    EndProgram();
    return;
  }
  LoadTrayWindow();
  PublishHandle();
  double runs = values::LeadingNumber(GetSetting(settings::kRunCount, settings::kRunCountDefault));
  // The stored count is read as a number and saved one higher, so "7" becomes "8".
  SaveSetting(settings::kRunCount, CountText(runs + 1));

  bool asks_default = text::ContainsNoCase(command_line, "default");
  std::string name = asks_default
                         ? std::string("Default")
                         : GetSetting(settings::kCurrentSkin, settings::kCurrentSkinDefault);
  // Only an empty command line, or one that is exactly "default" in any case, reaches the else
  // branch, so asks_default matters only there.
  if (!command_line.empty() && !text::EqualsNoCase(command_line, "default")) {
    OpenSkinFromCommandLine();
  } else {
    ShellOpen("iTunes", "1");
    platform_.loop().DoEvents();
    // A skin folder with no files falls back to the Default skin.
    if (platform_.files().FilesIn(SkinFolder(name)).empty()) name = "Default";
    OpenSkinWindow(SkinFolder(name), kKeepPosition, kKeepPosition, false);
  }
  // A skin that unloaded itself while loading, with no tray window, leaves nothing open, so the
  // program ends.
  if (NoWindowRemains()) EndWhenIdle();
}

std::shared_ptr<skin::SkinWindow> Application::OpenSkinWindow(const std::string& folder,
                                                              int16_t left, int16_t top,
                                                              bool is_desk_band) {
  CheckOpeningWhileLoading(folder);
  auto window = std::make_shared<skin::SkinWindow>(*this);
  // The window is listed before it loads, so it counts against the limit while its own loading
  // opens other skins.
  skin_windows_.push_back(window);
  window->IsDeskbar = is_desk_band;
  {
    loading_.push_back(text::CollapseDots(folder));
    struct Loaded {
      std::vector<std::string>& loading;
      ~Loaded() { loading.pop_back(); }
    } loaded{loading_};
    window->LoadSkin(folder + "skin.ini", folder);
  }
  // -99 is the sentinel, so a request for exactly -99 twips keeps the skin's own edge.
  if (left != kKeepPosition) window->form().SetLeft(left);
  if (top != kKeepPosition) window->form().SetTop(top);
  window->RunAfter();
  if (tray_) tray_->SkinWindowsChanged();
  return window;
}

Application::Room Application::RoomForSkinWindow() {
  // With a limit of 8 and 8 open, the first ask gives kFullNotSaid and later asks give kFull; only
  // an ask that finds room clears the flag.
  if (CountSkinWindows() < max_skin_windows_) {
    no_room_said_ = false;
    return Room::kFree;
  }
  if (no_room_said_) return Room::kFull;
  no_room_said_ = true;
  return Room::kFullNotSaid;
}

std::string Application::NoRoomText() const {
  return std::to_string(max_skin_windows_) +
         " skin windows are open: close one before a skin opens another";
}

void Application::CheckOpeningWhileLoading(const std::string& folder) const {
  // The checks run in this order: the window limit, then the same folder already loading (dots
  // collapsed, case ignored), then depth, where a fifth nested opening fails.
  if (CountSkinWindows() >= max_skin_windows_) throw Failure(errors::kInvalidCall, NoRoomText());
  std::string wanted = text::CollapseDots(folder);
  for (const auto& loading : loading_)
    if (text::EqualsNoCase(loading, wanted))
      throw Failure(errors::kInvalidCall, "The skin " + wanted + " is still loading");
  if (loading_.size() >= kMaxLoadingDepth)
    throw Failure(errors::kInvalidCall, "Skins opened by loading skins nest too deep: " + wanted);
}

void Application::OpenSkinFromCommandLine() { OpenSkinFromText(command_line_); }

void Application::OpenSkinFromText(const std::string& request) {
  try {
    // A folder quoted on the command line arrives with its quotes; paths never hold any.
    auto parts = text::Split(text::ReplaceAll(request, "\"", ""), '|');
    if (parts.size() < 3) return;
    std::string folder = parts[0];
    if (folder.empty() || folder.back() != '\\') folder += '\\';  // as the desk band names one
    int16_t left = values::ShortValue(parts[1]);
    int16_t top = values::ShortValue(parts[2]);
    OpenSkinWindow(folder, left, top, false);
  } catch (const Failure&) {
    // A malformed command line opens nothing, silently.
  }
}

void Application::StartInDeskBand(ui::WindowHandle parent) {
  auto window = OpenSkinWindow(AppFolder() + "\\Deskband\\Default\\", 0, 0, true);
  // The parent is set only when loading did not already unload the window.
  if (!window->unloaded()) window->form().SetParentWindow(parent);
}

void Application::SwitchSkin(const std::string& name) {
  // The flag keeps CloseAllWindows from ending the program while every window closes before the
  // new skin opens.
  switching_skin_ = true;
  SaveSetting(settings::kCurrentSkin, name);
  CloseAllWindows();
  switching_skin_ = false;
  LoadTrayWindow();
  OpenSkinWindowForUser(SkinFolder(name), kKeepPosition, kKeepPosition);
}

void Application::ReloadEditedSkin(const std::string& folder) {
  auto is_edited = [&](const std::shared_ptr<skin::SkinWindow>& w) {
    return text::EqualsNoCase(text::CollapseDots(w->CurPath), text::CollapseDots(folder));
  };
  auto windows = SkinWindows();
  auto edited = std::find_if(windows.begin(), windows.end(), is_edited);
  bool was_open = edited != windows.end();
  int16_t left = kKeepPosition, top = kKeepPosition;
  // The position is read before the switch, which unloads every window; clamping to ±32767 keeps
  // it within int16_t, and the first matching window gives it.
  if (was_open) {
    left = static_cast<int16_t>(ui::WithinRange((*edited)->form().left(), -32767, 32767));
    top = static_cast<int16_t>(ui::WithinRange((*edited)->form().top(), -32767, 32767));
  }
  SwitchSkin(GetSetting(settings::kCurrentSkin, settings::kCurrentSkinDefault));
  windows = SkinWindows();
  // The edited skin reopens only when the current skin did not open a window from that same
  // folder.
  if (was_open && std::none_of(windows.begin(), windows.end(), is_edited))
    OpenSkinWindowForUser(folder, left, top);
}

void Application::OpenSkinWindowForUser(const std::string& folder, int16_t left, int16_t top) {
  try {
    OpenSkinWindow(folder, left, top, false);
  } catch (const Failure& failure) {
    ReportFailure("The skin " + folder + " could not be opened:\r\n" + failure.description(),
                  "Quavero", platform::Icon::kExclamation);
  }
}

void Application::CloseAllWindows() {
  // The loop runs over a copy, so changes to skin_windows_ while windows unload cannot disturb it.
  auto windows = skin_windows_;
  for (auto& w : windows) w->Unload();
  CloseTrayWindow();
  tray_.reset();
  Prune();
  if (!switching_skin_ && NoWindowRemains()) EndWhenIdle();  // also with no skin window open
}

void Application::ReportFailure(const std::string& text, const std::string& title,
                                platform::Icon icon) {
  // A failure reported while a box is showing is dropped, not queued.
  if (reporting_) return;
  RaisedFlag reporting(reporting_);
  platform_.windows().ShowMessageBox(text, title, icon, platform::Buttons::kOk);
}

std::shared_ptr<ui::Dialog> Application::OpenDialog(const std::string& caption) {
  return platform_.windows().OpenDialog(caption);
}

void Application::ShowDialog(std::shared_ptr<ui::Dialog> dialog) {
  platform_.windows().ShowModeless(std::move(dialog));
}

ui::Picture Application::LoadPictureFile(const std::string& file) {
  return platform_.pictures().Load(file);
}

bool Application::SetWindowAlpha(ui::Form& form, int alpha) {
  // Only the low eight bits count, so 300 becomes 44.
  return form.SetLayeredAlpha(alpha & 0xFF);
}

void Application::AttachToDesktop(ui::Form& form) { form.AttachToDesktop(); }

void Application::ShellOpen(const std::string& file, const std::string& parameters) {
  platform_.shell().Open(file, parameters);
}

std::string Application::GetTempFolder() {
  std::string folder = platform_.files().TempPath();
  // The path is cut at its first NUL, and a trailing backslash is removed, so "C:\Temp\" becomes
  // "C:\Temp".
  folder = folder.substr(0, folder.find('\0'));
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder;
}

bool Application::CursorInRect(int left, int top, int height, int width) {
  auto p = platform_.windows().CursorPos();
  // The comparisons are strict, so a cursor exactly on an edge is outside; height comes before
  // width in the parameters.
  return left < p.x && p.x < left + width && top < p.y && p.y < top + height;
}

bool Application::StartsWithText(std::string_view main, std::string_view check, Compare mode) {
  // substr clamps, so a main shorter than check gives a shorter head that never matches; an empty
  // check always matches.
  std::string_view head = main.substr(0, check.size());
  return mode == Compare::kText ? text::EqualsNoCase(head, check) : head == check;
}

std::vector<std::shared_ptr<skin::SkinWindow>> Application::SkinWindows() const {
  std::vector<std::shared_ptr<skin::SkinWindow>> open;
  for (const auto& w : skin_windows_)
    if (!w->unloaded()) open.push_back(w);
  return open;
}

int Application::CountSkinWindows() const {
  return static_cast<int>(std::count_if(skin_windows_.begin(), skin_windows_.end(),
                                        [](const auto& w) { return !w->unloaded(); }));
}

void Application::ReleaseAlliTunes() {
  // iTunes is marked as ignored before the references are released, so no check reconnects to the
  // iTunes that is going away.
  itunes_.checker().IgnoreUntilGone("iTunes");
  LetGoOfiTunes();
}

void Application::LetGoOfiTunes() {
  for (const auto& w : skin_windows_) w->ReleaseiTunes();
  itunes_.Release();
}

void Application::LoadTrayWindow() {
  if (tray_factory_) tray_ = tray_factory_(*this);
}

void Application::CloseTrayWindow() {
  if (tray_ && !tray_->unloaded()) tray_->Unload();
}

void Application::ShowMenu(skin::SkinWindow& caller) {
  if (TrayWindowLoaded()) tray_->ShowMenu("", caller.shared_from_this());
}

// A weak reference keeps a closed window from being held alive by this record.
void Application::NoteActive(skin::SkinWindow& window) { last_active_ = window.weak_from_this(); }

std::shared_ptr<skin::SkinWindow> Application::LastActiveSkinWindow() const {
  auto last = last_active_.lock();
  if (last && !last->unloaded()) return last;
  auto open = SkinWindows();
  return open.empty() ? nullptr : open.back();
}

void Application::WindowUnloaded() {
  Prune();
  if (tray_) tray_->SkinWindowsChanged();
  if (!switching_skin_ && NoWindowRemains()) EndWhenIdle();
}

// The desk band asks the running program to open a skin: it sets the text of the window whose
// handle communicate.hwnd holds to "folder|left|top", as the command line gives a skin.
void Application::PublishHandle() {
  ui::WindowHandle handle = platform_.windows().ListenForText(
      [this](const std::string& request) { OpenSkinFromText(request); });
  // Handle 0 means no listening window, so no file is written.
  if (handle == 0) return;
  try {
    platform_.files().WriteText(HandleFile(), {std::to_string(handle) + "\r\n"});
    // The flag is set only after the write succeeds, so WithdrawHandle deletes only a file this
    // instance wrote.
    handle_published_ = true;
  } catch (const Failure&) {
    // A folder the user cannot write: the band starts the program with the skin instead.
  }
}

void Application::WithdrawHandle() {
  if (!handle_published_) return;
  handle_published_ = false;
  try {
    platform_.files().Delete(HandleFile());
  } catch (const Failure&) {
  }
}

void Application::EndWhenIdle() {
  // The handle file is removed first, so the band no longer finds a program that is ending.
  WithdrawHandle();
  ended_ = true;
  platform_.loop().Quit();
}

void Application::EndProgram() {
  ended_at_once_ = true;
  EndWhenIdle();
}

bool Application::NoWindowRemains() const { return CountSkinWindows() == 0 && !TrayWindowLoaded(); }

void Application::Prune() {
  // Windows that unloaded are dropped, and a tray window that unloaded is released.
  std::erase_if(skin_windows_, [](const auto& w) { return w->unloaded(); });
  if (tray_ && tray_->unloaded()) tray_.reset();
}

}  // namespace quavero::app

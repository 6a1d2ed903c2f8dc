// The desk band's skin window: its own keywords, skin choice, shortcuts polled from the
// keyboard, the moving-start scroll, scaling with the band, the reduced commands that fail in
// silence, showing a program skin through the handle file, switching skins and the picker.
#include "deskband/band_window.h"
#include "deskband/new_skin_window.h"
#include "skin_fixture.h"

namespace quavero::test {
namespace {

using deskband::BandWindow;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class BandTest : public SkinFixture {
 protected:
  // Every test starts with a Default band skin, the folder a band falls back to when its chosen
  // skin cannot be used.
  BandTest() {
    WriteBandSkin("Default", {"label=2;2;300;16;[Artist] - [Title]"});
  }

  void WriteBandSkin(const std::string& name, const std::vector<std::string>& lines) {
    // Written under the fixture's root, where the band looks for DeskBand/<name>/skin.ini.
    WriteFile("DeskBand/" + name + "/skin.ini", lines::JoinLines(lines));
  }
  static std::string BandFolder(const std::string& name) {
    // The folder as the band's CurPath spells it, with the trailing backslash.
    return "C:\\Quavero\\DeskBand\\" + name + "\\";
  }
  void ChooseSkin(const std::string& name) {
    // The band reads its choice from its own settings section, not the program's, as the check of
    // CurrentDeskBandSkin below shows.
    platform_.settings().Save("QuaveroDeskband", "Options", "CurrentDeskBandSkin", name);
  }
  // A band showing the skin written under that name.
  std::unique_ptr<BandWindow> Band(const std::string& name, const std::vector<std::string>& lines) {
    WriteBandSkin(name, lines);
    ChooseSkin(name);
    // The setting and the file are in place first, because constructing the band loads its skin.
    return std::make_unique<BandWindow>(platform_, app_.itunes());
  }
  // A simulated iTunes playing the first of three tracks.
  std::shared_ptr<itunes::SimulatedITunes> Playing() {
    auto itunes = SimulatedITunes();
    for (const char* name : {"One", "Two", "Three"}) {
      itunes::TrackData t;
      t.name = name;
      t.artist = "Artist";
      t.location = std::string("C:\\Music\\") + name + ".mp3";
      // The ids are kept in the order added, so ids_[0] is track One.
      ids_.push_back(itunes->AddLibraryTrack(t));
    }
    itunes->Select(0, 0);
    itunes->Play();
    return itunes;
  }
  int Count(BandWindow& band, const std::string& name) {
    int n = 0;
    // Counts every control of that name, the index-0 template included.
    for (const auto& c : band.form().controls()) n += c->name() == name;
    return n;
  }
  // What a label shows after each of a number of scroll steps.
  std::vector<std::string> Scroll(BandWindow& band, int steps) {
    std::vector<std::string> shown;
    for (int i = 0; i < steps; ++i) {
      // The tick is called directly; label 1 is the first label a skin line made.
      band.tmrScroll_Timer();
      shown.push_back(band.lblInfo(1).caption());
    }
    return shown;
  }

  std::vector<int32_t> ids_;
};

TEST_F(BandTest, KeywordsOfTheProgramsWindowAreIgnoredAndTheBandsOwnAreRead) {
  Playing();
  auto band = Band("Keys", {"skinname=Keys", "left=500", "top=r10", "width=900", "height=300",
                            "ontop=1", "transparency=100", "ondesktop=1", "onlyoneinstance=1",
                            "backgroundcolor=&HFF", "noresizex=200", "noresizey=24",
                            "label=0;0;100;20;[Title]", "timerevent=500;nexttrack"});
  EXPECT_THAT(MessageTexts(), IsEmpty());
  // left=500 is one of the program's keywords, so the band ignores it and stays at 0.
  EXPECT_EQ(band->form().left(), 0);
  EXPECT_EQ(band->form().tag(), "loadedbyskin");
  EXPECT_EQ(band->form().back_color(), 0xFF);
  EXPECT_EQ(band->NoResizeX, 200);
  EXPECT_EQ(band->NoResizeY, 24);
  // One label line gives UBound 1 above the template.
  EXPECT_EQ(band->lblInfo.UBound(), 1);
  // Timer elements wait for reloadtimer.
  EXPECT_FALSE(band->tmr(1).enabled());
  band->RunCode("reloadtimer=1");
  EXPECT_TRUE(band->tmr(1).enabled());

  auto plain = Band("Plain", {"label=0;0;100;20;x"});
  // With no noresize lines, both sizes stay at kNoFixedSize.
  EXPECT_EQ(plain->NoResizeX, deskband::kNoFixedSize);
  EXPECT_EQ(plain->NoResizeY, deskband::kNoFixedSize);
}

TEST_F(BandTest, ImagesTakeOnePictureAndOnlyUpperCaseNoneMeansNone) {
  Playing();
  WritePicture("DeskBand/Pics/play.png");
  auto band = Band("Pics", {"image=0;0;16;16;playpause;play.png", "image=20;0;16;16;x;NONE",
                            "image=40;0;16;16;x;none", "image=60;0;16;16;x;play.png|hover.png",
                            "backgroundpicture=[TransparentBackground]"});
  EXPECT_NE(band->img(1).picture(), nullptr);
  // Only NONE in upper case leaves an image without a picture; "none" is taken as a file name.
  EXPECT_EQ(band->img(2).picture(), nullptr);
  EXPECT_EQ(band->img.UBound(), 4);  // each line made its image before its picture failed
  // Each picture that cannot be loaded gives its own critical message titled Error!.
  ASSERT_EQ(messages().size(), 3u);
  for (const auto& m : messages()) {
    EXPECT_EQ(m.title, "Error!");
    EXPECT_EQ(m.icon, platform::Icon::kCritical);
    EXPECT_TRUE(m.text.starts_with("There was an error in LoadSkin\r\nErr "));
  }
}

TEST_F(BandTest, AFailingLineShowsTheLoadSkinMessageAndTheNextLineIsRead) {
  Playing();
  // label=1;2 has too few fields (Err 9), and labelcolor names element 7, which no line made (Err
  // 340); neither stops the lines after them.
  auto band = Band("Broken", {"label=1;2", "labelcolor=7;&HFF", "label=0;0;50;10;next"});
  EXPECT_THAT(MessageTexts(),
              ElementsAre("There was an error in LoadSkin\r\nErr 9: Subscript out of range",
                          "There was an error in LoadSkin\r\nErr 340: Control array element '7' "
                          "doesn't exist"));
  // The last line still made a label, whose tag holds its text.
  EXPECT_EQ(band->lblInfo(band->lblInfo.UBound()).tag(), "next");
}

TEST_F(BandTest, TheSkinIsTheSettingsUnlessTheMarkerFileSaysDefaultOrTheFolderIsEmpty) {
  WriteBandSkin("Small", {"label=0;0;50;10;small"});
  ChooseSkin("Small");
  EXPECT_EQ(BandWindow(platform_, app_.itunes()).CurPath, BandFolder("Small"));
  // The program's own setting is not the band's.
  EXPECT_EQ(Setting("CurrentDeskBandSkin"), "<missing>");

  // An empty normalskin file makes the band use Default whatever the setting says.
  WriteFile("normalskin", "");
  EXPECT_EQ(BandWindow(platform_, app_.itunes()).CurPath, BandFolder("Default"));
  std::filesystem::remove(root_ / "normalskin");

  // A chosen folder that is missing, or one without a skin.ini, also falls back to Default.
  ChooseSkin("Gone");
  EXPECT_EQ(BandWindow(platform_, app_.itunes()).CurPath, BandFolder("Default"));
  std::filesystem::create_directories(root_ / "DeskBand" / "Empty");
  ChooseSkin("Empty");
  BandWindow empty(platform_, app_.itunes());
  EXPECT_EQ(empty.CurPath, BandFolder("Default"));
  // The fallback loads Default fully: its label's tag is the text from the fixture's skin line.
  EXPECT_EQ(empty.lblInfo(1).tag(), "[Artist] - [Title]");
  // Each start asks the shell to start iTunes (or bring it forward).
  EXPECT_EQ(platform_.shell().opened().back().file, "itunes");
  EXPECT_EQ(platform_.shell().opened().back().parameters, "1");
}

TEST_F(BandTest, AMissingDefaultSkinIsReportedOnceAndNoLineIsRead) {
  Playing();
  // With the whole DeskBand folder gone, there is no skin to fall back to.
  std::filesystem::remove_all(root_ / "DeskBand");
  BandWindow band(platform_, app_.itunes());
  EXPECT_THAT(MessageTexts(),
              ElementsAre("There was an error in LoadSkin\r\nErr 76: Path not found"));
  // No line was read, so only the template remains.
  EXPECT_EQ(band.lblInfo.UBound(), 0);
}

TEST_F(BandTest, ElementsScaleInProportionToTheDesignSize) {
  // autoresize gives the design size of 150 by 20 pixels.
  auto band = Band("Scale", {"autoresize=150;20", "image=10;5;16;10;x;NONE",
                             "label=30;2;100;16;[Title]", "progresscontrol=0;18;150;2;bar.png"});
  WritePicture("DeskBand/Scale/bar.png");
  // Form sizes are set in units of 15 per pixel, so 300*15 makes the band 300 pixels wide, twice
  // the design width.
  band->form().SetWidth(300 * 15);
  band->form().SetHeight(40 * 15);
  EXPECT_EQ(band->picBack.width(), 300);
  EXPECT_EQ(band->picBack.height(), 40);
  const ui::Image& image = band->img(1);
  // Both axes double here, so 10;5;16;10 becomes 20;10;32;20.
  EXPECT_EQ(image.left(), 20);
  EXPECT_EQ(image.top(), 10);
  EXPECT_EQ(image.width(), 32);
  EXPECT_EQ(image.height(), 20);
  EXPECT_EQ(band->lblInfo(1).left(), 60);
  EXPECT_EQ(band->lblInfo(1).width(), 200);
  // The line's own numbers are kept as written, unscaled.
  EXPECT_EQ(band->DesignGeometry.at("img(1)"), "10;5;16;10");
  // The edge lines sit 2 pixels in from the right and the bottom: 300 - 2 and 40 - 2.
  EXPECT_EQ(band->lnRight.x1(), 298);
  EXPECT_EQ(band->lnBottom.y1(), 38);

  // Without autoresize nothing moves.
  auto fixed = Band("Fixed", {"image=10;5;16;10;x;NONE"});
  fixed->form().SetWidth(300 * 15);
  EXPECT_EQ(fixed->img(1).left(), 10);

  // A design size of 0 cannot scale: the band says why, once a resize.
  auto zero = Band("Zero", {"autoresize=0;20", "image=10;5;16;10;x;NONE"});
  size_t before = messages().size();
  // A design width of 0 makes each resize report Division by zero once.
  zero->form().SetWidth(100 * 15);
  ASSERT_EQ(messages().size(), before + 1);
  EXPECT_EQ(messages().back().text, "Division by zero");
}

TEST_F(BandTest, KeyWordsNameTheirOwnVirtualKeys) {
  const std::pair<const char*, int> table[] = {
      {"ALT", 18},      {"shift", 16}, {"LSHIFT", 160}, {"RSHIFT", 161}, {"Control", 17},
      {"WIN", 92},      {"ENTER", 13}, {"BACKSPACE", 8}, {"TAB", 9},     {"F1", 112},
      {"f12", 123},     {"F", 111},    {"0", 48},       {"9", 57},       {"P", 80},
      {"p", 80},        {"LEFTARROW", 76}};
  // Key words are matched without regard to case, as shift, f12 and p show.
  for (const auto& [word, code] : table) EXPECT_EQ(BandWindow::KeyCode(word), code) << word;
  // An unknown word or an empty one gives -1.
  EXPECT_EQ(BandWindow::KeyCode("F999"), -1);
  EXPECT_EQ(BandWindow::KeyCode(""), -1);
}

TEST_F(BandTest, AShortcutRunsWhileItsKeysAreDownAtMostOnceEvery300Ms) {
  auto itunes = Playing();
  auto band = Band("Short", {"keyboardshortcut=LSHIFT+F5;nexttrack"});
  auto& windows = platform_.windows();
  auto name = [&] { return itunes->CurrentTrack()->Name(); };

  // With only F5 down the shortcut does not run; both keys must be down on a progress tick.
  windows.SetKeyDown(116, true);  // F5 alone
  band->tmrProgress_Timer();
  EXPECT_EQ(name(), "One");
  windows.SetKeyDown(160, true);
  band->tmrProgress_Timer();
  EXPECT_EQ(name(), "Two");
  // 299 ms after the shortcut ran it is still held back; at 301 ms it runs again.
  platform_.loop().Advance(299);
  band->tmrProgress_Timer();
  EXPECT_EQ(name(), "Two");
  platform_.loop().Advance(2);
  band->tmrProgress_Timer();
  EXPECT_EQ(name(), "Three");

  // A word that is not down ends the test of its shortcut: F5 is not asked.
  windows.SetKeyDown(160, false);
  platform_.loop().Advance(400);
  // keys_asked records each key the band polls, and only the part after this tick is compared.
  size_t asked = windows.keys_asked().size();
  band->tmrProgress_Timer();
  EXPECT_THAT(std::vector<int>(windows.keys_asked().begin() + asked, windows.keys_asked().end()),
              ElementsAre(160));
}

TEST_F(BandTest, ScrollingMovesTheStartOneCharacterAStepAndWrapsRound) {
  auto itunes = Playing();
  auto band = Band("Scroll", {"label=0;0;100;16;x"});
  band->LabelText[1] = "abcdef";
  // A tag of 3 says three characters fit; LabelText is set directly, with no gap.
  band->scrollWidth(1).SetTag("3");
  // The start moves one character a step and wraps back to a after the end, so the seventh step
  // shows abc again.
  EXPECT_THAT(Scroll(*band, 7),
              ElementsAre("abc", "bcd", "cdef", "defa", "efab", "fabc", "abc"));

  // A refresh measures the text with its gap: "One - Artist" and five blanks in 30 pixels.
  auto narrow = Band("Narrow", {"label=0;0;30;16;[Title] - [Artist]"});
  // The tag is how many characters of the measured text fit in 30 pixels.
  EXPECT_EQ(narrow->scrollWidth(1).tag(), "4");
  // LabelText keeps the gap of five blanks because the text scrolls.
  EXPECT_EQ(narrow->LabelText[1], "One - Artist     ");
  EXPECT_EQ(narrow->lblInfo(1).caption(), "One ");  // the refresh's own step showed the start
  // The scroll steps then start from the second and the third characters.
  EXPECT_THAT(Scroll(*narrow, 2), ElementsAre("ne -", "e - "));

  // A band that scales measures its labels again at their new width.
  auto scaled = Band("Scaled", {"autoresize=150;20", "label=0;0;30;16;[Title] - [Artist]"});
  EXPECT_EQ(scaled->scrollWidth(1).tag(), "4");
  scaled->form().SetWidth(300 * 15);
  // At twice the width after scaling, 9 characters fit instead of 4.
  EXPECT_EQ(scaled->scrollWidth(1).tag(), "9");

  // Without a current track (iTunes says that something changed) the step does nothing.
  itunes->SelectNothing();
  itunes->RaiseDatabaseChanged();
  platform_.loop().DoEvents();
  // The label keeps the text the last step showed.
  EXPECT_THAT(Scroll(*narrow, 1), ElementsAre("e - "));
}

TEST_F(BandTest, TimeLabelsShowTheCurrentTimeOnEveryProgressStep) {
  auto itunes = Playing();
  auto band = Band("Time", {"label=0;0;300;16;[CurrentTime] of [Time] [CurrentPosition]",
                            "label=0;0;300;16;[Album][Year]"});
  // [Time] is filled at load with the track's 3:00, while [CurrentTime] waits for a progress step.
  EXPECT_EQ(band->lblInfo(1).caption(), "[CurrentTime] of 3:00 [CurrentPosition]");
  EXPECT_EQ(band->lblInfo(2).caption(), "[Year]");  // not a placeholder of the band's
  platform_.loop().Advance(65000);
  band->tmrProgress_Timer();
  // 65000 ms into the track is 1:05, and two seconds more make it 1:07.
  EXPECT_EQ(band->lblInfo(1).caption(), "1:05 of 3:00 [CurrentPosition]");
  platform_.loop().Advance(2000);
  band->tmrProgress_Timer();
  EXPECT_EQ(band->lblInfo(1).caption(), "1:07 of 3:00 [CurrentPosition]");

  // Without [CurrentPosition] in any label, [CurrentTime] stays as written.
  auto plain = Band("Plain", {"label=0;0;300;16;[CurrentTime]"});
  plain->tmrProgress_Timer();
  EXPECT_EQ(plain->lblInfo(1).caption(), "[CurrentTime]");
}

// Ten times a second all day: a progress step asks for the position alone, a scroll step for
// nothing, until iTunes says something (the length is read again) or a step fails.
TEST_F(BandTest, StepsAskForThePositionAloneUntilITunesSaysSomething) {
  auto itunes = Playing();
  WritePicture("DeskBand/Steps/p.png");
  auto band = Band("Steps", {"label=0;0;20;16;[Artist] - [Title]", "progresscontrol=0;0;100;2;p.png"});
  long before = itunes->calls();
  band->tmrProgress_Timer();
  // The first tick makes one call: the length from the refresh is known, so only the position is
  // asked.
  EXPECT_EQ(itunes->calls() - before, 1);
  before = itunes->calls();
  band->tmrScroll_Timer();
  // A scroll step works from the measured text and asks iTunes nothing.
  EXPECT_EQ(itunes->calls() - before, 0);

  platform_.loop().Advance(90000);  // half of the 3:00 track
  band->tmrProgress_Timer();
  // 90 of 180 seconds fills half of the 100-pixel bar.
  EXPECT_NEAR(band->imgProgress.width(), 50, 1);
  itunes->SetBusy(true);
  band->tmrProgress_Timer();  // refused: the length is forgotten
  itunes->SetBusy(false);
  before = itunes->calls();
  band->tmrProgress_Timer();
  EXPECT_EQ(itunes->calls() - before, 3);  // the track, its length, the position
  EXPECT_NEAR(band->imgProgress.width(), 50, 1);
}

TEST_F(BandTest, TheBandRunsItsOwnCommandsAndIgnoresTheRestInSilence) {
  auto itunes = Playing();
  auto band = Band("Codes", {"timerevent=1000;nexttrack"});
  auto name = [&] { return itunes->CurrentTrack()->Name(); };
  itunes->SetSoundVolume(50);
  // Commands are matched without regard to case; each volumeup raises the volume by 1, so 50
  // becomes 52.
  band->RunCode("{volumeup}{VolumeUp}");
  EXPECT_EQ(itunes->SoundVolume(), 52);
  band->RunCode("4star");
  // 4star sets the rating to 80, at 20 a star.
  EXPECT_EQ(itunes->CurrentTrack()->Rating(), 80);
  band->RunCode("skip=30");
  EXPECT_EQ(itunes->PlayerPosition(), 30);
  band->RunCode("reloadtimer=1");
  EXPECT_TRUE(band->tmr(1).enabled());
  long calls = itunes->calls();
  // None of these is a band command: each is ignored, makes no call to iTunes and leaves the band
  // open.
  for (const char* code : {"shuffle=on", "repeat=all", "fadeclose", "closeprogram",
                           "closeskin", "slideup", "edittag=Name;x", "playplaylist=Library"})
    band->RunCode(code);
  EXPECT_EQ(itunes->calls(), calls);  // nothing asked of iTunes
  EXPECT_FALSE(band->closed());
  band->RunCode("ejectipod");
  // ejectipod starts the unmounter from the program's folder.
  EXPECT_EQ(platform_.shell().opened().back().file, "C:\\Quavero\\Unmounter.exe");
  band->RunCode("showitunes");
  EXPECT_EQ(platform_.shell().opened().back().file, "itunes");
  band->RunCode("nexttrack");
  EXPECT_EQ(name(), "Two");

  // Failures are silent: no message, no beep.
  itunes->SelectNothing();
  // With no current track these fail, and the band shows nothing and does not beep.
  band->RunCode("delete");
  band->RunCode("skip=x");
  band->RunCode("reloadtimer=9");
  EXPECT_THAT(MessageTexts(), IsEmpty());
  EXPECT_EQ(platform_.windows().beeps(), 0);
}

TEST_F(BandTest, DeleteCompletelyDeletesTheFileForGoodOnceTheTrackIsDeleted) {
  auto itunes = Playing();
  WriteFile("Music/One.mp3", "id3");
  // The track's file is pointed inside the fixture's root so that its removal can be checked.
  itunes->FindTrack(ids_[0])->location = "C:\\Quavero\\Music\\One.mp3";
  auto band = Band("Del", {"label=0;0;50;10;x"});
  band->RunCode("deletecompletely");
  EXPECT_FALSE(Exists("Music/One.mp3"));
  // The file is deleted outright rather than sent to the recycle bin, and the track leaves the
  // library.
  EXPECT_THAT(platform_.shell().recycled(), IsEmpty());
  EXPECT_EQ(itunes->FindTrack(ids_[0]), nullptr);
}

TEST_F(BandTest, AfterITunesQuitsAPressOnAPlayPauseImageDoesNothing) {
  auto itunes = Playing();
  auto band = Band("Quit", {"image=0;0;16;16;playpause;NONE"});
  band->form().Show();
  itunes->QuitNow();
  platform_.loop().DoEvents();
  // iTunes quitting marks the band as unable to reach it.
  EXPECT_TRUE(band->iTunesUnavailable);
  platform_.windows().Click(band->form(), 5, 5);
  band->tmrProgress_Timer();
  // The press on the playpause image and the next tick both pass without a message or a beep.
  EXPECT_THAT(MessageTexts(), IsEmpty());
  EXPECT_EQ(platform_.windows().beeps(), 0);
  EXPECT_FALSE(band->closed());
}

TEST_F(BandTest, PointerActionsRunCodesSeekAndRate) {
  auto itunes = Playing();
  auto band = Band("Ptr", {"image=0;0;100;10;position;NONE", "image=0;10;16;10;nexttrack;NONE",
                           "ratingscontrol=0;30;10;10;0;NONE;NONE",
                           "anyinteraction=volumeup", "formclick=previoustrack"});
  // A band of 200 by 60 pixels, so every element lies inside it.
  band->form().SetWidth(200 * 15);
  band->form().SetHeight(60 * 15);
  band->form().Show();
  itunes->SetSoundVolume(10);
  platform_.windows().Click(band->form(), 50, 5);  // seeks to half of 180 s
  EXPECT_EQ(itunes->PlayerPosition(), 90);
  platform_.windows().Click(band->form(), 5, 15);
  EXPECT_EQ(itunes->CurrentTrack()->Name(), "Two");
  // The volume went from 10 to 12 over the two left presses, each running the anyinteraction code.
  EXPECT_EQ(itunes->SoundVolume(), 12);
  platform_.windows().Click(band->form(), 25, 35);  // the third star
  // With width 10 and gap 0, x 25 falls on star 2, which rates (2 + 1) x 20 = 60.
  EXPECT_EQ(itunes->CurrentTrack()->Rating(), 60);
  platform_.windows().Click(band->form(), 150, 50);  // the background
  // A press on no element runs the formclick code, previoustrack.
  EXPECT_EQ(itunes->CurrentTrack()->Name(), "One");
  platform_.windows().Click(band->form(), 5, 15, ui::mouse::kRight);  // presses, runs no code
  EXPECT_EQ(itunes->CurrentTrack()->Name(), "One");
}

TEST_F(BandTest, ShowSkinSetsTheTextOfTheWindowInTheHandleFile) {
  auto band = Band("Show", {"label=0;0;50;10;x"});
  band->form().SetLeft(800 * 15);
  // The handle file names the window that listens for skins to show.
  WriteFile("communicate.hwnd", "4242\r\n");
  Playing();
  band->RunCode("showskin=Small|10|0");
  ASSERT_EQ(platform_.windows().window_texts().size(), 1u);
  EXPECT_EQ(platform_.windows().window_texts()[0].window, 4242);
  // The position is sent in units of 15 per pixel, (800 + 10) x 15 = 12150, after the band's
  // folder and the skin name.
  EXPECT_EQ(platform_.windows().window_texts()[0].text, BandFolder("Show") + "Small|12150|0");
  band->RunCode("showskin=Small");
  // Without coordinates the band sends -99 for both.
  EXPECT_EQ(platform_.windows().window_texts()[1].text, BandFolder("Show") + "Small|-99|-99");

  // No program answers: the band starts it with the skin on its command line.
  std::filesystem::remove(root_ / "communicate.hwnd");
  band->RunCode("showskin=Small|0|0");
  // With no handle file the program is started with the same text, quoted, as its argument; 800 x
  // 15 = 12000, and no window text is sent.
  EXPECT_EQ(platform_.shell().opened().back().file, "C:\\Quavero\\Quavero.exe");
  EXPECT_EQ(platform_.shell().opened().back().parameters,
            "\"" + BandFolder("Show") + "Small|12000|0\"");
  EXPECT_EQ(platform_.windows().window_texts().size(), 2u);

  // A file that a program which ended left behind names no listening window: started again.
  WriteFile("communicate.hwnd", "4242\r\n");
  // The window named in the file no longer listens, so the band starts the program instead of
  // sending to it.
  platform_.windows().ListenerGone(4242);
  size_t opened = platform_.shell().opened().size();
  band->RunCode("showskin=Small|0|0");
  ASSERT_EQ(platform_.shell().opened().size(), opened + 1);
  EXPECT_EQ(platform_.shell().opened().back().file, "C:\\Quavero\\Quavero.exe");
}

TEST_F(BandTest, SwitchingSkinsRemovesEveryCreatedElementAndSavesTheChoice) {
  Playing();
  auto band = Band("First", {"label=0;0;50;10;[Title]", "label=0;0;50;10;b",
                             "image=0;0;5;5;x;NONE", "timerevent=100;play", "event=newsong;stop",
                             "anyinteraction=stop", "ratingscontrol=0;0;5;5;0;NONE;NONE"});
  WriteBandSkin("Second", {"label=0;0;50;10;second"});
  // Reloading removes what the First skin made and reads Second; the counts include each array's
  // template.
  band->CloseAndReloadSkin("Second");
  EXPECT_EQ(Count(*band, "lblInfo"), 2);  // the template and the Second's one
  EXPECT_EQ(Count(*band, "scrollWidth"), 2);
  EXPECT_EQ(Count(*band, "img"), 1);
  EXPECT_EQ(Count(*band, "tmr"), 1);
  EXPECT_EQ(Count(*band, "imgRatings"), 5);  // made anew at start-up
  EXPECT_EQ(band->lblInfo(1).tag(), "second");
  // Event records, interaction codes and the ratings line are cleared along with the elements.
  EXPECT_EQ(band->EventCount(), 0);
  EXPECT_EQ(band->InteractionCount, 0);
  EXPECT_TRUE(band->RatingsSpec.empty());
  // The choice is saved under the band's own section.
  EXPECT_EQ(platform_.settings().Get("QuaveroDeskband", "Options", "CurrentDeskBandSkin", ""),
            "Second");
  EXPECT_THAT(MessageTexts(), IsEmpty());
}

TEST_F(BandTest, ThePickerListsTheBandsSkinsAndLoadsThePickedOne) {
  WriteBandSkin("Small", {"label=0;0;50;10;small"});
  BandWindow band(platform_, app_.itunes());
  deskband::NewSkinWindow picker(band);
  EXPECT_EQ(picker.caption(), "Please pick a new skin...");
  // The list holds the band's skin folders.
  EXPECT_THAT(picker.control("lstSkins").items, ElementsAre("Default", "Small"));
  picker.UserClicks("cmdLoad");  // nothing picked: it only closes
  EXPECT_TRUE(picker.closed());
  EXPECT_EQ(band.CurPath, BandFolder("Default"));
  deskband::NewSkinWindow again(band);
  // Index 1 is Small.
  again.UserPicks("lstSkins", 1);
  again.UserClicks("cmdLoad");
  EXPECT_EQ(band.CurPath, BandFolder("Small"));
  EXPECT_TRUE(again.closed());
}

TEST_F(BandTest, AnITunesThatCannotBeReachedIsSaidOnceUntilACheckSucceeds) {
  BandWindow band(platform_, app_.itunes());  // no iTunes at all
  for (int i = 0; i < 20; ++i) band.tmrProgress_Timer();
  // Twenty failed checks give one message between them.
  EXPECT_THAT(MessageTexts(), ElementsAre("check itunes error"));
  auto itunes = Playing();
  band.tmrProgress_Timer();
  // A check that succeeds adds no message and lets the next failure be reported again.
  EXPECT_EQ(messages().size(), 1u);
  platform_.itunes = nullptr;
  band.iTunesR.reset();
  for (int i = 0; i < 5; ++i) band.tmrProgress_Timer();
  EXPECT_THAT(MessageTexts(), ElementsAre("check itunes error", "check itunes error"));
}

TEST_F(BandTest, ITunesEventsRunTheSkinsEventsAndRefresh) {
  auto itunes = Playing();
  auto band = Band("Ev", {"label=0;0;300;16;[Title]", "event=newsong;volumeup",
                          "event=stopsong;volumedown"});
  itunes->SetSoundVolume(10);
  itunes->NextTrack();
  platform_.loop().DoEvents();
  EXPECT_EQ(band->lblInfo(1).caption(), "Two");
  // The newsong event ran volumeup once, and the refresh showed the new title.
  EXPECT_EQ(itunes->SoundVolume(), 11);
  itunes->Stop();
  platform_.loop().DoEvents();
  // Stopping raised stopsong, whose volumedown takes the volume back to 10.
  EXPECT_EQ(itunes->SoundVolume(), 10);
  band->iTunesR_OnCOMCallsDisabledEvent();
  band->RunCode("volumeup");
  // While iTunes has said it refuses COM calls, commands that need it do nothing.
  EXPECT_EQ(itunes->SoundVolume(), 10);
  band->iTunesR_OnCOMCallsEnabledEvent();
  band->RunCode("volumeup");
  EXPECT_EQ(itunes->SoundVolume(), 11);
}

// iTunes answers a newsong code that pauses and plays with a play event: were it news, the band
// would pause and play for as long as it is in the taskbar.
TEST_F(BandTest, ANewsongCodeThatPlaysRunsOnceForASong) {
  auto itunes = Playing();
  auto band = Band("Ev", {"event=newsong;{volumeup}{pause}{play}"});
  itunes->SetSoundVolume(10);
  itunes->NextTrack();
  // Three seconds of message-loop turns, so any echo of the code's own play would have run by now.
  for (int i = 0; i < 100; ++i) platform_.loop().Advance(30);  // a turn of the message loop each
  // The newsong code ran once, taking the volume from 10 to 11.
  EXPECT_EQ(itunes->SoundVolume(), 11);
  EXPECT_EQ(itunes->GetPlayerState(), itunes::PlayerState::kPlaying);
  itunes->Pause();  // a later press of the user is news again
  itunes->Play();
  for (int i = 0; i < 100; ++i) platform_.loop().Advance(30);
  // The user's pause and play count as news once more, 11 to 12, and the next song brings 13.
  EXPECT_EQ(itunes->SoundVolume(), 12);
  itunes->NextTrack();
  platform_.loop().Advance(30);
  EXPECT_EQ(itunes->SoundVolume(), 13);
}

TEST_F(BandTest, ClosingStopsTheTimersAndLetsGoOfITunes) {
  auto itunes = Playing();
  auto band = Band("Close", {"label=0;0;50;10;x", "timerevent=100;nexttrack"});
  band->RunCode("reloadtimer=1");
  // Once loaded, the band listens to iTunes and its timer element is running.
  EXPECT_EQ(itunes->listener_count(), 1);
  band->Form_Unload();
  EXPECT_TRUE(band->closed());
  EXPECT_FALSE(band->tmrProgress.enabled());
  EXPECT_FALSE(band->tmr(1).enabled());
  // Unloading stops every timer and removes the band's listener.
  EXPECT_EQ(itunes->listener_count(), 0);
  platform_.loop().Advance(1000);
  // A second later, the 100 ms timerevent has not moved to the next track.
  EXPECT_EQ(itunes->CurrentTrack()->Name(), "One");
}

}  // namespace
}  // namespace quavero::test

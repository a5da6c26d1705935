#include "topics/ui/tray_icon.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/fake_tray_host.h"
#include "topics/ui/hand_icons.h"

namespace fw {
namespace {

// Stepped by hand; counts its starts so a restart of the rhythm shows.
class SteppedTimer : public AnimationTimer {
 public:
  void Start() override {
    active = true;
    ++starts;
  }
  void Stop() override { active = false; }
  bool Active() const override { return active; }
  bool active = false;
  int starts = 0;
};

const std::string kNewHint = kHintNewMessages;
const std::string kIdleHint = kHintIdle;

std::string Cyrillic(int characters) {
  std::string text;
  for (int i = 0; i < characters; ++i) text += "ж";
  return text;
}

bool SameImage(const QIcon& icon, int index) {
  return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32) ==
         HandImage(index, 16).convertToFormat(QImage::Format_ARGB32);
}

// The tray host is there or not as `host` says, and says when that changes.
struct TrayFixture {
  explicit TrayFixture(bool available, bool settled = true) : host(available, settled) {
    auto stepped = std::make_unique<SteppedTimer>();
    timer = stepped.get();
    icon = std::make_unique<NotificationIcon>(&window, &menu, host, std::move(stepped));
  }
  void Minimise() {
    window.show();
    window.setWindowState(window.windowState() | Qt::WindowMinimized);
    QCoreApplication::processEvents();
  }
  test::FakeTrayHost host;
  QWidget window;
  QMenu menu;
  SteppedTimer* timer = nullptr;
  std::unique_ptr<NotificationIcon> icon;
};

// What happens to the icon, in the order the program does it.
enum class Event { kPoll, kReset, kStep, kAnimateOff, kHint63, kHint64 };

struct StateCase {
  const char* name;
  std::vector<Event> events;
  int image;
  bool animating;
  int timerStarts;
  std::string hint;
};

class TrayStateTest : public testing::TestWithParam<StateCase> {};

void Apply(NotificationIcon& icon, Event event) {
  switch (event) {
    case Event::kPoll:
      return EnterNewMessages(icon);
    case Event::kReset:
      return ReturnToIdle(icon);
    case Event::kStep:
      return icon.AnimationStep();
    case Event::kAnimateOff:
      return icon.SetAnimate(false);
    case Event::kHint63:
      return icon.SetHint(Cyrillic(63));
    case Event::kHint64:
      return icon.SetHint(Cyrillic(64));
  }
}

TEST_P(TrayStateTest, ShowsImageBlinksAndTellsTheTooltip) {
  const StateCase& c = GetParam();
  TrayFixture tray(true);
  for (Event event : c.events) Apply(*tray.icon, event);
  EXPECT_EQ(tray.icon->IconIndex(), c.image);
  EXPECT_TRUE(SameImage(tray.icon->ShownIcon(), c.image));
  EXPECT_EQ(tray.icon->Animate(), c.animating);
  EXPECT_EQ(tray.timer->active, c.animating);
  EXPECT_EQ(tray.timer->starts, c.timerStarts);
  EXPECT_EQ(tray.icon->Hint(), c.hint);
  EXPECT_EQ(tray.icon->Icon()->toolTip().toStdString(), c.hint);
}

using E = Event;
INSTANTIATE_TEST_SUITE_P(
    Events, TrayStateTest,
    testing::Values(
        StateCase{"StartUpIsIdle", {}, 1, false, 0, kIdleHint},
        StateCase{"PollShowsColourAtOnce", {E::kPoll}, 0, true, 1, kNewHint},
        StateCase{"StepShowsGrey", {E::kPoll, E::kStep}, 1, true, 1, kNewHint},
        StateCase{
            "StepAfterLastImageWrapsToFirst", {E::kPoll, E::kStep, E::kStep}, 0, true, 1, kNewHint},
        StateCase{"SecondPollJumpsToColourAndKeepsRhythm",
                  {E::kPoll, E::kStep, E::kPoll},
                  0,
                  true,
                  1,
                  kNewHint},
        StateCase{
            "ResetWhileColourShowsGreyAndStops", {E::kPoll, E::kReset}, 1, false, 1, kIdleHint},
        StateCase{"ResetAfterStep", {E::kPoll, E::kStep, E::kReset}, 1, false, 1, kIdleHint},
        StateCase{"ResetWhenIdleChangesNothing", {E::kReset}, 1, false, 0, kIdleHint},
        StateCase{
            "PollAfterResetStartsAnew", {E::kPoll, E::kReset, E::kPoll}, 0, true, 2, kNewHint},
        StateCase{"AnimateOffLeavesTheImage", {E::kPoll, E::kAnimateOff}, 0, false, 1, kNewHint},
        StateCase{"HintOf63CharactersTaken", {E::kPoll, E::kHint63}, 0, true, 1, Cyrillic(63)},
        StateCase{"HintOf64CharactersIgnored", {E::kPoll, E::kHint64}, 0, true, 1, kNewHint}),
    [](const testing::TestParamInfo<StateCase>& info) { return info.param.name; });

TEST(TrayIconTest, WithoutNotificationAreaKeepsStateButShowsNoIcon) {
  TrayFixture tray(false);
  EnterNewMessages(*tray.icon);
  EXPECT_FALSE(tray.icon->Available());
  EXPECT_EQ(tray.icon->Icon(), nullptr);
  EXPECT_EQ(tray.icon->IconIndex(), 0);
  EXPECT_EQ(tray.icon->Hint(), kNewHint);
  EXPECT_TRUE(tray.timer->active);
}

// A panel that starts after the program (a login session) gets the icon as
// soon as it is there, and a restarted one gets it again; a window hidden in a
// tray that went away comes back, so that it cannot be lost.
TEST(TrayIconTest, IconFollowsATrayHostThatComesLateLeavesAndReturns) {
  TrayFixture tray(false);
  EnterNewMessages(*tray.icon);
  tray.host.Set(true);
  ASSERT_TRUE(tray.icon->Available());
  EXPECT_TRUE(tray.icon->Icon()->isVisible());
  EXPECT_EQ(tray.icon->Icon()->toolTip().toStdString(), kNewHint);
  EXPECT_TRUE(SameImage(tray.icon->ShownIcon(), 0));
  tray.Minimise();
  ASSERT_TRUE(tray.icon->InTray());
  ASSERT_TRUE(tray.window.isHidden());

  tray.host.Set(false);
  EXPECT_FALSE(tray.icon->Available());
  EXPECT_FALSE(tray.icon->InTray());
  EXPECT_TRUE(tray.window.isVisible()) << "the window comes back";
  tray.Minimise();
  EXPECT_TRUE(tray.window.isVisible()) << "no icon: minimising does not hide";

  tray.host.Set(true);
  EXPECT_TRUE(tray.icon->Available());
  EXPECT_TRUE(tray.icon->Icon()->isVisible());
  EXPECT_EQ(tray.host.IconsMade(), 1) << "the host hears of the icon once, as it is made";
}

// The host is followed by what the system reports, never by asking on a
// timer: nothing asks it again while the event loop runs, with or without a
// host, and the icon stops listening when it goes.
TEST(TrayIconTest, HostIsFollowedWithoutATimerUntilTheIconGoes) {
  TrayFixture tray(false);
  for (const bool present : {false, true}) {
    tray.host.Set(present);
    const int asked = tray.host.Queries();
    QTest::qWait(1500);
    EXPECT_EQ(tray.host.Queries(), asked) << (present ? "with" : "without") << " a host";
  }
  EXPECT_TRUE(tray.host.Listened());
  tray.icon.reset();
  EXPECT_FALSE(tray.host.Listened());
  tray.host.Set(true);  // nothing is left to call
}

// Started in the tray before the system has said whether a host is there:
// the window waits unseen, and comes out only if none turns out to be.
struct FirstLookCase {
  const char* name;
  bool present;  // what the first look finds
  bool inTray;   // afterwards
};

class FirstLookTest : public testing::TestWithParam<FirstLookCase> {};

TEST_P(FirstLookTest, WindowStartedInTheTrayWaitsForTheFirstLook) {
  TrayFixture tray(false, false);
  ASSERT_TRUE(tray.icon->StartInTray());
  EXPECT_TRUE(tray.window.isHidden());
  int restored = 0;
  QObject::connect(tray.icon.get(), &NotificationIcon::OnRestore, [&] { ++restored; });
  tray.host.Set(GetParam().present);
  EXPECT_EQ(tray.icon->InTray(), GetParam().inTray);
  EXPECT_EQ(tray.window.isVisible(), !GetParam().inTray);
  EXPECT_EQ(restored, GetParam().inTray ? 0 : 1);
  EXPECT_EQ(tray.icon->Available(), GetParam().present);
}

INSTANTIATE_TEST_SUITE_P(Hosts, FirstLookTest,
                         testing::Values(FirstLookCase{"HostFound", true, true},
                                         FirstLookCase{"NoHost", false, false}),
                         [](const testing::TestParamInfo<FirstLookCase>& info) {
                           return info.param.name;
                         });

TEST(TrayIconTest, StartInTrayIsRefusedOnceTheFirstLookFoundNoHost) {
  TrayFixture tray(false, true);
  EXPECT_FALSE(tray.icon->StartInTray());
  EXPECT_FALSE(tray.icon->InTray());
}

TEST(TrayIconTest, MenuIsTheGivenOne) {
  TrayFixture tray(true);
  EXPECT_EQ(tray.icon->Icon()->contextMenu(), &tray.menu);
}

// Minimising while the icon is there leaves only the icon; without it the
// window stays minimised where the desktop can give it back.
struct MinimiseCase {
  const char* name;
  bool available;
  Qt::WindowState shownAs;
  bool hidden;
};

class MinimiseTest : public testing::TestWithParam<MinimiseCase> {
 protected:
  void ShowAndMinimise() {
    tray.window.setWindowState(GetParam().shownAs);
    tray.window.show();
    tray.window.setWindowState(tray.window.windowState() | Qt::WindowMinimized);
    QCoreApplication::processEvents();
  }
  TrayFixture tray{GetParam().available};
};

TEST_P(MinimiseTest, HidesOnlyWhileTheIconIsThere) {
  ShowAndMinimise();
  EXPECT_TRUE(tray.window.isMinimized());
  EXPECT_EQ(tray.window.isHidden(), GetParam().hidden);
  EXPECT_EQ(tray.icon->InTray(), GetParam().hidden);
}

TEST_P(MinimiseTest, RestoreBringsTheWindowBackAsItWas) {
  ShowAndMinimise();
  int restored = 0;
  QObject::connect(tray.icon.get(), &NotificationIcon::OnRestore, [&] {
    EXPECT_TRUE(tray.window.isVisible());  // the window is back before the event
    ++restored;
  });
  tray.icon->Restore();
  EXPECT_EQ(restored, 1);
  EXPECT_TRUE(tray.window.isVisible());
  EXPECT_FALSE(tray.window.isMinimized());
  EXPECT_EQ(tray.window.isMaximized(), GetParam().shownAs == Qt::WindowMaximized);
  EXPECT_FALSE(tray.icon->InTray());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, MinimiseTest,
    testing::Values(MinimiseCase{"NormalWithIcon", true, Qt::WindowNoState, true},
                    MinimiseCase{"MaximisedWithIcon", true, Qt::WindowMaximized, true},
                    MinimiseCase{"NormalWithoutIcon", false, Qt::WindowNoState, false},
                    MinimiseCase{"MaximisedWithoutIcon", false, Qt::WindowMaximized, false}),
    [](const testing::TestParamInfo<MinimiseCase>& info) { return info.param.name; });

TEST(TrayIconTest, RestoreOfAShownWindowKeepsItShown) {
  TrayFixture tray(true);
  tray.window.show();
  int restored = 0;
  QObject::connect(tray.icon.get(), &NotificationIcon::OnRestore, [&] { ++restored; });
  tray.icon->Restore();
  EXPECT_EQ(restored, 1);
  EXPECT_TRUE(tray.window.isVisible());
  EXPECT_FALSE(tray.icon->InTray());
}

// A click or a double-click restores: tray hosts that speak the
// StatusNotifierItem protocol send one activation for a click and never a
// double-click. The menu is the desktop's own business.
struct GestureCase {
  const char* name;
  QSystemTrayIcon::ActivationReason reason;
  bool restores;
};

class GestureTest : public testing::TestWithParam<GestureCase> {};

TEST_P(GestureTest, ClickOrDoubleClickRestores) {
  TrayFixture tray(true);
  tray.window.show();
  tray.window.setWindowState(Qt::WindowMinimized);
  QCoreApplication::processEvents();
  ASSERT_TRUE(tray.icon->InTray());
  int restored = 0;
  QObject::connect(tray.icon.get(), &NotificationIcon::OnRestore, [&] { ++restored; });
  emit tray.icon->Icon()->activated(GetParam().reason);
  EXPECT_EQ(restored, GetParam().restores ? 1 : 0);
  EXPECT_EQ(tray.window.isVisible(), GetParam().restores);
  EXPECT_EQ(tray.icon->InTray(), !GetParam().restores);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, GestureTest,
    testing::Values(GestureCase{"DoubleClick", QSystemTrayIcon::DoubleClick, true},
                    GestureCase{"SingleClick", QSystemTrayIcon::Trigger, true},
                    GestureCase{"RightButton", QSystemTrayIcon::Context, false},
                    GestureCase{"MiddleButton", QSystemTrayIcon::MiddleClick, false}),
    [](const testing::TestParamInfo<GestureCase>& info) { return info.param.name; });

// Where both kinds of host may be there, the icon is the standard one while
// its host is there, else the embedded one; when the kind shown leaves and the
// other stays, the icon moves over and the window stays in the tray, and only
// when none is left does the window come back.
struct HostStep {
  bool standard;  // a host for the standard icon is there
  bool embedded;  // an XEmbed tray is there
  std::optional<TrayIconKind> shown;
  bool inTray;
};

struct KindsCase {
  const char* name;
  std::vector<HostStep> steps;  // the window goes into the tray after the first
};

class TrayKindsTest : public testing::TestWithParam<KindsCase> {};

constexpr auto kStandard = TrayIconKind::Standard;
constexpr auto kEmbedded = TrayIconKind::Embedded;

TEST_P(TrayKindsTest, IconFollowsTheHostThatStays) {
  TrayFixture tray(false);
  EnterNewMessages(*tray.icon);
  const std::vector<HostStep>& steps = GetParam().steps;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const HostStep& step = steps[i];
    tray.host.SetKinds(step.standard, step.embedded);
    if (i == 0) tray.Minimise();
    SCOPED_TRACE("step " + std::to_string(i));
    EXPECT_EQ(tray.icon->ShownKind(), step.shown);
    EXPECT_EQ(tray.icon->InTray(), step.inTray);
    EXPECT_EQ(tray.window.isVisible(), !step.inTray);
    EXPECT_EQ(tray.icon->Icon() && tray.icon->Icon()->isVisible(), step.shown == kStandard);
    EmbeddedTrayIcon* embedded = tray.icon->Embedded();
    ASSERT_EQ(embedded != nullptr, step.shown == kEmbedded);
    if (!embedded) continue;
    EXPECT_TRUE(embedded->isVisible());
    EXPECT_EQ(tray.host.Docked().back(), std::uintptr_t(embedded->winId()));
    EXPECT_EQ(embedded->toolTip().toStdString(), kNewHint);
    EXPECT_TRUE(SameImage(tray.icon->ShownIcon(), tray.icon->IconIndex()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, TrayKindsTest,
    testing::Values(KindsCase{"ItemHostGoesXEmbedTrayStays",
                              {{true, true, kStandard, true},
                               {false, true, kEmbedded, true},
                               {false, false, std::nullopt, false}}},
                    KindsCase{"XEmbedTrayGoesItemHostStays",
                              {{false, true, kEmbedded, true},
                               {true, false, kStandard, true},
                               {false, false, std::nullopt, false}}},
                    KindsCase{"ItemHostComingTakesTheIconFromTheTray",
                              {{false, true, kEmbedded, true},
                               {true, true, kStandard, true},
                               {false, true, kEmbedded, true}}},
                    KindsCase{"TrayGoingUnderTheItemChangesNothing",
                              {{true, true, kStandard, true}, {true, false, kStandard, true}}},
                    KindsCase{"TrayRestartedTakesAnIconAnew",
                              {{false, true, kEmbedded, true},
                               {false, false, std::nullopt, false},
                               {false, true, kEmbedded, false}}}),
    [](const testing::TestParamInfo<KindsCase>& info) { return info.param.name; });

// A tray that replaces another at once gets the icon anew: the old one's
// window would be left on the desktop outside any tray.
TEST(TrayIconTest, TrayReplacedByAnotherGetsTheIconAnew) {
  TrayFixture tray(false);
  tray.host.SetKinds(false, true);
  tray.Minimise();
  ASSERT_NE(tray.icon->Embedded(), nullptr);
  const std::uintptr_t first = tray.host.Docked().back();
  tray.host.ReplaceTray();
  ASSERT_NE(tray.icon->Embedded(), nullptr);
  EXPECT_EQ(tray.host.Docked().size(), 2u);
  EXPECT_NE(tray.host.Docked().back(), first) << "a window of its own for the new tray";
  EXPECT_TRUE(tray.icon->InTray());
  tray.host.SetKinds(false, true);  // a word with nothing changed docks nothing
  EXPECT_EQ(tray.host.Docked().size(), 2u);
}

// A tray that cannot be asked to dock leaves no icon: the window comes back.
TEST(TrayIconTest, TrayThatCannotBeAskedLeavesNoIcon) {
  TrayFixture tray(true);
  tray.Minimise();
  ASSERT_TRUE(tray.icon->InTray());
  tray.host.RefuseDocking();
  tray.host.SetKinds(false, true);
  EXPECT_FALSE(tray.icon->Available());
  EXPECT_EQ(tray.icon->Embedded(), nullptr);
  EXPECT_EQ(tray.host.Docked().size(), 1u);
  EXPECT_TRUE(tray.window.isVisible());
}

// The embedded icon answers the mouse as Qt's own: a click or a double-click
// with the left button restores, the right button opens the menu.
struct MouseCase {
  const char* name;
  Qt::MouseButton button;
  bool doubleClick;
  bool restores;
  bool menu;
};

class EmbeddedMouseTest : public testing::TestWithParam<MouseCase> {};

TEST_P(EmbeddedMouseTest, LeftRestoresRightOpensTheMenu) {
  const MouseCase& c = GetParam();
  TrayFixture tray(false);
  tray.menu.addAction("Восстановить");
  tray.host.SetKinds(false, true);
  tray.Minimise();
  ASSERT_TRUE(tray.icon->InTray());
  EmbeddedTrayIcon* embedded = tray.icon->Embedded();
  ASSERT_NE(embedded, nullptr);
  if (c.doubleClick) {
    QTest::mouseDClick(embedded, c.button);
  } else {
    QTest::mouseClick(embedded, c.button);
  }
  EXPECT_EQ(tray.window.isVisible(), c.restores);
  EXPECT_EQ(tray.menu.isVisible(), c.menu);
  tray.menu.hide();
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, EmbeddedMouseTest,
    testing::Values(MouseCase{"Click", Qt::LeftButton, false, true, false},
                    MouseCase{"DoubleClick", Qt::LeftButton, true, true, false},
                    MouseCase{"RightButton", Qt::RightButton, false, false, true},
                    MouseCase{"MiddleButton", Qt::MiddleButton, false, false, false}),
    [](const testing::TestParamInfo<MouseCase>& info) { return info.param.name; });

// The embedded icon draws the image over the whole of the place the tray
// gives it, and follows the blinking.
TEST(TrayIconTest, EmbeddedIconDrawsTheImageShown) {
  TrayFixture tray(false);
  tray.host.SetKinds(false, true);
  EmbeddedTrayIcon* embedded = tray.icon->Embedded();
  ASSERT_NE(embedded, nullptr);
  embedded->resize(32, 32);
  for (const int image : {kImageIdle, 1 - kImageIdle}) {
    tray.icon->SetIconIndex(image);
    const QImage drawn = embedded->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QImage expected(drawn.size(), QImage::Format_ARGB32);
    expected.fill(embedded->palette().window().color());
    {
      QPainter painter(&expected);
      HandIcon(image).paint(&painter, expected.rect());
    }
    EXPECT_EQ(drawn, expected) << "image " << image;
  }
}

}  // namespace
}  // namespace fw

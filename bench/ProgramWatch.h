// Starts a program on the X server named by DISPLAY and follows its first
// top-level window by the server's own events: created, mapped, first damaged,
// and painted whole (the damage since the map covers the window). Nothing is
// polled, so the times carry only the wake-up delay of this process.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

class ProgramWatch {
public:
  using Clock = std::chrono::steady_clock;
  enum class Outcome { Painted, Died, TimedOut };

  ProgramWatch();  // throws std::runtime_error when there is no X server or no Damage extension
  ~ProgramWatch();
  ProgramWatch(const ProgramWatch&) = delete;
  ProgramWatch& operator=(const ProgramWatch&) = delete;

  // The clock starts in the child just before exec.
  void Launch(const std::vector<std::string>& command);
  Outcome WaitForFullPaint(Clock::duration timeout);
  // Handles events for a while, so windows mapped later are counted too.
  // False when the program died meanwhile.
  bool Follow(Clock::duration span);
  // Ends the program (SIGTERM, then SIGKILL) and returns its peak resident memory in KiB.
  long Stop();

  // Follows only a top-level window of this title (WM_NAME), passing over a splash screen.
  void FollowTitle(std::string title) { mTitle = std::move(title); }
  // A diagnostic: at the map, stop the program for `span` and keep the damage
  // that arrives meanwhile, which can only come from the server itself.
  void StopAtMap(Clock::duration span) { mStopAtMap = span; }
  const std::vector<xcb_rectangle_t>& DamageWhileStopped() const { return mDamageWhileStopped; }

  pid_t Pid() const { return mPid; }
  xcb_connection_t* Connection() const { return mConnection; }
  xcb_window_t Root() const { return mRoot; }
  xcb_window_t Window() const { return mWindow; }
  double MillisecondsTo(std::optional<Clock::time_point> at) const;
  std::optional<Clock::time_point> Mapped() const { return mMapped; }
  std::optional<Clock::time_point> FirstDamage() const { return mFirstDamage; }
  std::optional<Clock::time_point> FullPaint() const { return mFullPaint; }
  xcb_rectangle_t FirstDamageArea() const { return mFirstDamageArea; }
  xcb_rectangle_t Geometry() const { return mGeometry; }
  int TopLevelsMapped() const { return int(mMaps.size()); }
  // How many damage reports the followed window has had since its map: each is
  // one area the program drew that reached the screen.
  long DamageReports() const { return mDamageReports; }
  // Every top-level window mapped so far, with its title and size, in order.
  std::string DescribeMaps();
  double CoveredFraction() const;
  // Whether the damage record of the followed window was in place before the window was mapped;
  // to be asked once.
  std::optional<bool> WatchedBeforeMap();
  const std::string& DeathReason() const { return mDeathReason; }

private:
  void Handle(xcb_generic_event_t* event);
  void OnDamage(const xcb_rectangle_t& area, const xcb_rectangle_t& geometry);
  std::string Title(xcb_window_t window);
  void PauseAtMap();
  bool Reaped();
  bool WaitForEvents(Clock::time_point deadline);

  xcb_connection_t* mConnection = nullptr;
  xcb_window_t mRoot = 0;
  uint8_t mDamageEvent = 0;
  int mSignals = -1;
  pid_t mPid = -1;
  bool mReaped = false;
  int mStatus = 0;
  long mPeakKiB = 0;
  std::string mDeathReason;

  // Each top-level window's state as the server saw it right after its damage watch began.
  std::map<xcb_window_t, xcb_get_window_attributes_cookie_t> mTopLevels;
  xcb_window_t mWindow = 0;
  std::vector<std::pair<xcb_window_t, Clock::time_point>> mMaps;
  Clock::time_point mStart;
  std::optional<Clock::time_point> mMapped, mFirstDamage, mFullPaint;
  xcb_rectangle_t mFirstDamageArea{}, mGeometry{};
  std::vector<bool> mCovered;
  size_t mCoveredCount = 0;
  long mDamageReports = 0;

  std::optional<std::string> mTitle;
  std::optional<Clock::duration> mStopAtMap;
  bool mPausing = false;
  std::vector<xcb_rectangle_t> mDamageWhileStopped;
};

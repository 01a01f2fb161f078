#include "ProgramWatch.h"

#include <xcb/damage.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <poll.h>
#include <sched.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
std::runtime_error Failure(const std::string& what) { return std::runtime_error(what); }
}  // namespace

ProgramWatch::ProgramWatch() {
  int screenNumber = 0;
  mConnection = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(mConnection)) {
    xcb_disconnect(mConnection);
    throw Failure("cannot connect to the X server");
  }
  fcntl(xcb_get_file_descriptor(mConnection), F_SETFD, FD_CLOEXEC);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(mConnection));
  for (int i = 0; i < screenNumber; ++i) {
    xcb_screen_next(&screens);
  }
  mRoot = screens.data->root;

  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(mConnection, &xcb_damage_id);
  if (!damage || !damage->present) {
    throw Failure("the X server has no Damage extension");
  }
  mDamageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
  free(xcb_damage_query_version_reply(mConnection, xcb_damage_query_version(mConnection, 1, 1), nullptr));

  // Top-level windows are the root's children: their creation and mapping reach us from here.
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  if (xcb_generic_error_t* error =
          xcb_request_check(mConnection, xcb_change_window_attributes_checked(mConnection, mRoot,
                                                                              XCB_CW_EVENT_MASK, &mask))) {
    free(error);
    throw Failure("cannot follow the root window");
  }

  // On a loaded machine a normal wake-up can come late enough for a new window
  // to be mapped before its damage is watched, and it would shift every time
  // read here; real-time priority (where allowed) keeps this process prompt.
  // The program started is not given it.
  const sched_param priority{.sched_priority = 10};
  sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &priority);

  sigset_t childSignal;
  sigemptyset(&childSignal);
  sigaddset(&childSignal, SIGCHLD);
  sigprocmask(SIG_BLOCK, &childSignal, nullptr);
  mSignals = signalfd(-1, &childSignal, SFD_CLOEXEC | SFD_NONBLOCK);
}

ProgramWatch::~ProgramWatch() {
  if (mPid > 0 && !Reaped()) {
    kill(mPid, SIGKILL);
    waitpid(mPid, nullptr, 0);
  }
  close(mSignals);
  xcb_disconnect(mConnection);
}

void ProgramWatch::Launch(const std::vector<std::string>& command) {
  std::vector<char*> arguments;
  for (const std::string& argument : command) {
    arguments.push_back(const_cast<char*>(argument.c_str()));
  }
  arguments.push_back(nullptr);

  // The child sends its start time, then the exec error if there is one; the
  // pipe closes on a successful exec.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    throw Failure("pipe2 failed");
  }
  sigset_t unblocked;
  sigemptyset(&unblocked);
  mPid = fork();
  if (mPid == 0) {
    close(report[0]);
    sigprocmask(SIG_SETMASK, &unblocked, nullptr);
    dup2(STDERR_FILENO, STDOUT_FILENO);  // our standard output carries only the figures
    const int64_t start = Clock::now().time_since_epoch().count();
    if (write(report[1], &start, sizeof start) != sizeof start) {
      _exit(127);
    }
    execvp(arguments[0], arguments.data());
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(report[1], &error, sizeof error);
    _exit(127);
  }
  close(report[1]);
  if (mPid < 0) {
    close(report[0]);
    throw Failure("fork failed");
  }
  int64_t start = 0;
  int error = 0;
  const bool started = read(report[0], &start, sizeof start) == sizeof start;
  const bool execFailed = read(report[0], &error, sizeof error) == sizeof error;
  close(report[0]);
  if (!started || execFailed) {
    waitpid(mPid, nullptr, 0);
    mReaped = true;
    throw Failure("cannot run " + command[0] + ": " + std::strerror(error));
  }
  mStart = Clock::time_point(Clock::duration(start));
}

ProgramWatch::Outcome ProgramWatch::WaitForFullPaint(Clock::duration timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(mConnection)) {
      Handle(event);
      free(event);
    }
    if (xcb_connection_has_error(mConnection)) {
      throw Failure("lost the X server");
    }
    if (mFullPaint) {
      return Outcome::Painted;
    }
    if (Reaped()) {
      return Outcome::Died;
    }
    if (!WaitForEvents(deadline)) {
      return Outcome::TimedOut;
    }
  }
}

bool ProgramWatch::Follow(Clock::duration span) {
  const Clock::time_point deadline = Clock::now() + span;
  do {
    while (xcb_generic_event_t* event = xcb_poll_for_event(mConnection)) {
      Handle(event);
      free(event);
    }
    if (Reaped()) {
      return false;
    }
  } while (WaitForEvents(deadline));
  return !Reaped();
}

long ProgramWatch::Stop() {
  if (!Reaped()) {
    kill(mPid, SIGTERM);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
    while (!Reaped() && Clock::now() < deadline) {
      pollfd signals{mSignals, POLLIN, 0};
      poll(&signals, 1, 10);
    }
    if (!Reaped()) {
      kill(mPid, SIGKILL);
      rusage usage{};
      wait4(mPid, &mStatus, 0, &usage);
      mReaped = true;
      mPeakKiB = usage.ru_maxrss;
    }
  }
  return mPeakKiB;
}

double ProgramWatch::MillisecondsTo(std::optional<Clock::time_point> at) const {
  return at ? std::chrono::duration<double, std::milli>(*at - mStart).count()
            : std::numeric_limits<double>::quiet_NaN();
}

double ProgramWatch::CoveredFraction() const {
  return mCovered.empty() ? 0.0 : double(mCoveredCount) / double(mCovered.size());
}

std::optional<bool> ProgramWatch::WatchedBeforeMap() {
  const auto found = mTopLevels.find(mWindow);
  if (found == mTopLevels.end()) {
    return std::nullopt;
  }
  xcb_get_window_attributes_reply_t* state =
      xcb_get_window_attributes_reply(mConnection, found->second, nullptr);
  if (!state) {
    return std::nullopt;
  }
  const bool unmapped = state->map_state == XCB_MAP_STATE_UNMAPPED;
  free(state);
  return unmapped;
}

std::string ProgramWatch::DescribeMaps() {
  std::string text;
  for (const auto& [window, at] : mMaps) {
    const auto geometry = xcb_get_geometry_reply(mConnection, xcb_get_geometry(mConnection, window), nullptr);
    char line[80];
    std::snprintf(line, sizeof line, "%s0x%x at %.1f ms, %dx%d, \"", text.empty() ? "" : "; ", window,
                  MillisecondsTo(at), geometry ? geometry->width : 0, geometry ? geometry->height : 0);
    text += line + Title(window) + '"';
    free(geometry);
  }
  return text;
}

std::string ProgramWatch::Title(xcb_window_t window) {
  xcb_get_property_reply_t* name = xcb_get_property_reply(
      mConnection, xcb_get_property(mConnection, false, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
      nullptr);
  if (!name) {
    return {};
  }
  std::string title(static_cast<const char*>(xcb_get_property_value(name)), xcb_get_property_value_length(name));
  free(name);
  return title;
}

void ProgramWatch::Handle(xcb_generic_event_t* event) {
  const Clock::time_point now = Clock::now();
  const uint8_t type = event->response_type & 0x7f;
  if (type == XCB_CREATE_NOTIFY) {
    const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
    if (created->parent != mRoot) {
      return;
    }
    // At once, so no paint is missed; the window's state read back right
    // after tells whether it was still unmapped when the watch began.
    xcb_damage_create(mConnection, xcb_generate_id(mConnection), created->window,
                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    mTopLevels[created->window] = xcb_get_window_attributes(mConnection, created->window);
    xcb_flush(mConnection);
  } else if (type == XCB_MAP_NOTIFY) {
    const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
    if (mapped->event != mRoot || mapped->override_redirect || !mTopLevels.contains(mapped->window)) {
      return;
    }
    mMaps.emplace_back(mapped->window, now);
    if (mWindow == 0 && (!mTitle || Title(mapped->window) == *mTitle)) {
      mWindow = mapped->window;
      mMapped = now;
      if (mStopAtMap) {
        PauseAtMap();
      }
    }
  } else if (type == mDamageEvent) {
    const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
    if (damaged->drawable != mWindow || !mMapped) {
      return;
    }
    ++mDamageReports;
    if (mPausing) {
      mDamageWhileStopped.push_back(damaged->area);
    }
    if (!mFirstDamage) {
      mFirstDamage = now;
      mFirstDamageArea = damaged->area;
    }
    OnDamage(damaged->area, damaged->geometry);
    if (!mFullPaint && mCoveredCount == mCovered.size()) {
      mFullPaint = now;
    }
  }
}

void ProgramWatch::OnDamage(const xcb_rectangle_t& area, const xcb_rectangle_t& geometry) {
  if (geometry.width != mGeometry.width || geometry.height != mGeometry.height || mCovered.empty()) {
    mCovered.assign(size_t(geometry.width) * geometry.height, false);
    mCoveredCount = 0;
  }
  mGeometry = geometry;
  const int left = std::max(0, int(area.x)), right = std::min(int(geometry.width), area.x + area.width);
  const int top = std::max(0, int(area.y)), bottom = std::min(int(geometry.height), area.y + area.height);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const size_t at = size_t(y) * geometry.width + x;
      mCoveredCount += !mCovered[at];
      mCovered[at] = true;
    }
  }
}

void ProgramWatch::PauseAtMap() {
  kill(mPid, SIGSTOP);
  std::this_thread::sleep_for(*mStopAtMap);
  // The reply comes after every event the server sent before it.
  free(xcb_get_input_focus_reply(mConnection, xcb_get_input_focus(mConnection), nullptr));
  mPausing = true;
  while (xcb_generic_event_t* event = xcb_poll_for_queued_event(mConnection)) {
    Handle(event);
    free(event);
  }
  mPausing = false;
  kill(mPid, SIGCONT);
}

bool ProgramWatch::Reaped() {
  if (mReaped || mPid <= 0) {
    return mReaped;
  }
  rusage usage{};
  if (wait4(mPid, &mStatus, WNOHANG, &usage) != mPid) {
    return false;
  }
  mReaped = true;
  mPeakKiB = usage.ru_maxrss;
  if (WIFEXITED(mStatus)) {
    mDeathReason = "exited with status " + std::to_string(WEXITSTATUS(mStatus));
  } else if (WIFSIGNALED(mStatus)) {
    mDeathReason = std::string("killed by signal ") + strsignal(WTERMSIG(mStatus));
  }
  return true;
}

bool ProgramWatch::WaitForEvents(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  if (left <= 0) {
    return false;
  }
  pollfd sources[] = {{xcb_get_file_descriptor(mConnection), POLLIN, 0}, {mSignals, POLLIN, 0}};
  poll(sources, 2, int(std::min<int64_t>(left, std::numeric_limits<int>::max())));
  if (sources[1].revents & POLLIN) {
    signalfd_siginfo drained;
    while (read(mSignals, &drained, sizeof drained) == sizeof drained) {
    }
  }
  return true;
}

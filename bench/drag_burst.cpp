// Starts a program under X, waits for its first full paint, presses the left
// button at one point of its window and sends a burst of pointer motion by
// XTest at a steady rate with the button held, then releases. It prints the
// CPU time the program spent in the burst (all its threads, read from its
// process CPU clock: utime + stime at nanosecond resolution), and how many
// areas it drew to the screen meanwhile, counted from the X server's damage
// reports on its window (a program that does not follow the pointer draws none):
//   cpu_us_per_motion_event cpu_ms_total burst_ms damage_reports
// Exit status: 0 measured, 2 the program died, 3 timed out, 1 any other failure.
//
// Usage: drag_burst [--events N] [--rate HZ] [--content-height H] [--press X,Y] [--timeout MS] -- PROGRAM [ARGS...]
// Points are in the content area under the menu bar: the window's bottom H pixels (default 500).
// The motion runs over the 560 x 400 area at (20, 70) of the content, as bench/drag.cpp's does.
#include "ProgramWatch.h"

#include <xcb/xtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>
#include <thread>
#include <vector>

namespace {
using namespace std::chrono_literals;
using Clock = ProgramWatch::Clock;

int64_t CpuNanoseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void RoundTrip(xcb_connection_t* connection) {
  free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Waits until the program's CPU time stops rising: under 0.1 ms in 50 ms.
bool Settle(ProgramWatch& watch, clockid_t cpu, Clock::duration timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    const int64_t before = CpuNanoseconds(cpu);
    if (!watch.Follow(50ms)) {
      return false;
    }
    if (CpuNanoseconds(cpu) - before < 100'000) {
      return true;
    }
  }
  return false;
}

void Fake(xcb_connection_t* connection, xcb_window_t root, uint8_t type, uint8_t detail, int x, int y) {
  xcb_test_fake_input(connection, type, detail, XCB_CURRENT_TIME, root, int16_t(x), int16_t(y), XCB_NONE);
  xcb_flush(connection);
}

int Usage() {
  std::fprintf(stderr, "usage: drag_burst [--events N] [--rate HZ] [--content-height H] [--press X,Y] [--timeout MS] "
                       "-- PROGRAM [ARGS...]\n");
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  int events = 2000, rate = 1000, contentHeight = 500, pressX = 245, pressY = 310;
  std::chrono::milliseconds timeout = 20s;
  std::vector<std::string> command;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--") {
      command.assign(argv + i + 1, argv + argc);
      break;
    } else if (i + 1 < argc && option == "--events") {
      events = std::atoi(argv[++i]);
    } else if (i + 1 < argc && option == "--rate") {
      rate = std::atoi(argv[++i]);
    } else if (i + 1 < argc && option == "--content-height") {
      contentHeight = std::atoi(argv[++i]);
    } else if (i + 1 < argc && option == "--press") {
      if (std::sscanf(argv[++i], "%d,%d", &pressX, &pressY) != 2) {
        return Usage();
      }
    } else if (i + 1 < argc && option == "--timeout") {
      timeout = std::chrono::milliseconds(std::atol(argv[++i]));
    } else {
      return Usage();
    }
  }
  if (command.empty() || events <= 0 || rate <= 0) {
    return Usage();
  }

  try {
    ProgramWatch watch;
    watch.Launch(command);
    const ProgramWatch::Outcome outcome = watch.WaitForFullPaint(timeout);
    if (outcome != ProgramWatch::Outcome::Painted) {
      watch.Stop();
      std::fprintf(stderr, outcome == ProgramWatch::Outcome::Died ? "died early: %s\n" : "timed out%s\n",
                   watch.DeathReason().c_str());
      return outcome == ProgramWatch::Outcome::Died ? 2 : 3;
    }
    xcb_connection_t* connection = watch.Connection();
    const xcb_window_t root = watch.Root();
    clockid_t cpu{};
    if (clock_getcpuclockid(watch.Pid(), &cpu) != 0) {
      throw std::runtime_error("cannot read the program's CPU clock");
    }
    xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, watch.Window(), root, 0, 0), nullptr);
    if (!origin) {
      throw std::runtime_error("the window is gone");
    }
    const int contentX = origin->dst_x, contentY = origin->dst_y + watch.Geometry().height - contentHeight;
    free(origin);

    const auto settle = [&] {
      if (!Settle(watch, cpu, timeout)) {
        throw std::runtime_error(watch.DeathReason().empty() ? "the program did not settle"
                                                             : "died: " + watch.DeathReason());
      }
    };
    Fake(connection, root, XCB_MOTION_NOTIFY, 0, contentX + pressX, contentY + pressY);
    RoundTrip(connection);
    settle();
    Fake(connection, root, XCB_BUTTON_PRESS, 1, contentX + pressX, contentY + pressY);
    RoundTrip(connection);
    settle();

    const long damageBefore = watch.DamageReports();
    const int64_t cpuBefore = CpuNanoseconds(cpu);
    const Clock::time_point start = Clock::now();
    const auto period = std::chrono::nanoseconds(1'000'000'000 / rate);
    for (int i = 0; i < events; ++i) {
      std::this_thread::sleep_until(start + i * period);
      Fake(connection, root, XCB_MOTION_NOTIFY, 0, contentX + 20 + 100 + (i * 7) % 360,
           contentY + 70 + 60 + (i * 5) % 300);
    }
    RoundTrip(connection);  // the server has sent every motion event on
    const double burstMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    settle();
    const int64_t cpuSpent = CpuNanoseconds(cpu) - cpuBefore;
    const long damageReports = watch.DamageReports() - damageBefore;

    Fake(connection, root, XCB_BUTTON_RELEASE, 1, contentX + pressX, contentY + pressY);
    RoundTrip(connection);
    watch.Stop();
    std::printf("%.2f %.3f %.1f %ld\n", cpuSpent / 1e3 / events, cpuSpent / 1e6, burstMs, damageReports);
    return 0;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "drag_burst: %s\n", failure.what());
    return 1;
  }
}

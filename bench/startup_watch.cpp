// Times one start of a program under X, from the moment just before exec to its
// top-level window mapped, first damaged after the map and first painted whole,
// then ends it and reads its peak resident memory. On success it prints
//   mapped_ms first_damage_ms full_paint_ms peak_KiB top_level_windows_mapped
// Exit status: 0 timed, 2 the program died first, 3 timed out, 4 the window was mapped before its
// damage was watched (so an early paint may have been missed), 1 any other failure.
//
// Usage: startup_watch [--timeout MS] [--linger MS] [--title TITLE] [--stop-at-map MS] [--verbose] -- PROGRAM [ARGS...]
//        startup_watch --server-paint-probe
// --title follows the first top-level window of that title instead of the first one mapped (a
// splash screen, say). --stop-at-map stops the program as soon as its window is mapped and reports the damage that
// arrives meanwhile (only the server can cause it); --server-paint-probe maps two windows of its
// own, one with a background colour and one without, and reports the damage the server causes.
#include "ProgramWatch.h"

#include <xcb/damage.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {
using namespace std::chrono_literals;

std::string Describe(const std::vector<xcb_rectangle_t>& areas) {
  if (areas.empty()) {
    return "none";
  }
  std::string text;
  for (const xcb_rectangle_t& area : areas) {
    text += (text.empty() ? "" : ", ") + std::to_string(area.width) + "x" + std::to_string(area.height) + "+" +
            std::to_string(area.x) + "+" + std::to_string(area.y);
  }
  return text;
}

// Maps a bare window that nobody draws into; whatever damage follows is the server's own painting.
std::vector<xcb_rectangle_t> DamageOfServerAtMap(xcb_connection_t* connection, xcb_window_t root,
                                                 bool withBackground) {
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
  free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
  const xcb_window_t window = xcb_generate_id(connection);
  const uint32_t background = withBackground ? 0xffffff : uint32_t(XCB_BACK_PIXMAP_NONE);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 100, 100, 300, 200, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                    withBackground ? XCB_CW_BACK_PIXEL : XCB_CW_BACK_PIXMAP, &background);
  xcb_damage_create(connection, xcb_generate_id(connection), window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  xcb_map_window(connection, window);
  xcb_flush(connection);
  std::this_thread::sleep_for(200ms);
  free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  std::vector<xcb_rectangle_t> areas;
  while (xcb_generic_event_t* event = xcb_poll_for_queued_event(connection)) {
    if ((event->response_type & 0x7f) == damage->first_event + XCB_DAMAGE_NOTIFY) {
      areas.push_back(reinterpret_cast<xcb_damage_notify_event_t*>(event)->area);
    }
    free(event);
  }
  xcb_destroy_window(connection, window);
  xcb_flush(connection);
  return areas;
}

int Usage() {
  std::fprintf(stderr,
               "usage: startup_watch [--timeout MS] [--linger MS] [--title TITLE] [--stop-at-map MS] [--verbose] -- "
               "PROGRAM [ARGS...]\n       startup_watch --server-paint-probe\n");
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  std::chrono::milliseconds timeout = 20s, linger = 300ms;
  std::optional<std::chrono::milliseconds> stopAtMap;
  std::optional<std::string> title;
  bool verbose = false, probe = false;
  std::vector<std::string> command;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--") {
      command.assign(argv + i + 1, argv + argc);
      break;
    } else if (option == "--verbose") {
      verbose = true;
    } else if (option == "--server-paint-probe") {
      probe = true;
    } else if (i + 1 < argc && option == "--timeout") {
      timeout = std::chrono::milliseconds(std::atol(argv[++i]));
    } else if (i + 1 < argc && option == "--linger") {
      linger = std::chrono::milliseconds(std::atol(argv[++i]));
    } else if (i + 1 < argc && option == "--title") {
      title = argv[++i];
    } else if (i + 1 < argc && option == "--stop-at-map") {
      stopAtMap = std::chrono::milliseconds(std::atol(argv[++i]));
    } else {
      return Usage();
    }
  }
  if (command.empty() && !probe) {
    return Usage();
  }

  try {
    ProgramWatch watch;
    if (probe) {
      for (const bool withBackground : {true, false}) {
        std::printf("server damage at map, window %s background: %s\n", withBackground ? "with a" : "without",
                    Describe(DamageOfServerAtMap(watch.Connection(), watch.Root(), withBackground)).c_str());
      }
      return 0;
    }
    if (stopAtMap) {
      watch.StopAtMap(*stopAtMap);
    }
    if (title) {
      watch.FollowTitle(*title);
    }
    watch.Launch(command);
    const ProgramWatch::Outcome outcome = watch.WaitForFullPaint(timeout);
    const bool stillRunning = outcome == ProgramWatch::Outcome::Painted && watch.Follow(linger);
    const std::optional<bool> watchedBeforeMap = watch.WatchedBeforeMap();
    if (verbose || stopAtMap) {
      const xcb_rectangle_t window = watch.Geometry(), first = watch.FirstDamageArea();
      std::fprintf(stderr,
                   "window 0x%x %dx%d+%d+%d; damage watched before the map: %s; first damage %.1f ms after the "
                   "map: %dx%d+%d+%d; covered %.0f%%; top-level windows mapped: %s\n",
                   watch.Window(), window.width, window.height, window.x, window.y,
                   watchedBeforeMap ? (*watchedBeforeMap ? "yes" : "NO") : "unknown",
                   watch.MillisecondsTo(watch.FirstDamage()) - watch.MillisecondsTo(watch.Mapped()), first.width,
                   first.height, first.x, first.y, 100 * watch.CoveredFraction(), watch.DescribeMaps().c_str());
      if (stopAtMap) {
        std::fprintf(stderr, "damage while the program was stopped at the map: %s\n",
                     Describe(watch.DamageWhileStopped()).c_str());
      }
    }
    if (outcome == ProgramWatch::Outcome::TimedOut) {
      watch.Stop();
      std::fprintf(stderr, "timed out after %lld ms (%s, %.0f%% painted)\n", (long long)timeout.count(),
                   watch.Mapped() ? "mapped" : "not mapped", 100 * watch.CoveredFraction());
      return 3;
    }
    if (!stillRunning) {
      watch.Stop();
      std::fprintf(stderr, "died early: %s\n", watch.DeathReason().c_str());
      return 2;
    }
    if (watchedBeforeMap != true) {
      watch.Stop();
      std::fprintf(stderr, "the window was mapped before its damage was watched\n");
      return 4;
    }
    const long peakKiB = watch.Stop();
    std::printf("%.3f %.3f %.3f %ld %d\n", watch.MillisecondsTo(watch.Mapped()),
                watch.MillisecondsTo(watch.FirstDamage()), watch.MillisecondsTo(watch.FullPaint()), peakKiB,
                watch.TopLevelsMapped());
    return 0;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "startup_watch: %s\n", failure.what());
    return 1;
  }
}

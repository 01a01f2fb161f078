#pragma once

// Something else swaps a file for another entry at the worst moment, every
// time: the test program that includes this header (in one of its files
// only) takes the C library's place for open(), and the first open of a file
// of the watched name first renames the prepared entry over it. Whatever the
// code under test asked about the path before then, the open meets the new
// entry. Linux only; link the program with ${CMAKE_DL_LIBS}.
#include <dlfcn.h>
#include <fcntl.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace SwapAtOpen {
// The name of the file, and the entry to rename over it at its next open; the
// open clears the entry, so the swap is made once. Both strings must outlive
// that open, which may come from any thread.
inline std::atomic<const char*> gWatched{nullptr};
inline std::atomic<const char*> gSwapIn{nullptr};
inline std::atomic<int> gSwaps{0};

inline void Arm(const char* fileName, const char* swapIn) {
  gWatched.store(fileName);
  gSwapIn.store(swapIn);
}

// How many swaps were made.
inline int Swaps() { return gSwaps.load(); }

inline bool IsWatched(const char* path) {
  const char* watched = gWatched.load();
  const char* slash = std::strrchr(path, '/');
  return watched && std::strcmp(slash ? slash + 1 : path, watched) == 0;
}

using Open = int (*)(const char*, int, ...);

inline int SwapThenOpen(Open real, const char* path, int flags, va_list arguments) {
  if (IsWatched(path)) {
    const char* swapIn = gSwapIn.exchange(nullptr);
    if (swapIn && std::rename(swapIn, path) == 0) {
      gSwaps.fetch_add(1);
    }
  }
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    return real(path, flags, static_cast<mode_t>(va_arg(arguments, int)));
  }
  return real(path, flags);
}
}  // namespace SwapAtOpen

// The game's careful reader opens through open, Qt through open64.
extern "C" int open(const char* path, int flags, ...) {
  static const auto real = reinterpret_cast<SwapAtOpen::Open>(::dlsym(RTLD_NEXT, "open"));
  va_list arguments;
  va_start(arguments, flags);
  const int fd = SwapAtOpen::SwapThenOpen(real, path, flags, arguments);
  va_end(arguments);
  return fd;
}

extern "C" int open64(const char* path, int flags, ...) {
  static const auto real = reinterpret_cast<SwapAtOpen::Open>(::dlsym(RTLD_NEXT, "open64"));
  va_list arguments;
  va_start(arguments, flags);
  const int fd = SwapAtOpen::SwapThenOpen(real, path, flags, arguments);
  va_end(arguments);
  return fd;
}

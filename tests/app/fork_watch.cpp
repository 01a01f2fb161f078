// Linked only into the test twin of the game. When ORVANE_WATCH_FORKS is set,
// it notes at every fork of the process which threads are alive at that moment
// and prints one line per fork at exit: "fork: main,QXcbEventQueue,...", the
// thread of the process itself called "main". A thread caught inside the
// allocator when another one forks leaves the child process stuck on the
// allocator's lock, and the thread that waits for that child with it.
#include <dirent.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {
// Never destroyed: the notes are printed after the static objects are gone.
std::mutex& ForksLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

std::vector<std::string>& Forks() {
  static auto* forks = new std::vector<std::string>;
  return *forks;
}

std::string ThreadName(const char* id) {
  if (std::atol(id) == getpid()) {
    return "main";
  }
  const std::string path = std::string("/proc/self/task/") + id + "/comm";
  char name[32] = {};
  if (FILE* comm = std::fopen(path.c_str(), "r")) {
    if (!std::fgets(name, sizeof name, comm)) {
      name[0] = '\0';
    }
    std::fclose(comm);
  }
  name[std::strcspn(name, "\n")] = '\0';
  return name;
}

std::string ThreadsAlive() {
  std::string names;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (const dirent* task = readdir(tasks)) {
      if (task->d_name[0] != '.') {
        names += (names.empty() ? "" : ",") + ThreadName(task->d_name);
      }
    }
    closedir(tasks);
  }
  return names;
}

void BeforeFork() {
  const std::lock_guard<std::mutex> hold(ForksLock());
  Forks().push_back(ThreadsAlive());
}

void PrintForks() {
  const std::lock_guard<std::mutex> hold(ForksLock());
  for (const std::string& threads : Forks()) {
    std::printf("fork: %s\n", threads.c_str());
  }
  std::fflush(stdout);
}

// Before main(), so that no fork of the start-up goes unseen.
const bool kWatching = [] {
  if (!std::getenv("ORVANE_WATCH_FORKS")) {
    return false;
  }
  pthread_atfork(BeforeFork, nullptr, nullptr);
  std::atexit(PrintForks);
  return true;
}();
}  // namespace

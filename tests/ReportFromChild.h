#pragma once

#include <QDeadlineTimer>
#include <QString>

#include <cerrno>
#include <cstring>
#include <optional>
#include <type_traits>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs `run` in a forked child, which sends back what it returns and ends
// without the parent's clean-up; the parent waits at most guardMs for it.
// Nothing, and why in `failure`, when the child did not report and end with
// code 0: it waited for good (it is killed), it died, e.g. of an abort, or an
// exception left `run`.
// The guard is there against a child that never ends, not to measure speed.
inline constexpr int kChildThrew = 2;

template <typename Report, typename Run>
std::optional<Report> ReportFromChild(Run run, QString& failure, int guardMs = 60000) {
  static_assert(std::is_trivially_copyable_v<Report>);
  int channel[2];
  if (::pipe(channel) != 0) {
    failure = QStringLiteral("no pipe to report through");
    return std::nullopt;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    // An abort ends the child at once, without the test's crash report.
    ::signal(SIGABRT, SIG_DFL);
    // Nor may an exception take the child back into the parent's test.
    try {
      const Report report = run();
      const bool sent = ::write(channel[1], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
      ::_exit(sent ? 0 : 1);
    } catch (...) {
      ::_exit(kChildThrew);
    }
  }
  ::close(channel[1]);
  if (child < 0) {
    ::close(channel[0]);
    failure = QStringLiteral("no child to run in");
    return std::nullopt;
  }
  pollfd waiting{channel[0], POLLIN, 0};
  const QDeadlineTimer guard(guardMs);
  int ready = 0;
  do {
    ready = ::poll(&waiting, 1, static_cast<int>(guard.remainingTime()));
  } while (ready < 0 && errno == EINTR);
  Report report;
  const bool reported = ready > 0 && ::read(channel[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
  ::close(channel[0]);
  if (!reported) {
    ::kill(child, SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (ready == 0) {
    failure = QStringLiteral("the child did not report within %1 s").arg(guardMs / 1000);
  } else if (WIFSIGNALED(status)) {
    failure = QStringLiteral("the child died of signal %1 (%2)")
                  .arg(WTERMSIG(status))
                  .arg(QString::fromLocal8Bit(::strsignal(WTERMSIG(status))));
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == kChildThrew) {
    failure = QStringLiteral("an exception left the child's run");
  } else if (!reported || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    failure = QStringLiteral("the child ended without a report, status %1").arg(status);
  } else {
    return report;
  }
  return std::nullopt;
}

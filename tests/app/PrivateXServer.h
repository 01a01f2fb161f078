#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// An X server of a test's own, for what Qt's offscreen platform does not show:
// a real X connection, clipboard, focus. The server picks a free display
// itself and writes its number once it accepts clients.
class PrivateXServer {
public:
  PrivateXServer() = default;
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;
  ~PrivateXServer() {
    mServer.terminate();
    if (!mServer.waitForFinished(10000)) {
      mServer.kill();
      mServer.waitForFinished();
    }
  }

  // Starts the Xvfb program; false when it is not taking clients within the
  // guard, which only a stuck server runs out.
  bool Start(const QString& xvfb, int guardMs = 30000) {
    const QDeadlineTimer deadline(guardMs);
    mServer.setProcessChannelMode(QProcess::SeparateChannels);
    mServer.setStandardErrorFile(QProcess::nullDevice());
    mServer.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1024x768x24")});
    if (!mServer.waitForStarted(static_cast<int>(deadline.remainingTime()))) {
      return false;
    }
    while (!mServer.canReadLine() && mServer.state() == QProcess::Running && !deadline.hasExpired()) {
      mServer.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    }
    const QByteArray number = mServer.canReadLine() ? mServer.readLine().trimmed() : QByteArray();
    mDisplay = number.isEmpty() ? QString() : QStringLiteral(":") + QString::fromLatin1(number);
    return !mDisplay.isEmpty();
  }

  // ":N", the value for DISPLAY.
  QString Display() const { return mDisplay; }

  // This process's environment for a Qt program that is to show its windows
  // on this server.
  QProcessEnvironment ClientEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), mDisplay);
    return environment;
  }

private:
  QProcess mServer;
  QString mDisplay;
};

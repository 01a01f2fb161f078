#pragma once

#include <QByteArray>
#include <QProcess>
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
    mServer.waitForFinished();
  }

  // Starts the Xvfb program; false when it does not come up.
  bool Start(const QString& xvfb) {
    mServer.setProcessChannelMode(QProcess::SeparateChannels);
    mServer.setStandardErrorFile(QProcess::nullDevice());
    mServer.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1024x768x24")});
    if (!mServer.waitForStarted()) {
      return false;
    }
    while (!mServer.canReadLine() && mServer.state() == QProcess::Running) {
      mServer.waitForReadyRead(1000);
    }
    const QByteArray number = mServer.readLine().trimmed();
    mDisplay = number.isEmpty() ? QString() : QStringLiteral(":") + QString::fromLatin1(number);
    return !mDisplay.isEmpty();
  }

  // ":N", the value for DISPLAY.
  QString Display() const { return mDisplay; }

private:
  QProcess mServer;
  QString mDisplay;
};

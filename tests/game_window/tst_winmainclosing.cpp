#include "GameWindowTestMain.h"
#include "Player.h"

#include "ModalMessage.h"

#include <QPointer>
#include <QTest>

using namespace Player;

// Closing the main window ends the application, whatever the player was doing.
// A quit request stands for the rest of the run, hence a program of its own.
class tst_winMainClosing : public QObject {
  Q_OBJECT

private slots:
  void closingInTheMiddleOfAChoiceQuitsWithZeroAndWritesNothing();
};

void tst_winMainClosing::closingInTheMiddleOfAChoiceQuitsWithZeroAndWritesNothing() {
  QStringList messages;
  ModalMessage::SetHandler([&](const QString& text) { messages << text; });
  QFile::remove(GameSettings::GetPreferencesFile());
  QPointer<class winMain> window = winMain();
  QVERIFY(QTest::qWaitForWindowExposed(window));
  Choose("FileChangeEmptyPeg");
  QTest::mousePress(window->GameCanvas(), Qt::LeftButton, {}, HoleCentre(*window, 4, 2));
  QTest::mouseMove(window->GameCanvas(), QPoint(100, 100));

  QVERIFY(window->close());
  QVERIFY(DesktopApplication::Current()->QuitRequested());
  QCOMPARE(DesktopApplication::Current()->ExitCode(), 0);
  QVERIFY(!QFile::exists(GameSettings::GetPreferencesFile()));
  QCOMPARE(messages, QStringList());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(window.isNull());
}

int main(int argc, char** argv) { return RunWithGameWindow<tst_winMainClosing>(argc, argv); }
#include "tst_winmainclosing.moc"

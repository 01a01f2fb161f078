#include "App.h"
#include "ModalMessage.h"
#include "NilObjectException.h"
#include "Startup.h"

#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {
// Counts the windows that are shown, whoever makes them.
class ShownWindows : public QObject {
public:
  int count = 0;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
      ++count;
    }
    return false;
  }
};
}  // namespace

// An opening step that fails ends the application before the main window and
// the event loop. The quit request outlives the test, so this file holds one
// scenario only.
class tst_AppOpeningError : public QObject {
  Q_OBJECT

private slots:
  void menuBarWithoutEditMenuShowsTheErrorAndQuits();
};

void tst_AppOpeningError::menuBarWithoutEditMenuShowsTheErrorAndQuits() {
  class App* app = App();
  QPointer<QMenuBar> sharedBar = app->MenuBar();
  QPointer<QMenuBar> barWithoutEdit = new QMenuBar;
  app->SetMenuBar(barWithoutEdit);
  QStringList messages;
  bool quitBeforeTheMessageWasDismissed = false;
  ModalMessage::SetHandler([&](const QString& text) {
    messages << text;
    quitBeforeTheMessageWasDismissed = app->QuitRequested();
  });
  ShownWindows shown;
  app->installEventFilter(&shown);
  bool loopRan = false;
  QTimer::singleShot(0, app, [&] {
    loopRan = true;
    app->exit(7);
  });

  const int exitCode = RunApplication(*app);

  QCOMPARE(messages, QStringList{QStringLiteral("Error in App.Opening: ") + NilObjectException().what()});
  QVERIFY(!quitBeforeTheMessageWasDismissed);
  QCOMPARE(exitCode, 0);
  QVERIFY(app->QuitRequested());
  QVERIFY(!loopRan);
  QCOMPARE(shown.count, 0);
  // Neither bar belongs to a window, so main() deleted them on the way out.
  QVERIFY(sharedBar.isNull());
  QVERIFY(barWithoutEdit.isNull());
}

int main(int argc, char** argv) {
  const std::unique_ptr<class App> app = NewAppInstance(argc, argv);
  tst_AppOpeningError test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_appopeningerror.moc"

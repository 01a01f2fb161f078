#include "DesktopWindow.h"
#include "WindowRegistry.h"

#include <QPointer>
#include <QTest>

namespace {
int constructions = 0;

class CountedWindow : public DesktopWindow {
protected:
  void Layout() override {
    ++constructions;
    SetContentSize(100, 80);
  }
};

CountedWindow* winCounted() { return ImplicitInstance<CountedWindow>(QStringLiteral("winCounted.winCounted")); }
}  // namespace

class tst_WindowRegistry : public QObject {
  Q_OBJECT

private slots:
  void oneWindowUntilItIsClosed();
  void unknownNameGivesNoWindow();
};

void tst_WindowRegistry::oneWindowUntilItIsClosed() {
  QPointer<CountedWindow> first = winCounted();
  QVERIFY(first);
  QCOMPARE(constructions, 1);
  QCOMPARE(winCounted(), first.data());
  QCOMPARE(WindowRegistry::Find(QStringLiteral("winCounted.winCounted")), first.data());

  first->hide();
  QCOMPARE(winCounted(), first.data());
  QCOMPARE(constructions, 1);

  // Closing deletes the window; the registry must not hand out the dead one.
  first->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(first.isNull());
  QCOMPARE(WindowRegistry::Find(QStringLiteral("winCounted.winCounted")), nullptr);

  QPointer<CountedWindow> second = winCounted();
  QVERIFY(second);
  QCOMPARE(constructions, 2);
  QCOMPARE(winCounted(), second.data());
  delete second.data();
}

void tst_WindowRegistry::unknownNameGivesNoWindow() {
  QCOMPARE(WindowRegistry::Find(QStringLiteral("winNone.winNone")), nullptr);
  QCOMPARE(WindowRegistry::FindOrCreate(QStringLiteral("winNone.winNone")), nullptr);
}

QTEST_MAIN(tst_WindowRegistry)
#include "tst_windowregistry.moc"

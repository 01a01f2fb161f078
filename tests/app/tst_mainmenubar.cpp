#include "MainMenuBar.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QTest>

namespace {
QStringList Names(const QList<QAction*>& items) {
  QStringList names;
  for (const QAction* item : items) {
    names << item->objectName();
  }
  return names;
}

QAction* Menu(const QString& name) { return MainMenuBar()->findChild<QAction*>(name); }
}  // namespace

class tst_MainMenuBar : public QObject {
  Q_OBJECT

private slots:
  void oneSharedBar();
  void menusAndItemsInOrder();
  void items_data();
  void items();
  void noOtherNamedItems();
};

void tst_MainMenuBar::oneSharedBar() {
  class MainMenuBar* bar = MainMenuBar();
  QVERIFY(bar);
  QCOMPARE(MainMenuBar(), bar);
  QCOMPARE(bar->findChildren<QMenu*>().size(), 3);
}

void tst_MainMenuBar::menusAndItemsInOrder() {
  QCOMPARE(Names(MainMenuBar()->actions()), (QStringList{"FileMenu", "EditMenu", "HelpMenu"}));
  QCOMPARE(Names(Menu("FileMenu")->menu()->actions()),
           (QStringList{"FileNewGame", "FileChangeEmptyPeg", "UntitledSeparator", "FileQuit"}));
  QCOMPARE(Names(Menu("EditMenu")->menu()->actions()),
           (QStringList{"EditUndo", "EditSeparator1", "EditCut", "EditCopy", "EditPaste", "EditClear",
                        "EditSeparator2", "EditSelectAll"}));
  QCOMPARE(Names(Menu("HelpMenu")->menu()->actions()), (QStringList{"HelpAbout", "HelpLicenseAgreement"}));
}

void tst_MainMenuBar::items_data() {
  QTest::addColumn<QString>("text");  // "-" for a separator
  QTest::addColumn<QString>("shortcut");
  QTest::addColumn<bool>("quitItem");

  QTest::newRow("FileMenu") << "&File" << "" << false;
  QTest::newRow("FileNewGame") << "New Game" << "" << false;
  QTest::newRow("FileChangeEmptyPeg") << "Change Empty Peg" << "" << false;
  QTest::newRow("UntitledSeparator") << "-" << "" << false;
  QTest::newRow("FileQuit") << "E&xit" << "" << true;
  QTest::newRow("EditMenu") << "&Edit" << "" << false;
  QTest::newRow("EditUndo") << "&Undo" << "Ctrl+Z" << false;
  QTest::newRow("EditSeparator1") << "-" << "" << false;
  QTest::newRow("EditCut") << "Cu&t" << "Ctrl+X" << false;
  QTest::newRow("EditCopy") << "&Copy" << "Ctrl+C" << false;
  QTest::newRow("EditPaste") << "&Paste" << "Ctrl+V" << false;
  QTest::newRow("EditClear") << "&Delete" << "" << false;
  QTest::newRow("EditSeparator2") << "-" << "" << false;
  QTest::newRow("EditSelectAll") << "Select &All" << "Ctrl+A" << false;
  QTest::newRow("HelpMenu") << "&Help" << "" << false;
  QTest::newRow("HelpAbout") << "About" << "" << false;
  QTest::newRow("HelpLicenseAgreement") << "License Agreement" << "" << false;
}

void tst_MainMenuBar::items() {
  QFETCH(QString, text);
  QFETCH(QString, shortcut);
  QFETCH(bool, quitItem);
  const QString name = QString::fromLatin1(QTest::currentDataTag());

  const QList<QAction*> found = MainMenuBar()->findChildren<QAction*>(name);
  QCOMPARE(found.size(), 1);
  const QAction* item = found.first();
  if (text == QLatin1String("-")) {
    QVERIFY(item->isSeparator());
  } else {
    QVERIFY(!item->isSeparator());
    QCOMPARE(item->text(), text);
  }
  QCOMPARE(item->shortcut(), QKeySequence(shortcut));
  QCOMPARE(item->menuRole() == QAction::QuitRole, quitItem);
  QVERIFY(item->isVisible());
  QVERIFY(item->isEnabled());
}

void tst_MainMenuBar::noOtherNamedItems() {
  QStringList named;
  for (const QAction* item : MainMenuBar()->findChildren<QAction*>()) {
    if (!item->objectName().isEmpty()) {
      named << item->objectName();
    }
  }
  QCOMPARE(named.size(), 17);
  named.removeDuplicates();
  QCOMPARE(named.size(), 17);
}

QTEST_MAIN(tst_MainMenuBar)
#include "tst_mainmenubar.moc"

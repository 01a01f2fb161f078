#include "MainMenuBar.h"

#include <QMenu>
#include <QPointer>

namespace {
QPointer<class MainMenuBar>& ImplicitInstance() {
  static QPointer<class MainMenuBar> instance;
  return instance;
}
}  // namespace

class MainMenuBar* MainMenuBar() {
  if (!ImplicitInstance()) {
    // Stored only once it is whole, so a failed build is tried again next time.
    auto* bar = new class MainMenuBar;
    ImplicitInstance() = bar;
  }
  return ImplicitInstance();
}

MainMenuBar::MainMenuBar() {
  Untitled0();
  Untitled1();
  Untitled2();
}

void MainMenuBar::Untitled0() {
  AddMenu(QStringLiteral("FileMenu"), QStringLiteral("&File"));
  AddItem(QStringLiteral("FileMenu"), QStringLiteral("FileNewGame"), QStringLiteral("New Game"), QString());
  AddItem(QStringLiteral("FileMenu"), QStringLiteral("FileChangeEmptyPeg"), QStringLiteral("Change Empty Peg"),
          QString());
  AddSeparator(QStringLiteral("FileMenu"), QStringLiteral("UntitledSeparator"));
  AddItem(QStringLiteral("FileMenu"), QStringLiteral("FileQuit"), QStringLiteral("E&xit"), QString(),
          QAction::QuitRole);
}

void MainMenuBar::Untitled1() {
  AddMenu(QStringLiteral("EditMenu"), QStringLiteral("&Edit"));
  AddItem(QStringLiteral("EditMenu"), QStringLiteral("EditUndo"), QStringLiteral("&Undo"), QStringLiteral("Ctrl+Z"));
  AddSeparator(QStringLiteral("EditMenu"), QStringLiteral("EditSeparator1"));
  AddItem(QStringLiteral("EditMenu"), QStringLiteral("EditCut"), QStringLiteral("Cu&t"), QStringLiteral("Ctrl+X"));
  AddItem(QStringLiteral("EditMenu"), QStringLiteral("EditCopy"), QStringLiteral("&Copy"), QStringLiteral("Ctrl+C"));
  AddItem(QStringLiteral("EditMenu"), QStringLiteral("EditPaste"), QStringLiteral("&Paste"), QStringLiteral("Ctrl+V"));
  AddItem(QStringLiteral("EditMenu"), QStringLiteral("EditClear"), QStringLiteral("&Delete"), QString());
  AddSeparator(QStringLiteral("EditMenu"), QStringLiteral("EditSeparator2"));
  AddItem(QStringLiteral("EditMenu"), QStringLiteral("EditSelectAll"), QStringLiteral("Select &All"),
          QStringLiteral("Ctrl+A"));
}

void MainMenuBar::Untitled2() {
  AddMenu(QStringLiteral("HelpMenu"), QStringLiteral("&Help"));
  AddItem(QStringLiteral("HelpMenu"), QStringLiteral("HelpAbout"), QStringLiteral("About"), QString());
  AddItem(QStringLiteral("HelpMenu"), QStringLiteral("HelpLicenseAgreement"), QStringLiteral("License Agreement"),
          QString());
}

// A menu is known by the name of its own item, the action that shows it in the bar.
QMenu* MainMenuBar::AddMenu(const QString& name, const QString& text) {
  QMenu* menu = addMenu(text);
  menu->setObjectName(name + QStringLiteral("Popup"));
  menu->menuAction()->setObjectName(name);
  menu->menuAction()->setVisible(true);
  return menu;
}

QAction* MainMenuBar::AddItem(const QString& menuName, const QString& name, const QString& text,
                              const QString& shortcut, QAction::MenuRole role) {
  QMenu* menu = findChild<QAction*>(menuName)->menu();
  QAction* item = menu->addAction(text);
  item->setObjectName(name);
  item->setVisible(true);
  item->setShortcut(QKeySequence(shortcut));
  item->setMenuRole(role);
  return item;
}

void MainMenuBar::AddSeparator(const QString& menuName, const QString& name) {
  QAction* separator = findChild<QAction*>(menuName)->menu()->addSeparator();
  separator->setObjectName(name);
}

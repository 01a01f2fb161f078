#pragma once

#include <QMenuBar>

class QMenu;

// The program's one menu bar: File, Edit and Help with 17 named items. The
// application and the main window share the single instance; commands are bound
// to items by their names elsewhere.
class MainMenuBar : public QMenuBar {
  Q_OBJECT
public:
  MainMenuBar();

  void Untitled0();  // File
  void Untitled1();  // Edit
  void Untitled2();  // Help

private:
  QMenu* AddMenu(const QString& name, const QString& text);
  QAction* AddItem(const QString& menuName, const QString& name, const QString& text,
                   const QString& shortcut, QAction::MenuRole role = QAction::NoRole);
  void AddSeparator(const QString& menuName, const QString& name);
};

// The shared instance, built on first use. (Named like the class, as the window
// accessors are; write `class MainMenuBar` where the type is meant.)
class MainMenuBar* MainMenuBar();

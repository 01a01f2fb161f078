#include "Startup.h"

#include "App.h"
#include "InformationWindows.h"
#include "MainMenuBar.h"
#include "UnhandledErrors.h"
#include "winMain.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace {
// Qt takes down the native windows of widgets that outlive the event loop but
// not the widgets themselves (File, "E&xit" leaves the main window standing,
// and after a failed opening step the menu bar belongs to no window).
void DeleteWindowsLeftBehind() {
  QList<QPointer<QWidget>> windows;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->parent()) {
      windows.append(widget);
    }
  }
  // A window's menu bar and menus go with it, hence the guarded pointers.
  for (const QPointer<QWidget>& window : windows) {
    delete window.data();
  }
}
}  // namespace

std::unique_ptr<class App> NewAppInstance(int& argc, char** argv) {
  auto app = std::make_unique<class App>(argc, argv);
  RegisterInformationWindows();
  app->SetVersionData(2, 0, 0, 0, 0, QStringLiteral("Orvane Software"), QStringLiteral("2.0.0.0"), QString());
  app->SetMenuBar(MainMenuBar());
  return app;
}

void MakeDefaultView() { winMain(); }

int RunApplication(class App& app) {
  int exitCode = 0;
  RunGuarded([&] {
    // The first game reads the starting hole, so the settings are loaded first.
    app.Event_Opening();
    if (!app.QuitRequested()) {
      MakeDefaultView();
    }
    exitCode = app.Run();
  });
  DeleteWindowsLeftBehind();
  return exitCode;
}

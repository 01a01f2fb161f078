#include "Startup.h"

#include "App.h"
#include "BoardPictures.h"
#include "InformationWindows.h"
#include "MainMenuBar.h"
#include "UnhandledErrors.h"
#include "winMain.h"

#include <QIcon>

namespace {
// The icon the window system shows in title bars and task bars, in the sizes
// those use; the desktop takes larger ones from the installed icon theme.
QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48, 64}) {
    icon.addFile(QStringLiteral(":/icons/orvane-peg-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}
}  // namespace

std::unique_ptr<class App> NewAppInstance(int& argc, char** argv) {
  auto app = std::make_unique<class App>(argc, argv);
  RegisterInformationWindows();
  app->SetVersionData(2, 0, 0, 0, 0, QStringLiteral("Orvane Software"), QStringLiteral("2.0.0.0"), QString());
  app->SetMenuBar(MainMenuBar());
  // Only now, with the menu bar built: building it may fork the process (Qt
  // looks for a session bus, and libdbus may fork to start one), and a
  // decoding thread caught inside the allocator at that fork would leave the
  // forked child, and the start-up waiting for it, stuck for good. The
  // decoding still overlaps the building of the main window.
  PreloadBoardPictures();
  // Lets the desktop match the running windows to the installed orvane-peg.desktop.
  QGuiApplication::setDesktopFileName(QStringLiteral("orvane-peg"));
  QApplication::setWindowIcon(ProgramIcon());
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
  DesktopApplication::DeleteWindowsLeftBehind();
  return exitCode;
}

#include "Startup.h"

#include "App.h"
#include "BoardPictures.h"
#include "InformationWindows.h"
#include "MainMenuBar.h"
#include "UnhandledErrors.h"
#include "winMain.h"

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

#include "Startup.h"

#include "App.h"
#include "BoardPictures.h"
#include "InformationWindows.h"
#include "MainMenuBar.h"
#include "UnhandledErrors.h"
#include "winMain.h"

std::unique_ptr<class App> NewAppInstance(int& argc, char** argv) {
  auto app = std::make_unique<class App>(argc, argv);
  // The board pictures are decoded while the menus and the main window are built.
  PreloadBoardPictures();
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
  DesktopApplication::DeleteWindowsLeftBehind();
  return exitCode;
}

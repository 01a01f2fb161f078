#pragma once

// Makes the About and licence windows known by their registered names, so the
// main window's Help commands can open them without naming their classes.
// Called once, when the application object is made.
void RegisterInformationWindows();

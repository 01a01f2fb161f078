#pragma once

#include <QString>

// The name under which the player knows the program's executable file, with
// its four-character type suffix: "Orvane Peg.exe" on Windows. Elsewhere the
// file itself is a packaging detail ("orvane-peg"), so the name reported is the
// program's own name with the same kind of suffix, and callers that drop the
// last four characters show "Orvane Peg" on every system.
QString ExecutableDisplayName();

#pragma once

#include <QString>

// The name the About and licence windows show for the program: the executable's
// display name less its last four characters (its ".exe"-like suffix). A name
// shorter than that leaves nothing to show, so the title is empty.
QString SoftwareTitle(const QString& displayName);

#pragma once

#include "DesktopTextArea.h"
#include "DesktopWindow.h"
#include "InformationWindowNames.h"

#include <QLatin1String>
#include <QString>

class QPushButton;

// The resizable licence-agreement window: the donationware licence in an
// editable text area above a green OK button that closes the window. Closing it
// deletes it, so the next request builds a fresh window with the full text.
class winLicense : public DesktopWindow {
  Q_OBJECT
public:
  static constexpr QLatin1String RegisteredName = InformationWindowNames::License;

  // The 22 licence lines for a program called softwareTitle, joined by the
  // platform's line ending (none after the last line).
  static QString LicenseText(const QString& softwareTitle);

  // The controls by name; NilObjectException when one is missing.
  DesktopTextArea* txtLicense() const;
  QPushButton* btnOK() const;

  void btnOK_Pressed();

protected:
  void Layout() override;
  void CreateControls() override;
  void Event_Opening() override;

private:
  void CreateControls0();
};

// The open licence window, or a new one (built visible) when there is none.
class winLicense* winLicense();

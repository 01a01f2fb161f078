#pragma once

#include "DesktopWindow.h"
#include "InformationWindowNames.h"

#include <QLatin1String>
#include <cstdint>

class DesktopImageViewer;
class DesktopLabel;
class QPushButton;

// The fixed-size About window: program name, version, credits, a link to the
// maker's site, the donation picture and the licence button. It is built
// hidden, and OK only hides it again, so its texts are set once per run.
class winAbout : public DesktopWindow {
  Q_OBJECT
public:
  static constexpr QLatin1String RegisteredName = InformationWindowNames::About;

  // The controls by name; NilObjectException when one is missing.
  DesktopLabel* lblProgramName() const;
  DesktopLabel* lblVersionNumber() const;
  DesktopLabel* lblCopywrite() const;
  DesktopLabel* lblLink() const;
  QPushButton* Button1() const;
  DesktopImageViewer* imgDonate() const;
  QPushButton* btnLicense() const;

  void Button1_Pressed();
  // Neither press is claimed: both return false.
  bool lblLink_MouseDown(DesktopLabel& label, int64_t x, int64_t y);
  bool imgDonate_MouseDown(DesktopImageViewer& view, int64_t x, int64_t y);
  void btnLicense_Pressed();

protected:
  void Layout() override;
  void CreateControls() override;
  void Event_Opening() override;

private:
  void CreateControls0();
  void FitDonationPicture();
};

// The one About window, built hidden on first use.
class winAbout* winAbout();

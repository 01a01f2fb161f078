#pragma once

#include <QString>
#include <QStringList>

// Everything the program says about its maker, kept in one place: the About
// window's credits and link, the donation page, and the licence text's own lines.
namespace MakerTexts {

inline QString WebHost() { return QStringLiteral("orvane.example"); }
inline QString SupportEmail() { return QStringLiteral("support@orvane.example"); }
inline QString DonationButtonId() { return QStringLiteral("ORVANEPEG2DONATE"); }

// Three short lines: the About window's credits label is 212 pixels wide.
inline QStringList Credits() {
  return {
      QStringLiteral("Orvane Peg Solitaire"),
      QStringLiteral("Copywrite: 12 December 2026"),
      QStringLiteral("by Orvane Software"),
  };
}

inline QString LicenseHeading() { return QStringLiteral("📜 Donationware License Agreement"); }
inline QString LicenseHolder() { return QStringLiteral("Licensor: Orvane Software"); }
inline QString LicenseSummary() {
  return QStringLiteral("This software is donationware: it is free to use, and donations are welcome but never required.");
}
inline QStringList LicenseTerms() {
  return {
      QStringLiteral(" - You may use this software free of charge for personal and educational purposes."),
      QStringLiteral(" - You may give unmodified copies to others, together with this license text."),
      QStringLiteral(" - You may not sell this software or include it in a product that is sold."),
      QStringLiteral(" - You may not remove or change the notices in this license or in the About window."),
  };
}
inline QString LicenseDisclaimer() {
  return QStringLiteral(
      "This software is provided \"as-is\", without warranty of any kind. The author is not liable for any "
      "damage or loss that comes from using it.");
}

}  // namespace MakerTexts

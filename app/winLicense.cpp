#include "winLicense.h"

#include "EndOfLine.h"
#include "ExecutableDisplayName.h"
#include "MakerTexts.h"
#include "RequiredControl.h"
#include "SoftwareTitle.h"
#include "UnhandledErrors.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QPushButton>
#include <QStringList>

namespace {
QPalette BlackOnWhite(QPalette palette) {
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  // A text area without the focus draws its selection in the inactive colours;
  // plain black on white there hides the selection until the reader returns.
  palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
  return palette;
}

// Consolas is a Windows font; elsewhere the nearest monospaced face stands in.
QFont OkButtonFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(15);
  font.setBold(true);
  return font;
}
}  // namespace

QString winLicense::LicenseText(const QString& softwareTitle) {
  QStringList lines;
  lines << MakerTexts::LicenseHeading() << QString() << QStringLiteral("Software Title: ") + softwareTitle
        << MakerTexts::LicenseHolder() << QString() << MakerTexts::LicenseSummary() << QString()
        << QStringLiteral("💡 If you find this software useful, please consider supporting its development "
                          "through a voluntary donation.")
        << QString() << QStringLiteral("⚖️ Terms of Use") << MakerTexts::LicenseTerms() << QString()
        << QStringLiteral("⚠️ Disclaimer") << MakerTexts::LicenseDisclaimer() << QString()
        << QStringLiteral("💬 Contact")
        << QStringLiteral("For donations, commercial licensing, or inquiries, please visit:")
        << QStringLiteral("🌐 ") + MakerTexts::WebHost() << QStringLiteral("✉️ ") + MakerTexts::SupportEmail();
  return lines.join(EndOfLine());
}

DesktopTextArea* winLicense::txtLicense() const {
  return RequiredControl<DesktopTextArea>(*this, QStringLiteral("txtLicense"));
}

QPushButton* winLicense::btnOK() const { return RequiredControl<QPushButton>(*this, QStringLiteral("btnOK")); }

// The window that holds the button is the one the accessor finds.
void winLicense::btnOK_Pressed() { ::winLicense()->close(); }

void winLicense::Layout() {
  setWindowTitle(QStringLiteral("License Agreement"));
  SetBackgroundColor(Qt::white, false);
  SetContentSize(600, 576);
  SetResizable(true, QSize(64, 64), QSize(32000, 32000));
  SetTitleBarButtons(false, false, false);
  SetVisibleWhenBuilt(true);
}

void winLicense::CreateControls() { CreateControls0(); }

void winLicense::CreateControls0() {
  AddControl(QStringLiteral("txtLicense"), new DesktopTextArea);
  DesktopTextArea* text = txtLicense();
  text->setPalette(BlackOnWhite(text->palette()));
  QFont font = QApplication::font();
  font.setPixelSize(14);
  text->setFont(font);
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text->setLineWrapMode(QTextEdit::WidgetWidth);
  text->setTabChangesFocus(true);
  // Not reached with Tab, but a click still lets the reader type into it.
  text->setFocusPolicy(Qt::ClickFocus);
  text->setGeometry(0, 0, 600, 537);
  Anchor(text, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

  AddControl(QStringLiteral("btnOK"), new QPushButton);
  QPushButton* ok = btnOK();
  // A bevel button: raised green face with black text, sunk while pressed.
  ok->setStyleSheet(QStringLiteral(
      "QPushButton { background-color: #80FF80; color: #000000; border: 2px outset #5FCF5F; }"
      "QPushButton:pressed { border-style: inset; }"));
  ok->setFont(OkButtonFont());
  ok->setText(QStringLiteral("OK"));
  ok->setFocusPolicy(Qt::ClickFocus);
  ok->setGeometry(505, 543, 84, 24);
  Anchor(ok, Qt::RightEdge | Qt::BottomEdge);
  connect(ok, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOK_Pressed(); }); });
}

void winLicense::Event_Opening() {
  txtLicense()->setPlainText(LicenseText(SoftwareTitle(ExecutableDisplayName())));
}

class winLicense* winLicense() {
  return ImplicitInstance<class winLicense>(winLicense::RegisteredName);
}

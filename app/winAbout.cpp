#include "winAbout.h"

#include "App.h"
#include "DesktopImageViewer.h"
#include "DesktopLabel.h"
#include "DonatePayPal.h"
#include "EndOfLine.h"
#include "ExecutableDisplayName.h"
#include "MakerTexts.h"
#include "RequiredControl.h"
#include "ShowInFront.h"
#include "SoftwareTitle.h"
#include "UnhandledErrors.h"
#include "WindowRegistry.h"
#include "winLicense.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QImage>
#include <QKeySequence>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>
#include <QUrlQuery>

namespace {
// The system font at a pixel size; size 0 keeps the system's own size.
QFont SystemFont(int pixelSize, bool bold = false, bool underline = false) {
  QFont font = QApplication::font();
  if (pixelSize > 0) {
    font.setPixelSize(pixelSize);
  }
  font.setBold(bold);
  font.setUnderline(underline);
  return font;
}

void SetTextColor(QWidget* control, const QColor& color) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::WindowText, color);
  control->setPalette(palette);
}

DesktopLabel* NewLabel(const QRect& box, const QFont& font, const QColor& color, const QString& text) {
  auto* label = new DesktopLabel;
  label->setGeometry(box);
  label->setFont(font);
  SetTextColor(label, color);
  label->setText(text);
  return label;
}

QPushButton* NewButton(const QRect& box, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setGeometry(box);
  // Bold 12 pixels, or a little smaller where the system font is too wide for
  // the caption to clear the button's frame ("License Agreement" in 130 pixels).
  QFont font = SystemFont(12, true);
  constexpr int kFrameAndMargins = 12;
  while (font.pixelSize() > 9 && QFontMetrics(font).horizontalAdvance(caption) > box.width() - kFrameAndMargins) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  button->setFont(font);
  // Both carry the default flag; outside a dialog Qt keeps it on each button
  // and leaves the Enter key alone, so the window decides what Enter presses.
  button->setDefault(true);
  return button;
}
}  // namespace

DesktopLabel* winAbout::lblProgramName() const {
  return RequiredControl<DesktopLabel>(*this, QStringLiteral("lblProgramName"));
}
DesktopLabel* winAbout::lblVersionNumber() const {
  return RequiredControl<DesktopLabel>(*this, QStringLiteral("lblVersionNumber"));
}
DesktopLabel* winAbout::lblCopywrite() const {
  return RequiredControl<DesktopLabel>(*this, QStringLiteral("lblCopywrite"));
}
DesktopLabel* winAbout::lblLink() const { return RequiredControl<DesktopLabel>(*this, QStringLiteral("lblLink")); }
QPushButton* winAbout::Button1() const { return RequiredControl<QPushButton>(*this, QStringLiteral("Button1")); }
DesktopImageViewer* winAbout::imgDonate() const {
  return RequiredControl<DesktopImageViewer>(*this, QStringLiteral("imgDonate"));
}
QPushButton* winAbout::btnLicense() const {
  return RequiredControl<QPushButton>(*this, QStringLiteral("btnLicense"));
}

void winAbout::Button1_Pressed() { ::winAbout()->hide(); }

bool winAbout::lblLink_MouseDown(DesktopLabel&, int64_t, int64_t) {
  QUrl site;
  site.setScheme(QStringLiteral("https"));
  site.setHost(MakerTexts::WebHost());
  site.setPath(QStringLiteral("/"));
  QDesktopServices::openUrl(site);
  return false;
}

bool winAbout::imgDonate_MouseDown(DesktopImageViewer&, int64_t, int64_t) {
  QUrl donation(QStringLiteral("https://www.paypal.com/donate/"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("hosted_button_id"), MakerTexts::DonationButtonId());
  donation.setQuery(query);
  QDesktopServices::openUrl(donation);
  return false;
}

void winAbout::btnLicense_Pressed() { ShowInFront(::winLicense()); }

void winAbout::Layout() {
  setWindowTitle(QStringLiteral("About"));
  SetBackgroundColor(Qt::white, false);
  SetContentSize(234, 398);
  SetResizable(false);
  SetTitleBarButtons(false, false, false);
  SetVisibleWhenBuilt(false);
}

void winAbout::CreateControls() { CreateControls0(); }

void winAbout::CreateControls0() {
  AddControl(QStringLiteral("lblProgramName"),
             NewLabel(QRect(10, 7, 212, 35), SystemFont(20), Qt::black, QStringLiteral("Program Name")));
  AddControl(QStringLiteral("lblVersionNumber"),
             NewLabel(QRect(10, 54, 212, 27), SystemFont(16), Qt::black, QStringLiteral("Version Number")));

  DesktopLabel* credits = NewLabel(QRect(10, 93, 212, 59), SystemFont(12), Qt::black,
                                   QStringLiteral("Copywrite Information") + EndOfLine());
  credits->setWordWrap(true);
  credits->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  AddControl(QStringLiteral("lblCopywrite"), credits);

  AddControl(QStringLiteral("Button1"), NewButton(QRect(81, 356, 80, 22), QStringLiteral("OK")));
  connect(Button1(), &QPushButton::clicked, this, [this] { RunGuarded([this] { Button1_Pressed(); }); });

  DesktopLabel* link = NewLabel(QRect(20, 198, 200, 20), SystemFont(0, false, true), Qt::blue, MakerTexts::WebHost());
  link->setCursor(Qt::PointingHandCursor);
  AddControl(QStringLiteral("lblLink"), link);
  link->BindMouseDown([this](DesktopLabel& label, int64_t x, int64_t y) { return lblLink_MouseDown(label, x, y); });

  auto* donate = new DesktopImageViewer;
  donate->setGeometry(24, 239, 190, 105);
  donate->setCursor(Qt::PointingHandCursor);
  AddControl(QStringLiteral("imgDonate"), donate);
  donate->SetImage(DonatePayPal());
  donate->BindMouseDown(
      [this](DesktopImageViewer& view, int64_t x, int64_t y) { return imgDonate_MouseDown(view, x, y); });

  AddControl(QStringLiteral("btnLicense"), NewButton(QRect(52, 164, 130, 22), QStringLiteral("License Agreement")));
  connect(btnLicense(), &QPushButton::clicked, this, [this] { RunGuarded([this] { btnLicense_Pressed(); }); });

  // Of the two default buttons, Enter presses OK: it only hides this window,
  // where the licence button would open another.
  for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
    connect(new QShortcut(key, this), &QShortcut::activated, Button1(), &QPushButton::click);
  }
}

void winAbout::Event_Opening() {
  lblProgramName()->setText(SoftwareTitle(ExecutableDisplayName()));

  const class App* app = App();
  lblVersionNumber()->setText(QStringLiteral("%1.%2.%3")
                                  .arg(app->MajorVersion())
                                  .arg(app->MinorVersion())
                                  .arg(app->BugVersion()));

  lblCopywrite()->setText(MakerTexts::Credits().join(EndOfLine()));

  FitDonationPicture();
}

// The donation picture fills the whole view whatever its own proportions; the
// shared picture itself stays as loaded, only the view gets the stretched copy.
void winAbout::FitDonationPicture() {
  DesktopImageViewer* view = imgDonate();
  const QPixmap shown = view->Image();
  if (shown.isNull()) {
    return;
  }
  // Drawn at the screen's pixel density so a double-resolution picture stays sharp.
  const qreal density = view->devicePixelRatioF();
  QImage fitted(view->size() * density, QImage::Format_ARGB32_Premultiplied);
  fitted.setDevicePixelRatio(density);
  fitted.fill(Qt::transparent);
  {
    QPainter painter(&fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(QPointF(0, 0), fitted.deviceIndependentSize()), shown, QRectF(shown.rect()));
  }
  view->SetImage(QPixmap::fromImage(fitted, Qt::NoOpaqueDetection));
}

class winAbout* winAbout() { return ImplicitInstance<class winAbout>(winAbout::RegisteredName); }

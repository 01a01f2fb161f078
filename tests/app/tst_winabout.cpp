#include "InfoWindowTestMain.h"

#include "DesktopImageViewer.h"
#include "DesktopLabel.h"
#include "DonatePayPal.h"
#include "EndOfLine.h"
#include "MakerTexts.h"
#include "PictureFolder.h"
#include "winAbout.h"
#include "WindowRegistry.h"
#include "winLicense.h"

#include <QDesktopServices>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Stands in for the browser: records every address the program asks to open.
class UrlCatcher : public QObject {
  Q_OBJECT
public:
  QList<QUrl> opened;
public slots:
  void open(const QUrl& url) { opened.append(url); }
};

namespace {
// Left half red, right half blue, so a squeeze shows where the halves end up.
void WriteDonationPicture(const QString& folder, QSize size) {
  QImage picture(size, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  QPainter(&picture).fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), Qt::blue);
  QVERIFY(picture.save(folder + QStringLiteral("/DonatePayPal.png")));
}

class winAbout* ShownAbout() {
  class winAbout* about = winAbout();
  about->show();
  return about;
}

int LicenseWindowCount() {
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    count += qobject_cast<class winLicense*>(widget) != nullptr;
  }
  return count;
}

// A closed About window is deleted; the next request then builds a new one.
void CloseAboutWindow() {
  if (WindowRegistry::Find(winAbout::RegisteredName)) {
    winAbout()->close();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}  // namespace

class tst_winAbout : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void init();
  void cleanupTestCase();

  void builtHiddenWithItsTexts();
  void windowFrame();
  void okHidesTheSameWindow();
  void enterPressesOk();
  void pressesOpenTheirPages_data();
  void pressesOpenTheirPages();
  void missingPictureLeavesTheViewEmpty();
  void pictureIsSqueezedIntoTheView();
  void licenseButtonShowsTheOneLicenseWindow();
  void licenseButtonBringsBackTheLicenseWindow();

private:
  QTemporaryDir mPictures;
  UrlCatcher mBrowser;
};

void tst_winAbout::initTestCase() {
  QVERIFY(mPictures.isValid());
  // Starts without a donation picture; a later test adds one.
  PictureFolder::SetPath(mPictures.path());
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &mBrowser, "open");
}

void tst_winAbout::init() { mBrowser.opened.clear(); }

void tst_winAbout::cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

void tst_winAbout::builtHiddenWithItsTexts() {
  class winAbout* about = winAbout();
  QVERIFY(!about->isVisible());
  QCOMPARE(about->lblProgramName()->text(), QStringLiteral("Orvane Peg"));
  QCOMPARE(about->lblVersionNumber()->text(), QStringLiteral("2.0.0"));
  QCOMPARE(about->lblLink()->text(), MakerTexts::WebHost());

  const QString credits = about->lblCopywrite()->text();
  QCOMPARE(credits, MakerTexts::Credits().join(EndOfLine()));
  QCOMPARE(credits.count(EndOfLine()), 2);
  QVERIFY(!credits.endsWith(EndOfLine()));
  const QString middle = credits.split(EndOfLine()).at(1);
  QVERIFY(middle.startsWith(QStringLiteral("Copywrite: ")));
  QVERIFY(middle.at(11).isDigit());
}

void tst_winAbout::windowFrame() {
  class winAbout* about = ShownAbout();
  QVERIFY(QTest::qWaitForWindowExposed(about));
  QCOMPARE(about->windowTitle(), QStringLiteral("About"));
  QCOMPARE(about->Content()->size(), QSize(234, 398));
  QCOMPARE(about->minimumSize(), about->maximumSize());
  QVERIFY(!about->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!about->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!about->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  QCOMPARE(about->Button1()->geometry(), QRect(81, 356, 80, 22));
  QCOMPARE(about->btnLicense()->geometry(), QRect(52, 164, 130, 22));
  QCOMPARE(about->imgDonate()->geometry(), QRect(24, 239, 190, 105));
  QCOMPARE(about->lblLink()->geometry(), QRect(20, 198, 200, 20));
  QVERIFY(about->lblLink()->font().underline());
  QCOMPARE(about->lblLink()->palette().color(QPalette::WindowText), QColor(Qt::blue));
  QVERIFY(about->Button1()->isDefault());
  QVERIFY(about->btnLicense()->isDefault());
}

void tst_winAbout::okHidesTheSameWindow() {
  QPointer<class winAbout> about = ShownAbout();
  QVERIFY(QTest::qWaitForWindowExposed(about));
  QTest::mouseClick(about->Button1(), Qt::LeftButton);
  QVERIFY(!about->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(!about.isNull());
  QCOMPARE(winAbout(), about.data());
  QCOMPARE(ShownAbout()->lblVersionNumber()->text(), QStringLiteral("2.0.0"));
}

void tst_winAbout::enterPressesOk() {
  class winAbout* about = ShownAbout();
  QVERIFY(QTest::qWaitForWindowActive(about));
  about->btnLicense()->setFocus();
  QTest::keyClick(about, Qt::Key_Return);
  QVERIFY(!about->isVisible());
  QCOMPARE(LicenseWindowCount(), 0);
}

void tst_winAbout::pressesOpenTheirPages_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QUrl>("page");
  QTest::newRow("link") << "lblLink" << QUrl(QStringLiteral("https://orvane.example/"));
  QTest::newRow("donation picture") << "imgDonate"
                                    << QUrl(QStringLiteral("https://www.paypal.com/donate/?hosted_button_id=") +
                                            MakerTexts::DonationButtonId());
}

void tst_winAbout::pressesOpenTheirPages() {
  QFETCH(QString, control);
  QFETCH(QUrl, page);
  class winAbout* about = ShownAbout();
  QVERIFY(QTest::qWaitForWindowExposed(about));
  const QString before = about->lblProgramName()->text();

  QTest::mouseClick(about->Content()->findChild<QWidget*>(control), Qt::LeftButton, {}, QPoint(5, 5));
  QCOMPARE(mBrowser.opened, QList<QUrl>{page});
  QVERIFY(about->isVisible());
  QCOMPARE(about->lblProgramName()->text(), before);

  // The press is never claimed.
  const bool taken = control == QStringLiteral("lblLink") ? about->lblLink_MouseDown(*about->lblLink(), 5, 5)
                                                          : about->imgDonate_MouseDown(*about->imgDonate(), 5, 5);
  QVERIFY(!taken);
}

void tst_winAbout::missingPictureLeavesTheViewEmpty() {
  CloseAboutWindow();
  class winAbout* about = ShownAbout();
  QVERIFY(about->imgDonate()->Image().isNull());
  QTest::mouseClick(about->imgDonate(), Qt::LeftButton);
  QCOMPARE(mBrowser.opened.size(), 1);
  QCOMPARE(mBrowser.opened.constFirst().host(), QStringLiteral("www.paypal.com"));
}

void tst_winAbout::pictureIsSqueezedIntoTheView() {
  CloseAboutWindow();
  WriteDonationPicture(mPictures.path(), QSize(380, 105));

  const QImage shown = winAbout()->imgDonate()->Image().toImage();
  QCOMPARE(shown.size(), QSize(190, 105));
  QVERIFY(shown.hasAlphaChannel());
  // Half the width each, not letter-boxed: the halves meet in the middle.
  QCOMPARE(shown.pixelColor(2, 52), QColor(Qt::red));
  QCOMPARE(shown.pixelColor(92, 2), QColor(Qt::red));
  QCOMPARE(shown.pixelColor(97, 102), QColor(Qt::blue));
  QCOMPARE(shown.pixelColor(187, 52), QColor(Qt::blue));
  // The kept picture is untouched; only the view has the squeezed copy.
  QCOMPARE(DonatePayPal().size(), QSize(380, 105));
}

void tst_winAbout::licenseButtonShowsTheOneLicenseWindow() {
  class winAbout* about = ShownAbout();
  QVERIFY(QTest::qWaitForWindowExposed(about));
  QCOMPARE(LicenseWindowCount(), 0);

  QTest::mouseClick(about->btnLicense(), Qt::LeftButton);
  QPointer<class winLicense> license = winLicense();
  QVERIFY(license->isVisible());
  license->hide();

  QTest::mouseClick(about->btnLicense(), Qt::LeftButton);
  QCOMPARE(winLicense(), license.data());
  QVERIFY(license->isVisible());
  QCOMPARE(LicenseWindowCount(), 1);
  QVERIFY(about->isVisible());
}

void tst_winAbout::licenseButtonBringsBackTheLicenseWindow() {
  class winAbout* about = ShownAbout();
  QTest::mouseClick(about->btnLicense(), Qt::LeftButton);
  const QPointer<class winLicense> license = winLicense();
  QVERIFY(QTest::qWaitForWindowActive(license));

  // The About window in front again, the licence window left open behind it.
  about->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(about));
  QTest::mouseClick(about->btnLicense(), Qt::LeftButton);
  QCOMPARE(winLicense(), license.data());
  QVERIFY(QTest::qWaitForWindowActive(license));
  QCOMPARE(LicenseWindowCount(), 1);
}

int main(int argc, char** argv) { return RunWithGameApplication<tst_winAbout>(argc, argv); }
#include "tst_winabout.moc"

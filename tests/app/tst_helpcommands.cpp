#include "InfoWindowTestMain.h"

#include "DesktopLabel.h"
#include "MainMenuBar.h"
#include "ModalMessage.h"
#include "winAbout.h"
#include "WindowRegistry.h"
#include "winLicense.h"
#include "winMain.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {
void Choose(const char* item) {
  QAction* action = MainMenuBar()->findChild<QAction*>(QString::fromLatin1(item));
  QVERIFY(action);
  action->trigger();
}
}  // namespace

// Help, "About" and Help, "License Agreement" as the player reaches them: the
// menu items of the main window.
class tst_HelpCommands : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void cleanupTestCase();
  void aboutShowsTheOneAboutWindow();
  void licenseAgreementShowsTheOneLicenseWindow();
  void helpCommandBringsBackItsWindow_data();
  void helpCommandBringsBackItsWindow();

private:
  QStringList mMessages;
};

void tst_HelpCommands::initTestCase() {
  ModalMessage::SetHandler([this](const QString& text) { mMessages << text; });
  QVERIFY(QTest::qWaitForWindowExposed(winMain()));
}

void tst_HelpCommands::cleanupTestCase() { QCOMPARE(mMessages, QStringList()); }

void tst_HelpCommands::aboutShowsTheOneAboutWindow() {
  QVERIFY(!WindowRegistry::Find(winAbout::RegisteredName));
  Choose("HelpAbout");
  QPointer<class winAbout> about = winAbout();
  QVERIFY(about->isVisible());
  QCOMPARE(about->lblVersionNumber()->text(), QStringLiteral("2.0.0"));

  QTest::mouseClick(about->Button1(), Qt::LeftButton);
  QVERIFY(!about->isVisible());
  Choose("HelpAbout");
  QCOMPARE(winAbout(), about.data());
  QVERIFY(about->isVisible());
  QVERIFY(winMain()->isVisible());
}

void tst_HelpCommands::licenseAgreementShowsTheOneLicenseWindow() {
  Choose("HelpLicenseAgreement");
  QPointer<class winLicense> license = winLicense();
  QVERIFY(QTest::qWaitForWindowExposed(license));
  QTextEdit* text = license->txtLicense();
  text->setPlainText(QStringLiteral("typed by the player"));

  // Asked again while open: the same window, with what the player typed.
  Choose("HelpLicenseAgreement");
  QCOMPARE(winLicense(), license.data());
  QCOMPARE(text->toPlainText(), QStringLiteral("typed by the player"));

  QTest::mouseClick(license->btnOK(), Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(license.isNull());
  Choose("HelpLicenseAgreement");
  QVERIFY(winLicense()->isVisible());
  QVERIFY(winLicense()->txtLicense()->toPlainText().startsWith(QStringLiteral("📜")));
}

void tst_HelpCommands::helpCommandBringsBackItsWindow_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("registeredName");
  QTest::newRow("About") << QStringLiteral("HelpAbout") << QString(winAbout::RegisteredName);
  QTest::newRow("License Agreement") << QStringLiteral("HelpLicenseAgreement") << QString(winLicense::RegisteredName);
}

void tst_HelpCommands::helpCommandBringsBackItsWindow() {
  QFETCH(QString, item);
  QFETCH(QString, registeredName);
  Choose(qPrintable(item));
  const QPointer<DesktopWindow> shown = WindowRegistry::Find(registeredName);
  QVERIFY(shown);
  QVERIFY(QTest::qWaitForWindowActive(shown));

  // Back to the game, the window left open behind it: the command brings that
  // same window back in front.
  winMain()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(winMain()));
  Choose(qPrintable(item));
  QCOMPARE(WindowRegistry::Find(registeredName), shown.data());
  QVERIFY(QTest::qWaitForWindowActive(shown));
}

int main(int argc, char** argv) { return RunWithGameApplication<tst_HelpCommands>(argc, argv); }
#include "tst_helpcommands.moc"

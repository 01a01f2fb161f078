#include "GameWindowTestMain.h"
#include "Player.h"

#include "BoardPictures.h"
#include "DesktopLabel.h"
#include "GuardedWait.h"
#include "ModalMessage.h"
#include "PictureFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Player;

namespace {
// Names the picture a child run of this program goes without.
constexpr char kLeaveOutVariable[] = "ORVANE_TEST_LEAVE_OUT_PICTURE";
// Set when a FIFO stands in that picture's place, and in its double-resolution
// twin's: whoever opens one for reading waits for a writer that never comes.
constexpr char kFifoVariable[] = "ORVANE_TEST_PICTURE_AS_FIFO";

const QString kInstructions =
    QStringLiteral("Click and drag pegs to jump over other pegs. Goal: Leave only one peg!");
}  // namespace

// A picture, once loaded, is kept for the run, so each missing picture is
// tried in a run of its own: this program starts itself once per picture.
class tst_MissingPictures : public QObject {
  Q_OBJECT

private slots:
  void windowStaysUsableWithoutPicture_data();
  void windowStaysUsableWithoutPicture();
};

void tst_MissingPictures::windowStaysUsableWithoutPicture_data() {
  QTest::addColumn<QString>("picture");
  QTest::addColumn<bool>("fifo");
  QTest::newRow("peg") << QStringLiteral("PegImage.png") << false;
  QTest::newRow("table") << QStringLiteral("TableImage.png") << false;
  QTest::newRow("board") << QStringLiteral("PegBoardImage.png") << false;
#ifdef Q_OS_UNIX
  QTest::newRow("peg is a FIFO") << QStringLiteral("PegImage.png") << true;
#endif
}

void tst_MissingPictures::windowStaysUsableWithoutPicture() {
  QFETCH(QString, picture);
  QFETCH(bool, fifo);
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kLeaveOutVariable), picture);
  if (fifo) {
    environment.insert(QString::fromLatin1(kFifoVariable), QStringLiteral("1"));
  }
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), QStringList());
  const bool ended = EndsWithinGuard(child);
  const QByteArray output = child.readAll();
  QVERIFY2(ended, output.constData());
  QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
}

// One run without one picture: the window opens without a message, shows what
// it has, and plays on as far as the pegs allow.
class tst_WindowWithoutPicture : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void opensAndPaintsWhatItHas();
  void playsOnAsFarAsThePegsAllow();

private:
  bool Has(const char* picture) const { return mLeftOut != QString::fromLatin1(picture); }

  QString mLeftOut = qEnvironmentVariable(kLeaveOutVariable);
  class winMain* mWindow = nullptr;
  QStringList mMessages;
};

void tst_WindowWithoutPicture::initTestCase() {
  ModalMessage::SetHandler([this](const QString& text) { mMessages << text; });
#ifdef Q_OS_UNIX
  if (qEnvironmentVariableIsSet(kFifoVariable)) {
    const QDir folder(PictureFolder::Path());
    const QFileInfo plain(mLeftOut);
    for (const QString& name : {mLeftOut, plain.completeBaseName() + QStringLiteral("@2x.") + plain.suffix()}) {
      QCOMPARE(mkfifo(QFile::encodeName(folder.filePath(name)).constData(), 0600), 0);
    }
  }
#endif
  // As at start-up: the pictures are decoding while the window is built.
  PreloadBoardPictures();
  mWindow = winMain();
  QVERIFY(QTest::qWaitForWindowExposed(mWindow));
}

void tst_WindowWithoutPicture::opensAndPaintsWhatItHas() {
  const bool peg = Has("PegImage.png");
  const bool table = Has("TableImage.png");
  const bool board = Has("PegBoardImage.png");
  QCOMPARE(mMessages, QStringList());
  QCOMPARE(mWindow->MessageLabel()->text(), kInstructions);
  QCOMPARE(mWindow->BackgroundPicture().isNull(), !table);
  QCOMPARE(mWindow->PegPieces().size(), size_t(15));
  for (size_t i = 1; i < mWindow->PegPieces().size(); ++i) {
    QCOMPARE(mWindow->PegPieces()[i].IsEmpty(), !peg);
  }

  const QImage screen = Screen(*mWindow);
  const QRgb underEverything = ColourAt(screen, QPoint(10, 10));
  QCOMPARE(underEverything == TestPictures::Table(), table);
  const QRgb underPegs = board ? TestPictures::Board() : underEverything;
  QCOMPARE(ColourAt(screen, HoleCentre(*mWindow, 0, 0)), underPegs);
  QCOMPARE(ColourAt(screen, HoleCentre(*mWindow, 2, 0) - QPoint(10, 0)), peg ? TestPictures::PegLeft() : underPegs);
}

void tst_WindowWithoutPicture::playsOnAsFarAsThePegsAllow() {
  const bool peg = Has("PegImage.png");
  Drag(*mWindow, HoleCentre(*mWindow, 2, 0), HoleCentre(*mWindow, 0, 0));
  QCOMPARE(mWindow->GameBoard()->GetNumberOfPegs(), peg ? 13 : 14);
  QCOMPARE(mWindow->MessageLabel()->text(), kInstructions);
  Choose("FileNewGame");
  QCOMPARE(mWindow->GameBoard()->GetNumberOfPegs(), 14);
  QCOMPARE(mMessages, QStringList());
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsSet(kLeaveOutVariable)) {
    return RunWithGameWindow<tst_WindowWithoutPicture>(argc, argv, qEnvironmentVariable(kLeaveOutVariable));
  }
  QCoreApplication application(argc, argv);
  tst_MissingPictures test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_missingpictures.moc"

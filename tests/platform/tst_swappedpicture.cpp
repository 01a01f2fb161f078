// Something else swaps a picture file for another entry while the game loads
// it: a FIFO there must not hold the load, which gives the next picture asked
// for instead. The swap is made at the picture's open itself (SwapAtOpen.h).
// Each load runs in a forked child, so that one that waits for good fails
// instead of holding the test up.
#include "PictureFolder.h"
#include "PicturePreloader.h"
#include "ReportFromChild.h"
#include "SwapAtOpen.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <memory>
#include <optional>

namespace {
const char kName[] = "Peg.png";
const QString kFallbackName = QStringLiteral("Fallback.png");
const QSize kSize(8, 6);
const QSize kFallbackSize(2, 5);
const QSize kSwappedInSize(4, 3);

// Far longer than a load takes on a busy machine; a load that is still not
// back by then waits on the FIFO.
constexpr int kHangGuardMs = 20000;

// What a loading child saw: the size of the picture it was given, and how
// many swaps it made.
struct Loaded {
  QSize size;
  int swaps = 0;
};

// The child's part: the picture, or the fallback after it, opened as the
// game's window does, perhaps decoded ahead; then the application goes, which
// waits for every decoding helper.
Loaded Load(bool preload, const QByteArray& swapIn) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char program[] = "swappedpicture";
  char* argv[] = {program, nullptr};
  auto application = std::make_unique<QGuiApplication>(argc, argv);
  SwapAtOpen::Arm(kName, swapIn.constData());
  if (preload) {
    PicturePreloader::Start({QString::fromLatin1(kName)});
  }
  const QSize size = PictureFolder::OpenPicture({QString::fromLatin1(kName), kFallbackName}).size();
  application.reset();
  return {size, SwapAtOpen::Swaps()};
}

bool SavePicture(const QString& path, QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  return picture.save(path, "PNG");
}
}  // namespace

class tst_SwappedPicture : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void swappedInAtTheOpen_data();
  void swappedInAtTheOpen();

private:
  std::optional<QTemporaryDir> mTemp;
};

void tst_SwappedPicture::init() {
  mTemp.emplace();
  QVERIFY(mTemp->isValid());
  QVERIFY(SavePicture(mTemp->filePath(QString::fromLatin1(kName)), kSize));
  QVERIFY(SavePicture(mTemp->filePath(kFallbackName), kFallbackSize));
  PictureFolder::SetPath(mTemp->path());
}

void tst_SwappedPicture::cleanup() { PictureFolder::SetPath(QString()); }

void tst_SwappedPicture::swappedInAtTheOpen_data() {
  QTest::addColumn<bool>("preload");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QSize>("expected");

  QTest::newRow("read where asked for: FIFO") << false << "fifo" << kFallbackSize;
  QTest::newRow("read where asked for: link to a FIFO") << false << "fifo link" << kFallbackSize;
  QTest::newRow("read where asked for: link to a device") << false << "device link" << kFallbackSize;
  QTest::newRow("decoded ahead: FIFO") << true << "fifo" << kFallbackSize;
  // The swap takes place where it should: the load reads what it put there.
  QTest::newRow("read where asked for: another picture") << false << "picture" << kSwappedInSize;
  QTest::newRow("decoded ahead: another picture") << true << "picture" << kSwappedInSize;
}

void tst_SwappedPicture::swappedInAtTheOpen() {
  QFETCH(bool, preload);
  QFETCH(QString, kind);
  QFETCH(QSize, expected);

  const QString swapIn = mTemp->filePath(QStringLiteral("swap-in"));
  const QString fifo = mTemp->filePath(QStringLiteral("fifo"));
  if (kind == QLatin1String("fifo")) {
    QCOMPARE(::mkfifo(QFile::encodeName(swapIn).constData(), 0600), 0);
  } else if (kind == QLatin1String("fifo link")) {
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(QFile::link(fifo, swapIn));
  } else if (kind == QLatin1String("device link")) {
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), swapIn));
  } else {
    QVERIFY(SavePicture(swapIn, kSwappedInSize));
  }

  QString failure;
  const QByteArray swapInName = QFile::encodeName(swapIn);
  const std::optional<Loaded> loaded =
      ReportFromChild<Loaded>([&] { return Load(preload, swapInName); }, failure, kHangGuardMs);
  QVERIFY2(loaded, qPrintable(failure));
  QCOMPARE(loaded->swaps, 1);
  QCOMPARE(loaded->size, expected);
}

QTEST_APPLESS_MAIN(tst_SwappedPicture)
#include "tst_swappedpicture.moc"

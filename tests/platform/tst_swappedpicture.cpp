#include "GuardedWait.h"
#include "PictureFolder.h"
#include "PicturePreloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPixmapCache>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstdio>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Names the way a child run of this program loads the picture: "open" where it
// is asked for, "preload" decoded ahead and then taken.
constexpr char kWayVariable[] = "ORVANE_TEST_SWAPPED_PICTURE_LOAD";

const QString kName = QStringLiteral("Peg.png");

QImage Picture() {
  QImage image(8, 6, QImage::Format_ARGB32);
  image.fill(Qt::blue);
  image.setPixelColor(1, 2, Qt::yellow);
  return image;
}

// Puts a picture and a FIFO in turn in the place of one file, as fast as it
// can, until it is destroyed. Each swap is one rename over the name, so the
// name always stands for one or the other and is never missing; whoever asks
// what the name is and opens it afterwards may find the other one there.
class Swapper {
public:
  explicit Swapper(const QDir& folder)
      : mTarget(QFile::encodeName(folder.filePath(kName))),
        mNext(QFile::encodeName(folder.filePath(QStringLiteral("next")))),
        mPicture(QFile::encodeName(folder.filePath(QStringLiteral("picture")))),
        mFifo(QFile::encodeName(folder.filePath(QStringLiteral("fifo")))) {
    mReady = Picture().save(QString::fromLocal8Bit(mPicture), "PNG") && ::mkfifo(mFifo.constData(), 0600) == 0 &&
             PutInPlace(mPicture);
    if (mReady) {
      mThread = std::thread([this] {
        while (!mStop.load()) {
          if (!PutInPlace(mFifo) || !PutInPlace(mPicture)) {
            mFailed.store(true);
            return;
          }
          mSwaps.fetch_add(1);
        }
      });
    }
  }

  ~Swapper() {
    mStop.store(true);
    if (mThread.joinable()) {
      mThread.join();
    }
  }

  bool Ready() const { return mReady; }
  bool Failed() const { return mFailed.load(); }
  int Swaps() const { return mSwaps.load(); }

private:
  bool PutInPlace(const QByteArray& source) const {
    return ::link(source.constData(), mNext.constData()) == 0 && ::rename(mNext.constData(), mTarget.constData()) == 0;
  }

  const QByteArray mTarget;
  const QByteArray mNext;
  const QByteArray mPicture;
  const QByteArray mFifo;
  bool mReady = false;
  std::atomic<bool> mStop{false};
  std::atomic<bool> mFailed{false};
  std::atomic<int> mSwaps{0};
  std::thread mThread;
};
}  // namespace

// A load that finds a FIFO where it had just seen the picture file must not
// wait for a writer that never comes. Each way of loading runs in a child run
// of this program, so that a load stuck for good fails the test instead of
// blocking it.
class tst_SwappedPicture : public QObject {
  Q_OBJECT

private slots:
  void loadNeverWaitsOnAFifoSwappedIn_data();
  void loadNeverWaitsOnAFifoSwappedIn();
};

void tst_SwappedPicture::loadNeverWaitsOnAFifoSwappedIn_data() {
  QTest::addColumn<QString>("way");
  QTest::newRow("opened where it is asked for") << QStringLiteral("open");
  QTest::newRow("decoded ahead") << QStringLiteral("preload");
}

void tst_SwappedPicture::loadNeverWaitsOnAFifoSwappedIn() {
  QFETCH(QString, way);
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kWayVariable), way);
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), QStringList());
  const bool ended = EndsWithinGuard(child);
  const QByteArray output = child.readAll();
  QVERIFY2(ended, qPrintable(QStringLiteral("a load waited on the FIFO for good\n") + QString::fromLocal8Bit(output)));
  QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
}

// One run: the picture is loaded again and again, in the way named, while the
// picture file and a FIFO keep changing places under its name.
class tst_LoadWhileSwapping : public QObject {
  Q_OBJECT

private slots:
  void everyLoadGivesThePictureOrNothing();
};

void tst_LoadWhileSwapping::everyLoadGivesThePictureOrNothing() {
  const bool preload = qEnvironmentVariable(kWayVariable) == QStringLiteral("preload");
  QTemporaryDir temporary;
  QVERIFY(temporary.isValid());
  const QDir folder(temporary.path());
  PictureFolder::SetPath(folder.path());
  // Qt hands a pixmap loaded by file name out again, without opening the file,
  // while the name seems to stand for the same file; the game opens each of its
  // pictures once, so here every load must be a first one.
  QPixmapCache::setCacheLimit(0);
  const QImage expected = Picture();
  const Swapper swapper(folder);
  QVERIFY(swapper.Ready());

  // Only loads during which the name changed count, until there are many of
  // either outcome: so the loads met the swapping at every step, however the
  // threads were scheduled.
  constexpr int kEach = 500;
  int pictures = 0;
  int nothing = 0;
  while (pictures < kEach || nothing < kEach) {
    QVERIFY(!swapper.Failed());
    const int swapsBefore = swapper.Swaps();
    if (preload) {
      PicturePreloader::Start({kName});
    }
    const QPixmap loaded = PictureFolder::OpenPicture({kName});
    if (loaded.isNull()) {
      nothing += swapper.Swaps() != swapsBefore;
    } else {
      QCOMPARE(loaded.toImage().convertToFormat(QImage::Format_ARGB32), expected);
      pictures += swapper.Swaps() != swapsBefore;
    }
  }
  PictureFolder::SetPath(QString());
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsSet(kWayVariable)) {
    QGuiApplication application(argc, argv);
    tst_LoadWhileSwapping test;
    return QTest::qExec(&test, argc, argv);
  }
  QCoreApplication application(argc, argv);
  tst_SwappedPicture test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_swappedpicture.moc"

#include "DesktopApplication.h"
#include "PictureFolder.h"
#include "PicturePreloader.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
const QByteArray kDecoderName = "PictureDecoder";

// The kernel's mark, in a thread's flags, of a thread that has made its last
// step and is being taken down (PF_EXITING).
constexpr qulonglong kExiting = 0x4;

const QStringList kLargePictures{QStringLiteral("Table.png"), QStringLiteral("Board.png"),
                                 QStringLiteral("Peg.png")};
const QStringList kOpaquePictures{QStringLiteral("OpaqueTable.png"), QStringLiteral("OpaqueBoard.png")};
constexpr int kSide = 2000;

QByteArray ReadProc(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The threads of this process, each by its id with its name.
QHash<QString, QByteArray> Threads() {
  QHash<QString, QByteArray> threads;
  const QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString& id : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    threads.insert(id, ReadProc(tasks.filePath(id + QStringLiteral("/comm"))).trimmed());
  }
  return threads;
}

// Decoding helpers that still run. One that has been waited for can stay in
// the list a moment longer, already marked as exiting; it is not counted.
QStringList DecodersRunning() {
  QStringList running;
  const QHash<QString, QByteArray> threads = Threads();
  for (auto thread = threads.cbegin(); thread != threads.cend(); ++thread) {
    if (thread.value() != kDecoderName) {
      continue;
    }
    // The fields after the name, which may itself hold spaces and brackets;
    // the flags are the seventh of them.
    const QByteArray stat = ReadProc(QStringLiteral("/proc/self/task/%1/stat").arg(thread.key()));
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 6 && !(fields[6].toULongLong() & kExiting)) {
      running << thread.key();
    }
  }
  return running;
}
}  // namespace

// Decoding may still run when the application object goes: the player quit
// early, or the start-up failed. No decoding may outlive the application
// object, and nothing decoded is handed out after it.
class tst_DecodingAtQuit : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void nothingWithoutAnApplication();
  void helpersAreNamedBeforeStartReturns();
  void quitWhileDecoding_data();
  void quitWhileDecoding();
  void cleanupTestCase();

private:
  QStringList Paths(const QStringList& names) const;

  QTemporaryDir mFolder;
  int mArgc = 1;
  char mProgram[16] = "decoding";
  char* mArgv[2] = {mProgram, nullptr};
};

void tst_DecodingAtQuit::initTestCase() {
  QVERIFY(mFolder.isValid());
  PictureFolder::SetPath(mFolder.path());
  // Large, so that they are still decoding when the application goes, and
  // with transparency, so that their decoding ends in a conversion that hands
  // work to Qt's thread pool.
  QImage large(kSide, kSide, QImage::Format_ARGB32);
  large.fill(QColor(0, 90, 200, 160));
  QPainter painter(&large);
  painter.setPen(QPen(QColor(230, 200, 0, 220), 7));
  for (int x = 0; x < kSide; x += 50) {
    painter.drawLine(x, 0, kSide - x, kSide);
  }
  painter.end();
  for (const QString& name : kLargePictures) {
    QVERIFY(large.save(QDir(mFolder.path()).filePath(name)));
  }
  // Without transparency their helpers start no other thread.
  QImage opaque(kSide, kSide, QImage::Format_RGB32);
  opaque.fill(Qt::darkGreen);
  for (const QString& name : kOpaquePictures) {
    QVERIFY(opaque.save(QDir(mFolder.path()).filePath(name)));
  }
}

void tst_DecodingAtQuit::cleanupTestCase() { PictureFolder::SetPath(QString()); }

QStringList tst_DecodingAtQuit::Paths(const QStringList& names) const {
  QStringList paths;
  for (const QString& name : names) {
    paths << QDir(mFolder.path()).filePath(name);
  }
  return paths;
}

// Nothing would end a helper before the process does.
void tst_DecodingAtQuit::nothingWithoutAnApplication() {
  QVERIFY(!QCoreApplication::instance());
  PicturePreloader::Start(kLargePictures);
  QCOMPARE(DecodersRunning(), QStringList());
  for (const QString& path : Paths(kLargePictures)) {
    QVERIFY(!PicturePreloader::Take(path));
  }
}

// A fork, which only the main thread makes, must tell every decoding helper by
// its name, even one that has not run a single step yet. These pictures start
// no other thread, so every thread that came with Start() is a helper.
void tst_DecodingAtQuit::helpersAreNamedBeforeStartReturns() {
  const auto application = std::make_unique<QGuiApplication>(mArgc, mArgv);
  const QHash<QString, QByteArray> before = Threads();
  PicturePreloader::Start(kOpaquePictures);
  const QHash<QString, QByteArray> after = Threads();
  for (auto thread = after.cbegin(); thread != after.cend(); ++thread) {
    if (!before.contains(thread.key())) {
      QCOMPARE(thread.value(), kDecoderName);
    }
  }
  for (const QString& path : Paths(kOpaquePictures)) {
    const std::optional<QImage> picture = PicturePreloader::Take(path);
    QVERIFY(picture);
    QCOMPARE(picture->size(), QSize(kSide, kSide));
  }
}

void tst_DecodingAtQuit::quitWhileDecoding_data() {
  QTest::addColumn<bool>("desktop");
  QTest::addColumn<bool>("eventLoop");
  QTest::addColumn<int>("taken");
  QTest::newRow("gone at once") << false << false << 0;
  QTest::newRow("gone after its event loop quit") << true << true << 0;
  QTest::newRow("gone with one picture taken") << false << false << 1;
}

void tst_DecodingAtQuit::quitWhileDecoding() {
  QFETCH(bool, desktop);
  QFETCH(bool, eventLoop);
  QFETCH(int, taken);
  std::unique_ptr<QGuiApplication> application;
  if (desktop) {
    application = std::make_unique<DesktopApplication>(mArgc, mArgv);
  } else {
    application = std::make_unique<QGuiApplication>(mArgc, mArgv);
  }
  const QStringList paths = Paths(kLargePictures);
  PicturePreloader::Start(kLargePictures);
  for (const QString& path : paths.first(taken)) {
    const std::optional<QImage> picture = PicturePreloader::Take(path);
    QVERIFY(picture);
    QCOMPARE(picture->size(), QSize(kSide, kSide));
  }
  if (eventLoop) {
    auto* app = static_cast<DesktopApplication*>(application.get());
    QTimer::singleShot(0, app, [app] { app->Quit(0); });
    QCOMPARE(app->Run(), 0);
  }

  application.reset();

  QCOMPARE(DecodersRunning(), QStringList());
  for (const QString& path : paths) {
    QVERIFY(!PicturePreloader::Take(path));
  }
}

QTEST_APPLESS_MAIN(tst_DecodingAtQuit)
#include "tst_decodingatquit.moc"

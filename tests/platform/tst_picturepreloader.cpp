#include "PictureFolder.h"
#include "PicturePreloader.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
enum class Kind { None, Picture, Fifo };

// A plain picture 8 x 6, its double-resolution twin 16 x 12.
void Make(const QDir& folder, const QString& name, Kind kind, QSize size) {
  const QString path = folder.filePath(name);
  if (kind == Kind::Picture) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(path));
  } else if (kind == Kind::Fifo) {
#ifdef Q_OS_UNIX
    // Opening it for reading waits for a writer that never comes.
    QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#else
    QFAIL("no FIFOs on this system");
#endif
  }
}
}  // namespace

Q_DECLARE_METATYPE(Kind)

// On a screen of device-pixel ratio 2 (set before the application is made),
// the preloader decodes the file the picture folder will hand out, and only
// that one; what is not a regular file is not opened at all.
class tst_PicturePreloader : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void decodesOnlyTheFileThatWillBeUsed_data();
  void decodesOnlyTheFileThatWillBeUsed();
};

void tst_PicturePreloader::initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

void tst_PicturePreloader::decodesOnlyTheFileThatWillBeUsed_data() {
  QTest::addColumn<Kind>("plain");
  QTest::addColumn<Kind>("twin");
  QTest::addColumn<QString>("used");
  QTest::newRow("both") << Kind::Picture << Kind::Picture << QStringLiteral("Peg@2x.png");
  QTest::newRow("only the plain file") << Kind::Picture << Kind::None << QStringLiteral("Peg.png");
  QTest::newRow("only the twin") << Kind::None << Kind::Picture << QStringLiteral("Peg@2x.png");
#ifdef Q_OS_UNIX
  QTest::newRow("twin is a FIFO") << Kind::Picture << Kind::Fifo << QStringLiteral("Peg.png");
  QTest::newRow("both are FIFOs") << Kind::Fifo << Kind::Fifo << QString();
#endif
}

void tst_PicturePreloader::decodesOnlyTheFileThatWillBeUsed() {
  QFETCH(Kind, plain);
  QFETCH(Kind, twin);
  QFETCH(QString, used);
  QTemporaryDir temporary;
  QVERIFY(temporary.isValid());
  const QDir folder(temporary.path());
  Make(folder, QStringLiteral("Peg.png"), plain, QSize(8, 6));
  Make(folder, QStringLiteral("Peg@2x.png"), twin, QSize(16, 12));
  PictureFolder::SetPath(folder.path());

  PicturePreloader::Start({QStringLiteral("Peg.png")});
  for (const QString& name : {QStringLiteral("Peg.png"), QStringLiteral("Peg@2x.png")}) {
    const std::optional<QImage> decoded = PicturePreloader::Take(folder.filePath(name));
    QCOMPARE(decoded.has_value(), name == used);
  }

  // The folder hands out that same file, laid out at the plain picture's size,
  // whether it was decoded ahead or is read where it is asked for.
  for (const bool preloaded : {true, false}) {
    if (preloaded) {
      PicturePreloader::Start({QStringLiteral("Peg.png")});
    }
    const QPixmap picture = PictureFolder::OpenPicture({QStringLiteral("Peg.png")});
    QCOMPARE(picture.isNull(), used.isEmpty());
    if (!used.isEmpty()) {
      QCOMPARE(picture.deviceIndependentSize(), QSizeF(8, 6));
      QCOMPARE(picture.devicePixelRatio(), used.contains(u'@') ? 2.0 : 1.0);
    }
  }
  // Handed out once: nothing of that preload is left over.
  QVERIFY(!PicturePreloader::Take(folder.filePath(QStringLiteral("Peg.png"))));
  QVERIFY(!PicturePreloader::Take(folder.filePath(QStringLiteral("Peg@2x.png"))));
  PictureFolder::SetPath(QString());
}

int main(int argc, char** argv) {
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication application(argc, argv);
  tst_PicturePreloader test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_picturepreloader.moc"

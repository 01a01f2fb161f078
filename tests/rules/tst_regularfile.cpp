#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// Whatever stands at the path, the reader and the rewriter answer at once:
// they take a regular file, and nothing else. A FIFO that either opened and
// waited on would hang this test until ctest's timeout.
class tst_RegularFile : public QObject {
  Q_OBJECT

private slots:
  void read_data();
  void read();
  void rewrite_data();
  void rewrite();

private:
  // Puts an entry of the kind at path ("file", "folder", "fifo", ...), with
  // content for a file; the link kinds point there from path through target.
  static bool Make(const QString& kind, const QString& path, const QString& target, const QByteArray& content);
};

bool tst_RegularFile::Make(const QString& kind, const QString& path, const QString& target,
                           const QByteArray& content) {
  const auto write = [](const QString& where, const QByteArray& bytes) {
    QFile file(where);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  };
  if (kind == "file") {
    return write(path, content);
  }
  if (kind == "empty") {
    return write(path, QByteArray());
  }
  if (kind == "link") {
    return write(target, content) && QFile::link(target, path);
  }
  if (kind == "folder") {
    return QDir().mkdir(path);
  }
#ifdef Q_OS_UNIX
  if (kind == "fifo") {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
  }
  if (kind == "fifo link") {
    return ::mkfifo(QFile::encodeName(target).constData(), 0600) == 0 && QFile::link(target, path);
  }
  if (kind == "device") {
    return QFile::link(QStringLiteral("/dev/zero"), path);
  }
#endif
  return kind == "missing";
}

void tst_RegularFile::read_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<qint64>("maxSize");
  QTest::addColumn<std::optional<QByteArray>>("expected");
  const QByteArray text("{\"EmptyPegRow\":4}");
  QTest::newRow("regular file") << "file" << qint64(64) << std::optional(text);
  QTest::newRow("exactly at the limit") << "file" << qint64(text.size()) << std::optional(text);
  QTest::newRow("one byte over the limit") << "file" << qint64(text.size() - 1) << std::optional<QByteArray>();
  QTest::newRow("empty file") << "empty" << qint64(64) << std::optional(QByteArray());
  QTest::newRow("missing") << "missing" << qint64(64) << std::optional<QByteArray>();
  QTest::newRow("folder") << "folder" << qint64(64) << std::optional<QByteArray>();
#ifdef Q_OS_UNIX
  QTest::newRow("link to a regular file") << "link" << qint64(64) << std::optional(text);
  QTest::newRow("FIFO with no writer") << "fifo" << qint64(64) << std::optional<QByteArray>();
  QTest::newRow("link to a FIFO") << "fifo link" << qint64(64) << std::optional<QByteArray>();
  QTest::newRow("character device") << "device" << qint64(64) << std::optional<QByteArray>();
#endif
}

void tst_RegularFile::read() {
  QFETCH(QString, kind);
  QFETCH(qint64, maxSize);
  QFETCH(std::optional<QByteArray>, expected);
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("item"));
  const QString target = folder.filePath(QStringLiteral("target"));
  QVERIFY(Make(kind, path, target, "{\"EmptyPegRow\":4}"));
  QCOMPARE(RegularFile::Read(path, maxSize), expected);
}

void tst_RegularFile::rewrite_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QByteArray>("old");
  QTest::addColumn<bool>("rewritten");
  QTest::newRow("longer file") << "file" << QByteArray("{\"EmptyPegRow\":1234567}") << true;
  QTest::newRow("shorter file") << "file" << QByteArray("{}") << true;
  QTest::newRow("empty file") << "file" << QByteArray() << true;
  QTest::newRow("file over the limit") << "file" << QByteArray(100, 'x') << true;
  QTest::newRow("missing") << "missing" << QByteArray() << false;
  QTest::newRow("folder") << "folder" << QByteArray() << false;
#ifdef Q_OS_UNIX
  QTest::newRow("link to a regular file") << "link" << QByteArray("{}") << true;
  QTest::newRow("FIFO with no reader") << "fifo" << QByteArray() << false;
  QTest::newRow("link to a FIFO") << "fifo link" << QByteArray() << false;
  QTest::newRow("character device") << "device" << QByteArray() << false;
#endif
}

// The file ends up holding the new text alone, cut to its length; nothing is
// made where there was no regular file.
void tst_RegularFile::rewrite() {
  QFETCH(QString, kind);
  QFETCH(QByteArray, old);
  QFETCH(bool, rewritten);
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("item"));
  const QString target = folder.filePath(QStringLiteral("target"));
  QVERIFY(Make(kind, path, target, old));
  const QByteArray text("{\"EmptyPegRow\":4}");

  QCOMPARE(RegularFile::Rewrite(path, text, ' ', 64), rewritten);

  if (rewritten) {
    QCOMPARE(RegularFile::Read(path, 64), std::optional(text));
  } else if (kind == "missing") {
    QVERIFY(!QFileInfo::exists(path));
  }
}

QTEST_GUILESS_MAIN(tst_RegularFile)
#include "tst_regularfile.moc"

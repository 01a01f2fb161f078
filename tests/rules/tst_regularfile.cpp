#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// Whatever stands at the path, the reader answers at once: the content of a
// regular file within the size limit, nothing for anything else. A FIFO that
// it opened and waited on would hang this test until ctest's timeout.
class tst_RegularFile : public QObject {
  Q_OBJECT

private slots:
  void read_data();
  void read();
};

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
  const auto write = [](const QString& where, const QByteArray& bytes) {
    QFile file(where);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  };
  if (kind == "file") {
    QVERIFY(write(path, "{\"EmptyPegRow\":4}"));
  } else if (kind == "empty") {
    QVERIFY(write(path, QByteArray()));
  } else if (kind == "link") {
    QVERIFY(write(target, "{\"EmptyPegRow\":4}"));
    QVERIFY(QFile::link(target, path));
  } else if (kind == "folder") {
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("item")));
#ifdef Q_OS_UNIX
  } else if (kind == "fifo") {
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  } else if (kind == "fifo link") {
    QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    QVERIFY(QFile::link(target, path));
  } else if (kind == "device") {
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
#endif
  }
  QCOMPARE(RegularFile::Read(path, maxSize), expected);
}

QTEST_GUILESS_MAIN(tst_RegularFile)
#include "tst_regularfile.moc"

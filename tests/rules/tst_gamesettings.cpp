#include "GameSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <limits>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
const QString kFileName = QStringLiteral("Orvane Peg Preferences.json");
const QDateTime kLongAgo(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Backdates a file so that any rewrite shows in its modification time.
bool Backdate(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadWrite) && file.setFileTime(kLongAgo, QFileDevice::FileModificationTime);
}

QDateTime Modified(const QString& path) {
  return QFileInfo(path).fileTime(QFileDevice::FileModificationTime).toUTC();
}

QByteArray Padded(const QByteArray& json, qsizetype size) {
  return json + QByteArray(size - json.size(), ' ');
}
}  // namespace

class tst_GameSettings : public QObject {
  Q_OBJECT

private slots:
  void init();
  void constants();
  void preferencesFileIsInTheConfigFolder();
  void missingFileGivesApexAndStaysMissing();
  void loadFromFile_data();
  void loadFromFile();
  void unreadableInPlaceOfTheFile_data();
  void unreadableInPlaceOfTheFile();
  void savedBytes_data();
  void savedBytes();
  void rowIsSavedBeforeColumn();
  void setterRewritesEvenTheSameValue_data();
  void setterRewritesEvenTheSameValue();
  void failedSaveKeepsTheChoice();
  void saveCreatesTheConfigFolder();
  void saveReplacesTheFileWhole();
  void symbolicLinkIsFollowed_data();
  void symbolicLinkIsFollowed();

private:
  QString configFolder() const { return mTemp->filePath(QStringLiteral("config")); }
  QString settingsFile() const { return configFolder() + '/' + kFileName; }
  // Leaves both values away from the apex, so a fallback to 0 and 0 shows.
  void storeAwayFromApex();

  std::optional<QTemporaryDir> mTemp;
};

void tst_GameSettings::init() {
  mTemp.emplace();
  QVERIFY(mTemp->isValid());
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder()));
}

void tst_GameSettings::storeAwayFromApex() {
  GameSettings::SetEmptyPegRow(3);
  GameSettings::SetEmptyPegColumn(2);
  QCOMPARE(GameSettings::EmptyPegRow(), qint64(3));
  QCOMPARE(GameSettings::EmptyPegColumn(), qint64(2));
}

void tst_GameSettings::constants() {
  static_assert(GameSettings::BoardSize() == 5);
  static_assert(GameSettings::PegSize() == 38);
}

void tst_GameSettings::preferencesFileIsInTheConfigFolder() {
  QCOMPARE(GameSettings::GetPreferencesFile(), settingsFile());
  QVERIFY(!QFileInfo::exists(configFolder()));
}

void tst_GameSettings::missingFileGivesApexAndStaysMissing() {
  storeAwayFromApex();
  QVERIFY(QFile::remove(settingsFile()));

  GameSettings::LoadSettings();
  QCOMPARE(GameSettings::EmptyPegRow(), qint64(0));
  QCOMPARE(GameSettings::EmptyPegColumn(), qint64(0));
  QVERIFY(!QFileInfo::exists(settingsFile()));
}

void tst_GameSettings::loadFromFile_data() {
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<qint64>("row");
  QTest::addColumn<qint64>("column");

  constexpr qint64 kMin = std::numeric_limits<qint64>::min();
  constexpr qint64 kMax = std::numeric_limits<qint64>::max();
  const QByteArray stored = R"({"EmptyPegRow":4,"EmptyPegColumn":1})";

  QTest::newRow("as written") << stored << qint64(4) << qint64(1);
  QTest::newRow("other order") << QByteArray(R"({"EmptyPegColumn":1,"EmptyPegRow":4})") << qint64(4) << qint64(1);
  QTest::newRow("white space") << QByteArray(" \r\n\t{ \"EmptyPegRow\" : 4 ,\n \"EmptyPegColumn\" : 1 }\r\n ")
                               << qint64(4) << qint64(1);
  QTest::newRow("other members") << QByteArray(R"({"Sound":true,"EmptyPegRow":4,"x":[1],"EmptyPegColumn":1})")
                                 << qint64(4) << qint64(1);
  QTest::newRow("off the triangle") << QByteArray(R"({"EmptyPegRow":7,"EmptyPegColumn":2})") << qint64(7) << qint64(2);
  QTest::newRow("negative") << QByteArray(R"({"EmptyPegRow":-1,"EmptyPegColumn":-30})") << qint64(-1) << qint64(-30);
  QTest::newRow("64-bit extremes") << QByteArray(R"({"EmptyPegRow":-9223372036854775808,"EmptyPegColumn":9223372036854775807})")
                                   << kMin << kMax;
  QTest::newRow("integral fraction") << QByteArray(R"({"EmptyPegRow":3.0,"EmptyPegColumn":2e0})") << qint64(3)
                                     << qint64(2);
  QTest::newRow("exactly 64 KiB") << Padded(stored, 64 * 1024) << qint64(4) << qint64(1);
  // As editors on Windows save a UTF-8 file.
  QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + stored << qint64(4) << qint64(1);

  QTest::newRow("only the row") << QByteArray(R"({"EmptyPegRow":4})") << qint64(0) << qint64(0);
  QTest::newRow("only the column") << QByteArray(R"({"EmptyPegColumn":1})") << qint64(0) << qint64(0);
  QTest::newRow("misspelt member") << QByteArray(R"({"emptyPegRow":4,"EmptyPegColumn":1})") << qint64(0) << qint64(0);
  QTest::newRow("empty") << QByteArray() << qint64(0) << qint64(0);
  QTest::newRow("white space only") << QByteArray(" \n\t\r\n") << qint64(0) << qint64(0);
  QTest::newRow("empty object") << QByteArray("{}") << qint64(0) << qint64(0);
  QTest::newRow("malformed") << QByteArray(R"({"EmptyPegRow":4,"EmptyPegColumn":1)") << qint64(0) << qint64(0);
  QTest::newRow("trailing garbage") << stored + "x" << qint64(0) << qint64(0);
  QTest::newRow("array") << QByteArray("[4,1]") << qint64(0) << qint64(0);
  QTest::newRow("array of the object") << "[" + stored + "]" << qint64(0) << qint64(0);
  QTest::newRow("string value") << QByteArray(R"({"EmptyPegRow":"4","EmptyPegColumn":1})") << qint64(0) << qint64(0);
  QTest::newRow("fraction") << QByteArray(R"({"EmptyPegRow":4,"EmptyPegColumn":1.5})") << qint64(0) << qint64(0);
  QTest::newRow("beyond 64 bits") << QByteArray(R"({"EmptyPegRow":9223372036854775808,"EmptyPegColumn":1})")
                                  << qint64(0) << qint64(0);
  QTest::newRow("null") << QByteArray(R"({"EmptyPegRow":null,"EmptyPegColumn":1})") << qint64(0) << qint64(0);
  QTest::newRow("boolean") << QByteArray(R"({"EmptyPegRow":4,"EmptyPegColumn":false})") << qint64(0) << qint64(0);
  QTest::newRow("over 64 KiB") << Padded(stored, 64 * 1024 + 1) << qint64(0) << qint64(0);
}

void tst_GameSettings::loadFromFile() {
  QFETCH(QByteArray, content);
  QFETCH(qint64, row);
  QFETCH(qint64, column);

  storeAwayFromApex();
  QVERIFY(WriteFile(settingsFile(), content));
  QVERIFY(Backdate(settingsFile()));

  GameSettings::LoadSettings();
  QCOMPARE(GameSettings::EmptyPegRow(), row);
  QCOMPARE(GameSettings::EmptyPegColumn(), column);
  // Loading never repairs or touches the file, whatever it holds.
  QCOMPARE(ReadFile(settingsFile()), content);
  QCOMPARE(Modified(settingsFile()), kLongAgo);
}

void tst_GameSettings::unreadableInPlaceOfTheFile_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("folder") << "folder";
#ifdef Q_OS_UNIX
  // Reading a pipe with no writer would hang the start-up.
  QTest::newRow("named pipe") << "pipe";
#endif
}

void tst_GameSettings::unreadableInPlaceOfTheFile() {
  QFETCH(QString, kind);

  storeAwayFromApex();
  QVERIFY(QFile::remove(settingsFile()));
  if (kind == QLatin1String("folder")) {
    QVERIFY(QDir().mkpath(settingsFile()));
  } else {
#ifdef Q_OS_UNIX
    QCOMPARE(::mkfifo(QFile::encodeName(settingsFile()).constData(), 0600), 0);
#endif
  }

  GameSettings::LoadSettings();
  QCOMPARE(GameSettings::EmptyPegRow(), qint64(0));
  QCOMPARE(GameSettings::EmptyPegColumn(), qint64(0));

  GameSettings::SetEmptyPegRow(2);
  QCOMPARE(GameSettings::EmptyPegRow(), qint64(2));
  // Only a regular file is replaced by the settings.
  QVERIFY(QFileInfo::exists(settingsFile()));
  QVERIFY(!QFileInfo(settingsFile()).isFile());
  QCOMPARE(QFileInfo(settingsFile()).isDir(), kind == QLatin1String("folder"));
}

void tst_GameSettings::savedBytes_data() {
  QTest::addColumn<qint64>("row");
  QTest::addColumn<qint64>("column");
  QTest::addColumn<QByteArray>("bytes");

  QTest::newRow("a cell") << qint64(2) << qint64(1) << QByteArray(R"({"EmptyPegRow":2,"EmptyPegColumn":1})");
  QTest::newRow("apex") << qint64(0) << qint64(0) << QByteArray(R"({"EmptyPegRow":0,"EmptyPegColumn":0})");
  QTest::newRow("negative") << qint64(-3) << qint64(7) << QByteArray(R"({"EmptyPegRow":-3,"EmptyPegColumn":7})");
  QTest::newRow("64-bit extremes") << std::numeric_limits<qint64>::min() << std::numeric_limits<qint64>::max()
                                   << QByteArray(R"({"EmptyPegRow":-9223372036854775808,"EmptyPegColumn":9223372036854775807})");
}

void tst_GameSettings::savedBytes() {
  QFETCH(qint64, row);
  QFETCH(qint64, column);
  QFETCH(QByteArray, bytes);

  GameSettings::SetEmptyPegRow(row);
  GameSettings::SetEmptyPegColumn(column);
  QCOMPARE(ReadFile(settingsFile()), bytes);

  GameSettings::SetEmptyPegRow(row + 1 == 0 ? 5 : 0);
  QVERIFY(WriteFile(settingsFile(), bytes));
  GameSettings::LoadSettings();
  QCOMPARE(GameSettings::EmptyPegRow(), row);
  QCOMPARE(GameSettings::EmptyPegColumn(), column);
}

void tst_GameSettings::rowIsSavedBeforeColumn() {
  QVERIFY(WriteFile(settingsFile(), R"({"EmptyPegRow":1,"EmptyPegColumn":1})"));
  GameSettings::LoadSettings();

  GameSettings::SetEmptyPegRow(4);
  QCOMPARE(ReadFile(settingsFile()), QByteArray(R"({"EmptyPegRow":4,"EmptyPegColumn":1})"));
  GameSettings::SetEmptyPegColumn(2);
  QCOMPARE(ReadFile(settingsFile()), QByteArray(R"({"EmptyPegRow":4,"EmptyPegColumn":2})"));
}

void tst_GameSettings::setterRewritesEvenTheSameValue_data() {
  QTest::addColumn<QString>("setter");
  QTest::newRow("row") << "row";
  QTest::newRow("column") << "column";
  // Choosing the hole that is already stored.
  QTest::newRow("row and column") << "both";
}

void tst_GameSettings::setterRewritesEvenTheSameValue() {
  QFETCH(QString, setter);

  QVERIFY(WriteFile(settingsFile(), " { \"EmptyPegColumn\": 1, \"EmptyPegRow\": 3, \"x\": 0 }\n"));
  GameSettings::LoadSettings();
  QVERIFY(Backdate(settingsFile()));

  if (setter == QLatin1String("row")) {
    GameSettings::SetEmptyPegRow(GameSettings::EmptyPegRow());
  } else if (setter == QLatin1String("column")) {
    GameSettings::SetEmptyPegColumn(GameSettings::EmptyPegColumn());
  } else {
    GameSettings::SetEmptyPeg(GameSettings::EmptyPegRow(), GameSettings::EmptyPegColumn());
  }
  QCOMPARE(ReadFile(settingsFile()), QByteArray(R"({"EmptyPegRow":3,"EmptyPegColumn":1})"));
  QVERIFY(Modified(settingsFile()) > kLongAgo);
}

void tst_GameSettings::failedSaveKeepsTheChoice() {
  // Running as root defeats read-only folders; a plain file where the
  // configuration folder belongs cannot be written through.
  QVERIFY(WriteFile(configFolder(), "not a folder"));

  GameSettings::SetEmptyPegRow(3);
  GameSettings::SetEmptyPegColumn(1);
  QCOMPARE(GameSettings::EmptyPegRow(), qint64(3));
  QCOMPARE(GameSettings::EmptyPegColumn(), qint64(1));
  QCOMPARE(ReadFile(configFolder()), QByteArray("not a folder"));

  GameSettings::LoadSettings();
  QCOMPARE(GameSettings::EmptyPegRow(), qint64(0));
  QCOMPARE(GameSettings::EmptyPegColumn(), qint64(0));
}

void tst_GameSettings::saveCreatesTheConfigFolder() {
  const QString nested = mTemp->filePath(QStringLiteral("home/.config"));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(nested));
  QVERIFY(!QFileInfo::exists(mTemp->filePath(QStringLiteral("home"))));

  GameSettings::SetEmptyPegRow(2);
  GameSettings::SetEmptyPegColumn(2);
  QCOMPARE(ReadFile(nested + '/' + kFileName), QByteArray(R"({"EmptyPegRow":2,"EmptyPegColumn":2})"));
}

void tst_GameSettings::saveReplacesTheFileWhole() {
  const QByteArray old = R"({"EmptyPegRow":1,"EmptyPegColumn":0})";
  QVERIFY(WriteFile(settingsFile(), old));
  GameSettings::LoadSettings();

  // A reader of the old file keeps seeing it whole: the new text goes into a
  // new file that replaces the old name, never into the old file itself.
  QFile reader(settingsFile());
  QVERIFY(reader.open(QIODevice::ReadOnly));
  GameSettings::SetEmptyPegColumn(1);
  QCOMPARE(reader.readAll(), old);
  QCOMPARE(ReadFile(settingsFile()), QByteArray(R"({"EmptyPegRow":1,"EmptyPegColumn":1})"));
  QCOMPARE(QDir(configFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
           QStringList{kFileName});
}

void tst_GameSettings::symbolicLinkIsFollowed_data() {
  QTest::addColumn<bool>("targetExists");
  QTest::addColumn<bool>("twoLinks");

  QTest::newRow("to a file") << true << false;
  QTest::newRow("to a link to a file") << true << true;
  QTest::newRow("dangling") << false << false;
}

void tst_GameSettings::symbolicLinkIsFollowed() {
  QFETCH(bool, targetExists);
  QFETCH(bool, twoLinks);

  const QString target = mTemp->filePath(QStringLiteral("dotfiles/orvane.json"));
  const QString middle = mTemp->filePath(QStringLiteral("dotfiles/middle.json"));
  QVERIFY(QDir().mkpath(configFolder()));
  QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
  if (targetExists) {
    QVERIFY(WriteFile(target, R"({"EmptyPegRow":4,"EmptyPegColumn":3})"));
  }
  if (twoLinks) {
    QVERIFY(QFile::link(target, middle));
    QVERIFY(QFile::link(middle, settingsFile()));
  } else {
    QVERIFY(QFile::link(target, settingsFile()));
  }

  QCOMPARE(GameSettings::GetPreferencesFile(), target);
  GameSettings::LoadSettings();
  QCOMPARE(GameSettings::EmptyPegRow(), qint64(targetExists ? 4 : 0));
  QCOMPARE(GameSettings::EmptyPegColumn(), qint64(targetExists ? 3 : 0));

  GameSettings::SetEmptyPegRow(1);
  QVERIFY(QFileInfo(settingsFile()).isSymLink());
  QCOMPARE(ReadFile(target), targetExists ? QByteArray(R"({"EmptyPegRow":1,"EmptyPegColumn":3})")
                                          : QByteArray(R"({"EmptyPegRow":1,"EmptyPegColumn":0})"));
  if (twoLinks) {
    QVERIFY(QFileInfo(middle).isSymLink());
  }
}

QTEST_GUILESS_MAIN(tst_GameSettings)
#include "tst_gamesettings.moc"

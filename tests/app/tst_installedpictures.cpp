#include "BoardPictures.h"
#include "DonatePayPal.h"
#include "PictureFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <map>

// Runs from the program folder of an installed copy of the game, beside the game
// (InstallCheck.cmake puts it there), so it finds its pictures exactly as the
// installed game does: nothing points it at the build tree.
class tst_InstalledPictures : public QObject {
  Q_OBJECT

private slots:
  void picturesComeFromTheInstallTree();
  void everyPictureLoads_data();
  void everyPictureLoads();
  void desktopEntryStartsTheInstalledGame();

private:
  QDir Prefix() const { return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")); }
  // A file under the data folder the build was configured to install to.
  QString DataFile(const QString& path) const {
    return Prefix().absoluteFilePath(QStringLiteral(ORVANE_INSTALL_DATAROOTDIR "/") + path);
  }
};

void tst_InstalledPictures::picturesComeFromTheInstallTree() {
  QCOMPARE(PictureFolder::Path(), QDir::cleanPath(DataFile(QStringLiteral("orvane-peg"))));
}

// The game's own picture accessors, each opening its file by name.
const std::map<QString, QPixmap (*)()> kPictures = {
    {QStringLiteral("PegImage"), PegImage},
    {QStringLiteral("TableImage"), TableImage},
    {QStringLiteral("PegBoardImage"), PegBoardImage},
    {QStringLiteral("DonatePayPal"), DonatePayPal},
};

void tst_InstalledPictures::everyPictureLoads_data() {
  QTest::addColumn<QString>("picture");
  for (const auto& [name, accessor] : kPictures) {
    QTest::newRow(qPrintable(name)) << name;
  }
}

void tst_InstalledPictures::everyPictureLoads() {
  QFETCH(QString, picture);
  QVERIFY(!kPictures.at(picture)().isNull());
}

void tst_InstalledPictures::desktopEntryStartsTheInstalledGame() {
  QFile entry(DataFile(QStringLiteral("applications/orvane-peg.desktop")));
  QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
  const QStringList lines = QString::fromUtf8(entry.readAll()).split(u'\n');
  QCOMPARE(lines.constFirst(), QStringLiteral("[Desktop Entry]"));
  for (const char* line : {"Type=Application", "Name=Orvane Peg", "Exec=orvane-peg", "Icon=orvane-peg",
                           "Categories=Game;BoardGame;"}) {
    QVERIFY2(lines.contains(QString::fromLatin1(line)), line);
  }
  // What the entry names is there: the program on the path and its icon.
  const QDir programs(QCoreApplication::applicationDirPath());
  QVERIFY(QFileInfo(programs.filePath(QStringLiteral("orvane-peg"))).isExecutable());
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    const QString icon = DataFile(QStringLiteral("icons/hicolor/%1x%1/apps/orvane-peg.png").arg(size));
    QVERIFY2(QFileInfo::exists(icon), qPrintable(icon));
  }
}

QTEST_MAIN(tst_InstalledPictures)
#include "tst_installedpictures.moc"

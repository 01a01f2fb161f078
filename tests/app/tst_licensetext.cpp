#include "App.h"
#include "GuardedWait.h"
#include "PrivateXServer.h"
#include "ShowsColour.h"
#include "Startup.h"
#include "winLicense.h"

#include <QBuffer>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <cstdio>
#include <memory>

#include <sys/stat.h>

// Keys typed and pastes made into the licence text on a real X server of its
// own, where the focus chain is real, and where X11 hands Qt a paste even with
// nothing on the clipboard (one that carries no format at all). Each gesture
// runs in a child process, this program started again with --type, so that a
// gesture that kills or blocks the game fails one row only.
namespace {
constexpr char ChildArgument[] = "--type";

const QString MiddleClick = QStringLiteral("middle click");
const QString Drop = QStringLiteral("drop");

// A colour that neither the licence's glyphs nor its emoji are drawn in, so
// that a picture or a style in it shows on the screen for sure.
const QColor Marker(0x12, 0xC8, 0x22);

void DropOn(QWidget* page, const QMimeData* data, QPoint at) {
  QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(page, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, data, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(page, &move);
  // Delivered even when the area turned the drag down: whatever arrives must be harmless.
  QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(page, &drop);
}

QImage MarkerPicture() {
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(Marker);
  return picture;
}

// Puts `copied` on the clipboard of `mode`: "text:WORDS", "html:MARKUP", or
// nothing at all, which leaves the fresh server's clipboard unowned.
bool Copy(const QString& copied, QClipboard::Mode mode) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (copied.isEmpty()) {
    const QMimeData* held = clipboard->mimeData(mode);
    if (held && !held->formats().isEmpty()) {
      std::fprintf(stderr, "the clipboard is not empty: %s\n", qPrintable(held->formats().join(u' ')));
      return false;
    }
    return true;
  }
  auto* data = new QMimeData;
  if (copied.startsWith(QLatin1String("html:"))) {
    data->setHtml(copied.mid(5));
  } else {
    data->setText(copied.mid(5));
  }
  clipboard->setMimeData(data, mode);
  return true;
}

// The child: opens the licence window, clicks into the start of the text as the
// reader does, copies `copied`, makes the gesture (keys, a middle click or a
// drop) and prints what it put in front of the licence and whether the marker
// colour shows.
int TypeIntoLicense(const QString& gesture, QClipboard::Mode mode, const QString& copied) {
  class winLicense* window = winLicense();
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window, 60000)) {
    std::fprintf(stderr, "the licence window never became the active window\n");
    return 2;
  }
  if (!Copy(copied, mode)) {
    return 2;
  }

  QTextEdit* text = window->txtLicense();
  QWidget* page = text->viewport();
  const QPoint start(4, 4);
  QTest::mouseClick(page, Qt::LeftButton, {}, start);
  const QString licence = text->toPlainText();
  if (gesture == MiddleClick) {
    QTest::mouseClick(page, Qt::MiddleButton, {}, start);
  } else if (gesture == Drop) {
    DropOn(page, QGuiApplication::clipboard()->mimeData(mode), start);
  } else {
    // Each key goes where the focus is by then, as typed keys do.
    const QKeySequence keys(gesture);
    for (int key = 0; key < keys.count(); ++key) {
      QTest::keyClick(static_cast<QWidget*>(nullptr), keys[key].key(), keys[key].keyboardModifiers());
    }
  }

  const QString shown = text->toPlainText();
  if (!shown.endsWith(licence)) {
    std::fprintf(stderr, "the gesture changed the licence text itself\n");
    return 3;
  }
  const QJsonObject result{{QStringLiteral("typed"), shown.chopped(licence.size())},
                           {QStringLiteral("marked"), ShowsColour(page->grab().toImage(), Marker)}};
  std::printf("%s", QJsonDocument(result).toJson(QJsonDocument::Compact).constData());
  return 0;
}

int RunChild(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s %s GESTURE clipboard|selection COPIED\n", argv[0], ChildArgument);
    return 2;
  }
  const QString gesture = QString::fromUtf8(argv[2]);
  const QClipboard::Mode mode = qstrcmp(argv[3], "selection") == 0 ? QClipboard::Selection : QClipboard::Clipboard;
  const QString copied = QString::fromUtf8(argv[4]);
  const std::unique_ptr<class App> app = NewAppInstance(argc, argv);
  const int result = TypeIntoLicense(gesture, mode, copied);
  DesktopApplication::DeleteWindowsLeftBehind();
  return result;
}

QString Text(const QString& words) { return QStringLiteral("text:") + words; }
QString Html(const QString& markup) { return QStringLiteral("html:") + markup; }
}  // namespace

class tst_LicenseText : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void typeIntoTheLicenseText_data();
  void typeIntoTheLicenseText();

private:
  PrivateXServer mServer;
  QTemporaryDir mFiles;
};

void tst_LicenseText::initTestCase() {
  QVERIFY2(mServer.Start(QStringLiteral(ORVANE_XVFB)), "no X server");
  QVERIFY(mFiles.isValid());
  QVERIFY(MarkerPicture().save(mFiles.filePath(QStringLiteral("marker.png"))));
  // No writer will ever come: whatever opens it to read waits for good.
  QCOMPARE(::mkfifo(QFile::encodeName(mFiles.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
}

void tst_LicenseText::typeIntoTheLicenseText_data() {
  QTest::addColumn<QString>("gesture");
  QTest::addColumn<QString>("clipboard");
  QTest::addColumn<QString>("copied");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("marked");

  // Tab and Shift+Tab move the focus and never type; in this window there is
  // nowhere to move it.
  QTest::newRow("Tab") << "Tab" << "clipboard" << "" << "" << false;
  QTest::newRow("Tab, Tab") << "Tab, Tab" << "clipboard" << "" << "" << false;
  QTest::newRow("Tab, then a letter") << "Tab, A" << "clipboard" << "" << "a" << false;
  QTest::newRow("Shift+Tab") << "Shift+Tab" << "clipboard" << "" << "" << false;
  // What X11 makes of Shift+Tab.
  QTest::newRow("Shift+Backtab") << "Shift+Backtab" << "clipboard" << "" << "" << false;
  QTest::newRow("Ctrl+Tab") << "Ctrl+Tab" << "clipboard" << "" << "" << false;

  // Nobody owns the clipboard or the selection on the fresh server.
  QTest::newRow("Ctrl+V, nothing copied") << "Ctrl+V" << "clipboard" << "" << "" << false;
  QTest::newRow("Shift+Insert, nothing copied") << "Shift+Ins" << "clipboard" << "" << "" << false;
  QTest::newRow("Ctrl+Shift+Insert, nothing selected") << "Ctrl+Shift+Ins" << "selection" << "" << "" << false;
  QTest::newRow("middle click, nothing selected") << MiddleClick << "selection" << "" << "" << false;
  QTest::newRow("drop of the empty clipboard") << Drop << "clipboard" << "" << "" << false;
  const QString words = QStringLiteral("pasted words");
  QTest::newRow("Ctrl+V, words copied") << "Ctrl+V" << "clipboard" << Text(words) << words << false;
  QTest::newRow("Ctrl+Shift+Insert, words selected")
      << "Ctrl+Shift+Ins" << "selection" << Text(words) << words << false;
  QTest::newRow("middle click, words selected") << MiddleClick << "selection" << Text(words) << words << false;
  QTest::newRow("drop of copied words") << Drop << "clipboard" << Text(words) << words << false;

  // Styled text pastes with its style, and a picture that carries its own
  // pixels shows; but nothing the markup names outside itself is read: not a
  // picture file, not a pipe that would hold the game for good.
  const QString object(QChar::ObjectReplacementCharacter);
  const QString marker = mFiles.filePath(QStringLiteral("marker.png"));
  const QString fifo = mFiles.filePath(QStringLiteral("fifo"));
  const QString fileUrl = QStringLiteral("file://");
  QByteArray markerPng;
  QBuffer buffer(&markerPng);
  MarkerPicture().save(&buffer, "PNG");
  const QString dataUrl = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(markerPng.toBase64());

  QTest::newRow("styled words")
      << "Ctrl+V" << "clipboard"
      << Html(QStringLiteral("<b style=\"background-color: %1\">styled words</b>").arg(Marker.name()))
      << "styled words"
      << true;
  QTest::newRow("picture in the markup") << "Ctrl+V" << "clipboard"
                                         << Html(QStringLiteral("<img src=\"%1\">").arg(dataUrl)) << object
                                         << true;
  QTest::newRow("picture file") << "Ctrl+V" << "clipboard"
                                << Html(QStringLiteral("<img src=\"%1%2\">").arg(fileUrl, marker)) << object
                                << false;
  QTest::newRow("picture file by path") << "Ctrl+V" << "clipboard"
                                        << Html(QStringLiteral("<img src=\"%1\">").arg(marker)) << object << false;
  QTest::newRow("picture file behind the words")
      << "Ctrl+V" << "clipboard"
      << Html(QStringLiteral("<table background=\"%1%2\"><tr><td>words</td></tr></table>").arg(fileUrl, marker))
      << "\nwords\n" << false;
  QTest::newRow("pipe as a picture") << "Ctrl+V" << "clipboard"
                                     << Html(QStringLiteral("<img src=\"%1%2\">").arg(fileUrl, fifo)) << object
                                     << false;
  QTest::newRow("pipe as a picture, dropped")
      << Drop << "clipboard" << Html(QStringLiteral("<img src=\"%1\">").arg(fifo)) << object << false;
  QTest::newRow("pipe as a background picture")
      << "Ctrl+V" << "clipboard"
      << Html(QStringLiteral("<p style=\"background-image: url(%1%2)\">words</p>").arg(fileUrl, fifo)) << "words"
      << false;
  QTest::newRow("pipe as a style sheet")
      << "Ctrl+V" << "clipboard"
      << Html(QStringLiteral("<html><head><style>@import url(\"%1%2\");</style></head><body>words</body></html>")
                  .arg(fileUrl, fifo))
      << "words" << false;
}

void tst_LicenseText::typeIntoTheLicenseText() {
  QFETCH(QString, gesture);
  QFETCH(QString, clipboard);
  QFETCH(QString, copied);
  QFETCH(QString, typed);
  QFETCH(bool, marked);
  QTemporaryDir runtime;
  QVERIFY(runtime.isValid());
  QProcessEnvironment environment = mServer.ClientEnvironment();
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  // A bus that is not there: Qt goes on without one, and libdbus starts none.
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                     QStringLiteral("unix:path=") + runtime.filePath(QStringLiteral("no-bus")));
  QProcess child;
  child.setProcessEnvironment(environment);

  child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ChildArgument), gesture, clipboard, copied});
  const bool ended = EndsWithinGuard(child, 60000);
  const QByteArray errors = child.readAllStandardError();
  QVERIFY2(ended, qPrintable(QStringLiteral("the game never came back from the gesture: ") +
                             QString::fromLocal8Bit(errors)));
  const QString ending = child.exitStatus() == QProcess::CrashExit ? QStringLiteral("killed by signal %1: %2")
                                                                   : QStringLiteral("exit code %1: %2");
  QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
           qPrintable(ending.arg(child.exitCode()).arg(QString::fromLocal8Bit(errors))));
  const QJsonObject result = QJsonDocument::fromJson(child.readAllStandardOutput()).object();
  QCOMPARE(result.value(QStringLiteral("typed")).toString(), typed);
  QCOMPARE(result.value(QStringLiteral("marked")).toBool(), marked);
}

int main(int argc, char** argv) {
  if (argc > 1 && qstrcmp(argv[1], ChildArgument) == 0) {
    return RunChild(argc, argv);
  }
  QCoreApplication app(argc, argv);
  tst_LicenseText test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_licensetext.moc"

#include "App.h"
#include "GuardedWait.h"
#include "PrivateXServer.h"
#include "Startup.h"
#include "winLicense.h"

#include <QClipboard>
#include <QDropEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <cstdio>
#include <memory>

// Pastes into the licence text on a real X server of its own. With nothing on
// the clipboard, X11 still hands Qt a paste, one that carries no format at all;
// the offscreen platform hands over none and never shows what that does to the
// text area. Each paste runs in a child process, this program started again
// with --paste, so that a paste that kills the game fails one row only.
namespace {
constexpr char PasteArgument[] = "--paste";

const QString MiddleClick = QStringLiteral("middle click");
const QString Drop = QStringLiteral("drop");

void DropOn(QWidget* page, const QMimeData* data, QPoint at) {
  QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(page, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, data, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(page, &move);
  // Delivered even when the area turned the drag down: whatever arrives must be harmless.
  QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(page, &drop);
}

// The child: opens the licence window, clicks into the start of the text as the
// reader does, pastes `words` (nothing when empty) with `gesture` from the
// clipboard of `mode`, and prints what the paste put in front of the licence.
int PasteIntoLicense(const QString& gesture, QClipboard::Mode mode, const QString& words) {
  class winLicense* window = winLicense();
  if (!QTest::qWaitForWindowExposed(window, 60000)) {
    std::fprintf(stderr, "the licence window was never shown\n");
    return 2;
  }
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (words.isEmpty()) {
    const QMimeData* held = clipboard->mimeData(mode);
    if (held && !held->formats().isEmpty()) {
      std::fprintf(stderr, "the clipboard is not empty: %s\n", qPrintable(held->formats().join(u' ')));
      return 2;
    }
  } else {
    clipboard->setText(words, mode);
  }

  QTextEdit* text = window->txtLicense();
  QWidget* page = text->viewport();
  const QPoint start(4, 4);
  QTest::mouseClick(page, Qt::LeftButton, {}, start);
  const QString licence = text->toPlainText();
  if (gesture == MiddleClick) {
    QTest::mouseClick(page, Qt::MiddleButton, {}, start);
  } else if (gesture == Drop) {
    DropOn(page, clipboard->mimeData(mode), start);
  } else {
    const QKeyCombination keys = QKeySequence(gesture)[0];
    QTest::keyClick(text, keys.key(), keys.keyboardModifiers());
  }

  const QString shown = text->toPlainText();
  if (!shown.endsWith(licence)) {
    std::fprintf(stderr, "the paste changed the licence text itself\n");
    return 3;
  }
  std::printf("%s", shown.chopped(licence.size()).toUtf8().constData());
  return 0;
}

int RunChild(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s %s GESTURE clipboard|selection WORDS\n", argv[0], PasteArgument);
    return 2;
  }
  const QString gesture = QString::fromUtf8(argv[2]);
  const QClipboard::Mode mode = qstrcmp(argv[3], "selection") == 0 ? QClipboard::Selection : QClipboard::Clipboard;
  const QString words = QString::fromUtf8(argv[4]);
  const std::unique_ptr<class App> app = NewAppInstance(argc, argv);
  const int result = PasteIntoLicense(gesture, mode, words);
  DesktopApplication::DeleteWindowsLeftBehind();
  return result;
}
}  // namespace

class tst_LicensePaste : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void pasteIntoTheLicenseText_data();
  void pasteIntoTheLicenseText();

private:
  PrivateXServer mServer;
};

void tst_LicensePaste::initTestCase() { QVERIFY2(mServer.Start(QStringLiteral(ORVANE_XVFB)), "no X server"); }

void tst_LicensePaste::pasteIntoTheLicenseText_data() {
  QTest::addColumn<QString>("gesture");
  QTest::addColumn<QString>("clipboard");
  QTest::addColumn<QString>("words");
  // Nobody owns the clipboard or the selection on the fresh server.
  QTest::newRow("Ctrl+V, nothing copied") << "Ctrl+V" << "clipboard" << "";
  QTest::newRow("Shift+Insert, nothing copied") << "Shift+Ins" << "clipboard" << "";
  QTest::newRow("Ctrl+Shift+Insert, nothing selected") << "Ctrl+Shift+Ins" << "selection" << "";
  QTest::newRow("middle click, nothing selected") << MiddleClick << "selection" << "";
  QTest::newRow("drop of the empty clipboard") << Drop << "clipboard" << "";
  QTest::newRow("Ctrl+V, words copied") << "Ctrl+V" << "clipboard" << "pasted words";
  QTest::newRow("Ctrl+Shift+Insert, words selected") << "Ctrl+Shift+Ins" << "selection" << "pasted words";
  QTest::newRow("middle click, words selected") << MiddleClick << "selection" << "pasted words";
  QTest::newRow("drop of copied words") << Drop << "clipboard" << "pasted words";
}

void tst_LicensePaste::pasteIntoTheLicenseText() {
  QFETCH(QString, gesture);
  QFETCH(QString, clipboard);
  QFETCH(QString, words);
  QTemporaryDir runtime;
  QVERIFY(runtime.isValid());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment.insert(QStringLiteral("DISPLAY"), mServer.Display());
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  // A bus that is not there: Qt goes on without one, and libdbus starts none.
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                     QStringLiteral("unix:path=") + runtime.filePath(QStringLiteral("no-bus")));
  QProcess child;
  child.setProcessEnvironment(environment);

  child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(PasteArgument), gesture, clipboard, words});
  const bool ended = EndsWithinGuard(child);
  const QByteArray errors = child.readAllStandardError();
  QVERIFY2(ended, errors.constData());
  const QString ending = child.exitStatus() == QProcess::CrashExit ? QStringLiteral("killed by signal %1: %2")
                                                                   : QStringLiteral("exit code %1: %2");
  QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
           qPrintable(ending.arg(child.exitCode()).arg(QString::fromLocal8Bit(errors))));
  QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()), words);
}

int main(int argc, char** argv) {
  if (argc > 1 && qstrcmp(argv[1], PasteArgument) == 0) {
    return RunChild(argc, argv);
  }
  QCoreApplication app(argc, argv);
  tst_LicensePaste test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_licensepaste.moc"

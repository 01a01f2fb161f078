#include "GameWindowTestMain.h"
#include "Player.h"

#include "DesktopLabel.h"
#include "ModalMessage.h"
#include "NilObjectException.h"
#include "WindowRegistry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

using namespace Player;

namespace {
const QString kInstructions =
    QStringLiteral("Click and drag pegs to jump over other pegs. Goal: Leave only one peg!");
const QString kPrompt = QStringLiteral("Click on the peg that you want to be removed from the board.");

// Takes the place of the About or licence window, which the application shell makes.
class StandInWindow : public DesktopWindow {
protected:
  void Layout() override { SetVisibleWhenBuilt(false); }
};

bool SettingsFileExists() { return QFile::exists(GameSettings::GetPreferencesFile()); }
}  // namespace

// The main window's menu commands, chosen through the shared menu bar, and the
// choice of the hole that starts empty.
class tst_winMainCommands : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void cleanup();

  void oneWindowForTheRun();
  void menuItemsAreTheSharedBarsItems();
  void changeEmptyPegStoresThePickedCell_data();
  void changeEmptyPegStoresThePickedCell();
  void pressOnNoPegWhileChoosingChangesNothing();
  void changeEmptyPegAgainStartsChoosingAfresh();
  void newGameWhileChoosingWritesNothing();
  void helpCommandShowsItsWindow_data();
  void helpCommandShowsItsWindow();
  // Last: a quit request stands for the rest of the run.
  void exitQuitsWithZeroAndWritesNothing();

private:
  // A full board in choosing mode with the prompt, nothing picked.
  void VerifyChoosing();

  class winMain* mWindow = nullptr;
  QStringList mMessages;
};

void tst_winMainCommands::initTestCase() {
  ModalMessage::SetHandler([this](const QString& text) { mMessages << text; });
  QFile::remove(GameSettings::GetPreferencesFile());
  mWindow = winMain();
  QVERIFY(QTest::qWaitForWindowExposed(mWindow));
}

void tst_winMainCommands::cleanup() {
  QCOMPARE(mMessages, QStringList());
  NewGameWithEmptyHole(0, 0);
  QFile::remove(GameSettings::GetPreferencesFile());
}

void tst_winMainCommands::VerifyChoosing() {
  QCOMPARE(mWindow->CurrentMode(), winMain::ChoosingMode);
  QCOMPARE(mWindow->MessageLabel()->text(), kPrompt);
  QVERIFY(!mWindow->SelectedPeg());
  for (const Peg& peg : mWindow->PegPieces()) {
    QVERIFY(!peg.IsEmpty());
  }
  for (size_t i = 0; i < mWindow->PegPieces().size(); ++i) {
    QCOMPARE(mWindow->PegPieces()[i].GetBounds(), mWindow->Holes()[i].GetBounds());
  }
}

void tst_winMainCommands::oneWindowForTheRun() {
  Jump(*mWindow, *mWindow->GameBoard(), Move(Position(2, 0), Position(-1, 0)));
  QCOMPARE(mWindow->GameBoard()->GetNumberOfPegs(), 13);

  // Asked for again, the window is the same and opens no second time: the game goes on.
  QCOMPARE(winMain(), mWindow);
  QCOMPARE(WindowRegistry::Find(QStringLiteral("winMain.winMain")), mWindow);
  QCOMPARE(mWindow->GameBoard()->GetNumberOfPegs(), 13);
  QVERIFY(!mWindow->GetPegAt(0, 0)->IsEmpty());
}

void tst_winMainCommands::menuItemsAreTheSharedBarsItems() {
  using Accessor = QAction* (winMain::*)() const;
  const std::pair<const char*, Accessor> items[] = {
      {"HelpMenu", &winMain::HelpMenu},
      {"HelpLicenseAgreement", &winMain::HelpLicenseAgreement},
      {"HelpAbout", &winMain::HelpAbout},
      {"EditMenu", &winMain::EditMenu},
      {"EditSelectAll", &winMain::EditSelectAll},
      {"EditSeparator2", &winMain::EditSeparator2},
      {"EditClear", &winMain::EditClear},
      {"EditPaste", &winMain::EditPaste},
      {"EditCopy", &winMain::EditCopy},
      {"EditCut", &winMain::EditCut},
      {"EditSeparator1", &winMain::EditSeparator1},
      {"EditUndo", &winMain::EditUndo},
      {"FileMenu", &winMain::FileMenu},
      {"FileQuit", &winMain::FileQuit},
      {"UntitledSeparator", &winMain::UntitledSeparator},
      {"FileChangeEmptyPeg", &winMain::FileChangeEmptyPeg},
      {"FileNewGame", &winMain::FileNewGame},
  };
  for (const auto& [name, accessor] : items) {
    QAction* item = (mWindow->*accessor)();
    QVERIFY2(item, name);
    QCOMPARE(item, MainMenuBar()->findChild<QAction*>(QString::fromLatin1(name)));
  }
  QCOMPARE(mWindow->FileQuit()->menuRole(), QAction::QuitRole);
}

void tst_winMainCommands::changeEmptyPegStoresThePickedCell_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("column");
  QTest::addColumn<QPoint>("release");
  QTest::newRow("let go on its own hole") << 4 << 2 << QPoint(280, 350);
  QTest::newRow("let go over another peg") << 4 << 2 << QPoint(280, 130);
  QTest::newRow("let go off the board") << 4 << 2 << QPoint(20, 20);
  QTest::newRow("the hole stored already") << 0 << 0 << QPoint(280, 130);
  QTest::newRow("a corner of the base") << 4 << 4 << QPoint(100, 380);
}

void tst_winMainCommands::changeEmptyPegStoresThePickedCell() {
  QFETCH(int, row);
  QFETCH(int, column);
  QFETCH(QPoint, release);
  Choose("FileChangeEmptyPeg");
  VerifyChoosing();

  DesktopCanvas* canvas = mWindow->GameCanvas();
  QTest::mousePress(canvas, Qt::LeftButton, {}, HoleCentre(*mWindow, row, column));
  QTest::mouseMove(canvas, release);
  QCOMPARE(mWindow->GetPegAt(row, column)->GetBounds().topLeft(), QPointF(release - QPoint(19, 19)));
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, release);

  const QJsonObject stored = QJsonDocument::fromJson(SettingsFileText()).object();
  QCOMPARE(stored.value(QStringLiteral("EmptyPegRow")).toInteger(-1), row);
  QCOMPARE(stored.value(QStringLiteral("EmptyPegColumn")).toInteger(-1), column);
  QCOMPARE(GameSettings::EmptyPegRow(), row);
  QCOMPARE(GameSettings::EmptyPegColumn(), column);

  QCOMPARE(mWindow->CurrentMode(), winMain::PlayMode);
  QCOMPARE(mWindow->MessageLabel()->text(), kInstructions);
  QVERIFY(!mWindow->SelectedPeg());
  QVERIFY(!mWindow->GameBoard()->IsOccupied(Position(row, column)));
  QCOMPARE(mWindow->GameBoard()->GetNumberOfPegs(), 14);
  for (size_t i = 0; i < mWindow->PegPieces().size(); ++i) {
    QCOMPARE(mWindow->PegPieces()[i].IsEmpty(), int64_t(i) == winMain::GetPegIndex(row, column));
  }
}

void tst_winMainCommands::pressOnNoPegWhileChoosingChangesNothing() {
  Choose("FileChangeEmptyPeg");
  Drag(*mWindow, QPoint(250, 160), HoleCentre(*mWindow, 1, 0));
  VerifyChoosing();
  QVERIFY(!SettingsFileExists());
}

void tst_winMainCommands::changeEmptyPegAgainStartsChoosingAfresh() {
  Choose("FileChangeEmptyPeg");
  DesktopCanvas* canvas = mWindow->GameCanvas();
  QTest::mousePress(canvas, Qt::LeftButton, {}, HoleCentre(*mWindow, 2, 0));
  QTest::mouseMove(canvas, QPoint(400, 100));

  // Chosen again in the middle of the drag: every peg is back, nothing is picked,
  // so letting go stores nothing.
  Choose("FileChangeEmptyPeg");
  VerifyChoosing();
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(400, 100));
  VerifyChoosing();
  QVERIFY(!SettingsFileExists());
}

void tst_winMainCommands::newGameWhileChoosingWritesNothing() {
  NewGameWithEmptyHole(3, 1);
  QFile::remove(GameSettings::GetPreferencesFile());
  Choose("FileChangeEmptyPeg");
  QTest::mousePress(mWindow->GameCanvas(), Qt::LeftButton, {}, HoleCentre(*mWindow, 4, 4));

  Choose("FileNewGame");
  QTest::mouseRelease(mWindow->GameCanvas(), Qt::LeftButton, {}, HoleCentre(*mWindow, 4, 4));
  QCOMPARE(mWindow->CurrentMode(), winMain::PlayMode);
  QCOMPARE(mWindow->MessageLabel()->text(), kInstructions);
  QVERIFY(mWindow->GetPegAt(3, 1)->IsEmpty());
  QVERIFY(!mWindow->GetPegAt(4, 4)->IsEmpty());
  QVERIFY(!SettingsFileExists());
}

void tst_winMainCommands::helpCommandShowsItsWindow_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("registeredName");
  QTest::newRow("About") << QStringLiteral("HelpAbout") << QStringLiteral("winAbout.winAbout");
  QTest::newRow("License Agreement") << QStringLiteral("HelpLicenseAgreement")
                                     << QStringLiteral("winLicense.winLicense");
}

void tst_winMainCommands::helpCommandShowsItsWindow() {
  QFETCH(QString, item);
  QFETCH(QString, registeredName);
  // No such window class yet: the command fails with the null-object error,
  // which reaches the player as a message box.
  Choose(qPrintable(item));
  QCOMPARE(mMessages.size(), 1);
  QVERIFY(mMessages.first().contains(QString::fromUtf8(NilObjectException().what())));
  mMessages.clear();

  WindowRegistry::RegisterClass(registeredName, [] { return new StandInWindow; });
  Choose(qPrintable(item));
  const QPointer<DesktopWindow> shown = WindowRegistry::Find(registeredName);
  QVERIFY(shown);
  QVERIFY(shown->isVisible());
  shown->hide();
  Choose(qPrintable(item));
  QCOMPARE(WindowRegistry::Find(registeredName), shown.data());
  QVERIFY(shown->isVisible());
  delete shown.data();
}

void tst_winMainCommands::exitQuitsWithZeroAndWritesNothing() {
  Choose("FileChangeEmptyPeg");
  QTest::mousePress(mWindow->GameCanvas(), Qt::LeftButton, {}, HoleCentre(*mWindow, 2, 0));
  QVERIFY(!DesktopApplication::Current()->QuitRequested());
  Choose("FileQuit");
  QVERIFY(DesktopApplication::Current()->QuitRequested());
  QCOMPARE(DesktopApplication::Current()->ExitCode(), 0);
  QVERIFY(!SettingsFileExists());
}

int main(int argc, char** argv) { return RunWithGameWindow<tst_winMainCommands>(argc, argv); }
#include "tst_winmaincommands.moc"

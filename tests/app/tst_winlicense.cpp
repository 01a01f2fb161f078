#include "InfoWindowTestMain.h"

#include "EndOfLine.h"
#include "ExecutableDisplayName.h"
#include "MakerTexts.h"
#include "ShowsColour.h"
#include "SoftwareTitle.h"
#include "WindowRegistry.h"
#include "winLicense.h"

#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {
QStringList Lines(const QString& text) { return text.split(EndOfLine()); }

// Closing deletes the window later; tests that ask for the next one need it gone.
void CloseLicenseWindow() {
  if (WindowRegistry::Find(winLicense::RegisteredName)) {
    winLicense()->close();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}  // namespace

class tst_winLicense : public QObject {
  Q_OBJECT

private slots:
  void cleanup();

  void softwareTitle_data();
  void softwareTitle();

  void textHasTwentyTwoLines();
  void quotedLines_data();
  void quotedLines();
  void ownLinesFollowTheirForm();
  void emptyTitleLeavesTheLabelAlone();

  void windowShowsTheTextForThisProgram();
  void windowFrame();
  void okClosesAndTheNextRequestBuildsAFreshWindow();
  void openWindowIsFoundAgainWithTypedText();
  void controlsFollowTheirEdges_data();
  void controlsFollowTheirEdges();
  void selectionShowsOnlyWhileTheTextHasFocus_data();
  void selectionShowsOnlyWhileTheTextHasFocus();
};

void tst_winLicense::cleanup() { CloseLicenseWindow(); }

void tst_winLicense::softwareTitle_data() {
  QTest::addColumn<QString>("displayName");
  QTest::addColumn<QString>("title");
  QTest::newRow("name with extension") << "Orvane Peg.exe" << "Orvane Peg";
  QTest::newRow("name without extension") << "Orvane Peg" << "Orvane";
  QTest::newRow("exactly four characters") << "Peg!" << "";
  QTest::newRow("shorter than four") << "Peg" << "";
  QTest::newRow("empty") << "" << "";
  QTest::newRow("accented name") << QString::fromUtf8("Jeu de Société.exe") << QString::fromUtf8("Jeu de Société");
  // Four characters, not four UTF-16 units: each of these symbols takes two.
  QTest::newRow("symbols outside the basic plane") << QString::fromUtf8("Pegs🎯🎯🎯🎯") << "Pegs";
  QTest::newRow("only such symbols") << QString::fromUtf8("🎯🎯🎯🎯") << "";
}

void tst_winLicense::softwareTitle() {
  QFETCH(QString, displayName);
  QFETCH(QString, title);
  QCOMPARE(SoftwareTitle(displayName), title);
}

void tst_winLicense::textHasTwentyTwoLines() {
  const QString text = winLicense::LicenseText(QStringLiteral("Orvane Peg"));
  QCOMPARE(text.count(EndOfLine()), 21);
  QVERIFY(!text.endsWith(EndOfLine()));
  const QStringList lines = Lines(text);
  QCOMPARE(lines.size(), 22);
  for (const int empty : {2, 5, 7, 9, 15, 18}) {
    QVERIFY2(lines.at(empty - 1).isEmpty(), qPrintable(QStringLiteral("line %1").arg(empty)));
  }
  for (const int full : {1, 3, 4, 6, 8, 10, 11, 12, 13, 14, 16, 17, 19, 20, 21, 22}) {
    QVERIFY2(!lines.at(full - 1).trimmed().isEmpty(), qPrintable(QStringLiteral("line %1").arg(full)));
  }
}

void tst_winLicense::quotedLines_data() {
  QTest::addColumn<int>("line");
  QTest::addColumn<QString>("text");
  QTest::newRow("3") << 3 << "Software Title: Orvane Peg";
  QTest::newRow("8") << 8
                     << QString::fromUtf8("💡 If you find this software useful, please consider supporting its "
                                          "development through a voluntary donation.");
  QTest::newRow("10") << 10 << QString::fromUtf8("\u2696\uFE0F Terms of Use");
  QTest::newRow("16") << 16 << QString::fromUtf8("\u26A0\uFE0F Disclaimer");
  QTest::newRow("19") << 19 << QString::fromUtf8("💬 Contact");
  QTest::newRow("20") << 20 << "For donations, commercial licensing, or inquiries, please visit:";
  QTest::newRow("21") << 21 << QString::fromUtf8("🌐 orvane.example");
  QTest::newRow("22") << 22 << QString::fromUtf8("\u2709\uFE0F support@orvane.example");
}

void tst_winLicense::quotedLines() {
  QFETCH(int, line);
  QFETCH(QString, text);
  QCOMPARE(Lines(winLicense::LicenseText(QStringLiteral("Orvane Peg"))).at(line - 1), text);
}

void tst_winLicense::ownLinesFollowTheirForm() {
  const QStringList lines = Lines(winLicense::LicenseText(QStringLiteral("Orvane Peg")));
  // A symbol, then one space, then the heading.
  const QList<uint> first = lines.at(0).toUcs4();
  QCOMPARE(QChar::category(char32_t(first.at(0))), QChar::Symbol_Other);
  QCOMPARE(first.at(1), uint(' '));
  QVERIFY(QChar::isLetter(char32_t(first.at(2))));
  for (int line = 11; line <= 14; ++line) {
    QVERIFY2(lines.at(line - 1).startsWith(QStringLiteral(" - ")), qPrintable(lines.at(line - 1)));
  }
  QVERIFY(lines.at(16).contains(QStringLiteral("\"as-is\"")));
  QVERIFY(lines.at(20).endsWith(MakerTexts::WebHost()));
  QVERIFY(lines.at(21).endsWith(MakerTexts::SupportEmail()));
}

void tst_winLicense::emptyTitleLeavesTheLabelAlone() {
  QCOMPARE(Lines(winLicense::LicenseText(SoftwareTitle(QStringLiteral("Peg!")))).at(2),
           QStringLiteral("Software Title: "));
}

void tst_winLicense::windowShowsTheTextForThisProgram() {
  class winLicense* window = winLicense();
  QVERIFY(window->isVisible());
  QCOMPARE(window->windowTitle(), QStringLiteral("License Agreement"));
  const QString shown = window->txtLicense()->toPlainText();
  QCOMPARE(shown, winLicense::LicenseText(SoftwareTitle(ExecutableDisplayName())));
  QCOMPARE(Lines(shown).at(2), QStringLiteral("Software Title: Orvane Peg"));
  // The variation selectors survive the trip through the text area.
  QCOMPARE(Lines(shown).at(9).at(1), QChar(0xFE0F));
  QCOMPARE(Lines(shown).at(15).at(1), QChar(0xFE0F));
  QCOMPARE(Lines(shown).at(21).at(1), QChar(0xFE0F));
}

void tst_winLicense::windowFrame() {
  class winLicense* window = winLicense();
  QVERIFY(QTest::qWaitForWindowExposed(window));
  QCOMPARE(window->Content()->size(), QSize(600, 576));
  const Qt::WindowFlags flags = window->windowFlags();
  QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
  QVERIFY(flags.testFlag(Qt::WindowTitleHint));
  QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

  QTextEdit* text = window->txtLicense();
  QCOMPARE(text->geometry(), QRect(0, 0, 600, 537));
  QVERIFY(!text->isReadOnly());
  QVERIFY(text->tabChangesFocus());
  QCOMPARE(text->focusPolicy() & Qt::TabFocus, 0);
  QCOMPARE(text->font().pixelSize(), 14);
  QCOMPARE(text->palette().color(QPalette::Base), QColor(Qt::white));
  QCOMPARE(text->palette().color(QPalette::Text), QColor(Qt::black));

  QPushButton* ok = window->btnOK();
  QCOMPARE(ok->geometry(), QRect(505, 543, 84, 24));
  QCOMPARE(ok->text(), QStringLiteral("OK"));
  QVERIFY(ok->font().bold());
  QCOMPARE(ok->font().pixelSize(), 15);
  QCOMPARE(ok->focusPolicy() & Qt::TabFocus, 0);
}

void tst_winLicense::okClosesAndTheNextRequestBuildsAFreshWindow() {
  QPointer<class winLicense> first = winLicense();
  QVERIFY(QTest::qWaitForWindowExposed(first));
  first->txtLicense()->clear();

  QTest::mouseClick(first->btnOK(), Qt::LeftButton);
  QVERIFY(!first->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(first.isNull());
  QVERIFY(!WindowRegistry::Find(winLicense::RegisteredName));

  class winLicense* second = winLicense();
  QVERIFY(second->isVisible());
  QCOMPARE(Lines(second->txtLicense()->toPlainText()).size(), 22);
}

void tst_winLicense::openWindowIsFoundAgainWithTypedText() {
  class winLicense* window = winLicense();
  QVERIFY(QTest::qWaitForWindowExposed(window));
  QTextEdit* text = window->txtLicense();
  text->moveCursor(QTextCursor::End);
  text->setFocus();
  QTest::keyClicks(text, QStringLiteral(" typed"));
  QVERIFY(text->toPlainText().endsWith(QStringLiteral("orvane.example typed")));

  window->hide();
  QCOMPARE(winLicense(), window);
  QVERIFY(winLicense()->txtLicense()->toPlainText().endsWith(QStringLiteral(" typed")));
  QCOMPARE(window->windowTitle(), QStringLiteral("License Agreement"));
}

void tst_winLicense::controlsFollowTheirEdges_data() {
  QTest::addColumn<QSize>("size");
  QTest::addColumn<QRect>("text");
  QTest::addColumn<QRect>("ok");
  QTest::newRow("larger") << QSize(800, 700) << QRect(0, 0, 800, 661) << QRect(705, 667, 84, 24);
  QTest::newRow("narrower") << QSize(300, 576) << QRect(0, 0, 300, 537) << QRect(205, 543, 84, 24);
  // The button keeps its right and bottom distances and reaches past the left edge.
  QTest::newRow("minimum") << QSize(64, 64) << QRect(0, 0, 64, 25) << QRect(-31, 31, 84, 24);
}

void tst_winLicense::controlsFollowTheirEdges() {
  QFETCH(QSize, size);
  QFETCH(QRect, text);
  QFETCH(QRect, ok);
  class winLicense* window = winLicense();
  QVERIFY(QTest::qWaitForWindowExposed(window));
  window->resize(size);
  QTRY_COMPARE(window->Content()->size(), size);
  QCOMPARE(window->txtLicense()->geometry(), text);
  QCOMPARE(window->btnOK()->geometry(), ok);
}

void tst_winLicense::selectionShowsOnlyWhileTheTextHasFocus_data() {
  QTest::addColumn<bool>("anotherWindow");
  QTest::newRow("focus on the OK button") << false;
  QTest::newRow("another window in front") << true;
}

void tst_winLicense::selectionShowsOnlyWhileTheTextHasFocus() {
  QFETCH(bool, anotherWindow);
  class winLicense* window = winLicense();
  QVERIFY(QTest::qWaitForWindowActive(window));
  QTextEdit* text = window->txtLicense();
  QWidget* page = text->viewport();
  // The reader clicks into the first line and selects three lines with the keyboard.
  QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(4, 4));
  QVERIFY(text->hasFocus());
  for (int line = 0; line < 3; ++line) {
    QTest::keyClick(text, Qt::Key_Down, Qt::ShiftModifier);
  }
  QVERIFY(text->textCursor().hasSelection());
  QVERIFY(ShowsColour(page->grab().toImage(), text->palette().color(QPalette::Active, QPalette::Highlight)));

  QWidget other;
  if (anotherWindow) {
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
  } else {
    window->btnOK()->setFocus();
  }
  QVERIFY(!text->hasFocus());
  const QImage unfocused = page->grab().toImage();

  QTextCursor cursor = text->textCursor();
  cursor.clearSelection();
  text->setTextCursor(cursor);
  QCOMPARE(unfocused, page->grab().toImage());
}

int main(int argc, char** argv) { return RunWithGameApplication<tst_winLicense>(argc, argv); }
#include "tst_winlicense.moc"

// The floor the game's start-up and memory are measured against: a bare Qt
// Widgets window of the game's size with a File/Help menu bar and one label.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Floor Window"));
  window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"), &application,
                                                                 &QApplication::quit);
  window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("About"));
  auto* label = new QLabel(QStringLiteral("Welcome"), &window);
  label->setAlignment(Qt::AlignCenter);
  window.setCentralWidget(label);
  label->setFixedSize(600, 500);
  window.show();
  return application.exec();
}

#include "DesktopWindow.h"

#include "UnhandledErrors.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <algorithm>

DesktopWindow::DesktopWindow(QWidget* parent) : QMainWindow(parent), mContent(new QWidget(this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setCentralWidget(mContent);
  mContent->installEventFilter(this);
}

void DesktopWindow::Construct() {
  Layout();
  CreateControls();
  AddMenuHandlers();
  Event_Opening();
  if (mVisibleWhenBuilt) {
    show();
  }
}

void DesktopWindow::SetContentSize(int width, int height) {
  mContent->resize(width, height);
  resize(width, height + (mMenuBar ? mMenuBar->sizeHint().height() : 0));
  CentreOnMainScreen();
}

void DesktopWindow::SetResizable(bool resizable, QSize minimum, QSize maximum) {
  if (resizable) {
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    mContent->setMinimumSize(minimum);
    mContent->setMaximumSize(maximum);
  } else {
    mContent->setFixedSize(mContent->size());
    layout()->setSizeConstraint(QLayout::SetFixedSize);
  }
}

void DesktopWindow::SetTitleBarButtons(bool close, bool minimize, bool maximize) {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  flags.setFlag(Qt::WindowCloseButtonHint, close);
  flags.setFlag(Qt::WindowMinimizeButtonHint, minimize);
  flags.setFlag(Qt::WindowMaximizeButtonHint, maximize);
  setWindowFlags(flags);
}

void DesktopWindow::SetBackgroundColor(const QColor& color, bool painted) {
  QPalette palette = mContent->palette();
  palette.setColor(QPalette::Window, color);
  mContent->setPalette(palette);
  mContent->setAutoFillBackground(painted);
}

void DesktopWindow::SetWindowMenuBar(QMenuBar* menuBar) {
  mMenuBar = menuBar;
  setMenuBar(menuBar);
}

void DesktopWindow::SetBackgroundPicture(const QPixmap& picture) {
  mBackgroundPicture = picture;
  mContent->update();
}

void DesktopWindow::AddControl(const QString& name, QWidget* control) {
  control->setObjectName(name);
  control->setParent(mContent);
  control->show();
}

void DesktopWindow::Anchor(QWidget* control, Qt::Edges edges) {
  const QRect box = control->geometry();
  const QMargins distances(box.left(), box.top(), mContent->width() - box.right() - 1,
                           mContent->height() - box.bottom() - 1);
  mAnchors.push_back({control, edges, distances});
}

bool DesktopWindow::AddMenuHandler(const QString& itemName, std::function<bool()> handler) {
  QAction* item = mMenuBar ? mMenuBar->findChild<QAction*>(itemName) : nullptr;
  if (!item) {
    return false;
  }
  connect(item, &QAction::triggered, this, [handler = std::move(handler)] { RunGuarded(handler); });
  return true;
}

void DesktopWindow::closeEvent(QCloseEvent* event) {
  RunGuarded([this] { Event_Closing(); });
  event->accept();
}

bool DesktopWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mContent) {
    if (event->type() == QEvent::Paint && !mBackgroundPicture.isNull()) {
      QPainter painter(mContent);
      painter.drawPixmap(0, 0, mBackgroundPicture);
    } else if (event->type() == QEvent::Resize) {
      FollowAnchors();
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void DesktopWindow::FollowAnchors() {
  const QSize area = mContent->size();
  for (const AnchoredControl& anchored : mAnchors) {
    if (!anchored.control) {
      continue;
    }
    QRect box = anchored.control->geometry();
    const QMargins& d = anchored.distances;
    if (anchored.edges & Qt::RightEdge) {
      const int right = area.width() - d.right() - 1;
      if (anchored.edges & Qt::LeftEdge) {
        box.setRight(right);
      } else {
        box.moveRight(right);
      }
    }
    if (anchored.edges & Qt::BottomEdge) {
      const int bottom = area.height() - d.bottom() - 1;
      if (anchored.edges & Qt::TopEdge) {
        box.setBottom(bottom);
      } else {
        box.moveBottom(bottom);
      }
    }
    anchored.control->setGeometry(box);
  }
}

// On a screen too small for the window, centring would push its title bar and
// menus off the top and left edges, out of the mouse's reach; there its
// top-left corner stays on the screen instead.
void DesktopWindow::CentreOnMainScreen() {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(area.center());
    move(std::max(frame.left(), area.left()), std::max(frame.top(), area.top()));
  }
}

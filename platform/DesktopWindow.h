#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <functional>
#include <vector>

#include <QMenuBar>

// A top-level window built in a fixed order: Layout (window properties),
// CreateControls (controls), AddMenuHandlers (menu commands), then Opening once.
// The hooks run from Construct(), not from the C++ constructor, so that the
// subclass's overrides are called. Controls sit on the content area (the central
// widget), whose size is the window's size as the game lays it out; a menu bar,
// if any, sits above it.
class DesktopWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit DesktopWindow(QWidget* parent = nullptr);

  // Runs the four construction hooks, then shows the window if Layout asked for it.
  void Construct();

  QWidget* Content() const { return mContent; }

  // Window properties, set from Layout.
  void SetContentSize(int width, int height);
  void SetResizable(bool resizable, QSize minimum = QSize(64, 64), QSize maximum = QSize(32000, 32000));
  void SetTitleBarButtons(bool close, bool minimize, bool maximize);
  void SetBackgroundColor(const QColor& color, bool painted);
  void SetVisibleWhenBuilt(bool visible) { mVisibleWhenBuilt = visible; }
  void SetWindowMenuBar(QMenuBar* menuBar);
  QMenuBar* WindowMenuBar() const { return mMenuBar; }

  // Drawn at its natural size at the top-left of the content area, behind the controls.
  void SetBackgroundPicture(const QPixmap& picture);
  QPixmap BackgroundPicture() const { return mBackgroundPicture; }

  // Controls are children of the content area and are found again by name.
  void AddControl(const QString& name, QWidget* control);
  template <class Control>
  Control* FindControl(const QString& name) const {
    return mContent->findChild<Control*>(name, Qt::FindDirectChildrenOnly);
  }

  // A control keeps its distances to the anchored edges of the content area when
  // the window is resized; with neither left nor right (top nor bottom) it keeps its place.
  void Anchor(QWidget* control, Qt::Edges edges);

  // Binds a handler to the menu item of that name in this window's menu bar.
  // Returns false when the bar has no such item.
  bool AddMenuHandler(const QString& itemName, std::function<bool()> handler);

protected:
  virtual void Layout() {}
  virtual void CreateControls() {}
  virtual void AddMenuHandlers() {}
  virtual void Event_Opening() {}
  virtual void Event_Closing() {}

  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct AnchoredControl {
    QPointer<QWidget> control;
    Qt::Edges edges;
    QMargins distances;  // to the content area's edges when anchored
  };

  void FollowAnchors();
  void CentreOnMainScreen();

  QWidget* mContent;
  QPointer<QMenuBar> mMenuBar;
  QPixmap mBackgroundPicture;
  std::vector<AnchoredControl> mAnchors;
  bool mVisibleWhenBuilt = true;
};

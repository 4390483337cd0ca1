/*
 * Implements the progress window. Create sizes it to its contents, places it and shows it; GoModal
 * disables the owner chain and installs an application-wide key filter; the work then calls
 * SetText, SetPosition and PeekAndPump between steps. A cancel by button, Escape or close box sets
 * the Cancelled flag and hides the window, after which PeekAndPump stops processing events, so the
 * work has to check Cancelled itself to stop. DestroyWindow undoes the modal state, and the
 * window's position is kept between runs through QSettings.
 */
#include "ui/CProgressWnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QVBoxLayout>
#include <cmath>

#include "ui/ControlIds.h"

namespace ostrin::ui {
namespace {

QSettings progressSettings() {
  return QSettings(QString::fromLatin1(ProgressSettingsOrganisation),
                   QString::fromLatin1(ProgressSettingsApplication));
}

// Rounds half up to a whole percentage of the range; an empty or inverted range gives 0 instead of
// dividing by zero. For lower 0 and upper 3, position 1 gives floor(33.33 + 0.5) = 33 and position
// 2 gives floor(66.67 + 0.5) = 67.
int roundedPercent(int position, int lower, int upper) {
  if (upper <= lower) return 0;
  return static_cast<int>(std::floor((position - lower) * 100.0 / (upper - lower) + 0.5));
}

}  // namespace

CProgressWnd::CProgressWnd()
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      text_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      cancelButton_(new QPushButton(QStringLiteral(" Cancel "), this)) {
  // Showing the tool window leaves the focus with the window that is doing the work.
  setAttribute(Qt::WA_ShowWithoutActivating);
  Identify(text_, 11, QStringLiteral("Progress text"));
  Identify(bar_, 12, QStringLiteral("Progress"));
  Identify(cancelButton_, 10, QStringLiteral("Cancel"));
  text_->setTextFormat(Qt::PlainText);
  text_->setWordWrap(false);
  text_->setMinimumWidth(390);
  // Leaves room for four lines, since the text is never wrapped.
  text_->setMinimumHeight(QFontMetrics(text_->font()).lineSpacing() * 4);
  text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  bar_->setTextVisible(false);

  auto* row = new QHBoxLayout;
  row->addWidget(bar_, 1);
  row->addSpacing(10);
  row->addWidget(cancelButton_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addWidget(text_);
  layout->addSpacing(10);
  layout->addLayout(row);
  connect(cancelButton_, &QPushButton::clicked, this, &CProgressWnd::cancel);
}

CProgressWnd::~CProgressWnd() {
  // A window still alive here, for example after a cancel outside the modal state, is torn down so
  // the owner chain is re-enabled and the position saved.
  if (exists_) DestroyWindow();
}

bool CProgressWnd::Create(QWidget* owner, const QString& title, bool smooth) {
  owner_ = owner;
  title_ = title;
  setWindowTitle(title_);
  setAccessibleName(title_);
  // Without smooth, the chunk style draws the bar as separate 8-pixel blocks.
  bar_->setStyleSheet(smooth ? QString() : QStringLiteral("QProgressBar::chunk { width: 8px; margin: 1px; }"));
  bar_->setRange(lower_, upper_);
  adjustSize();
  // Fixed to the size its contents need, so it cannot be resized.
  setFixedSize(sizeHint());
  exists_ = true;
  // Placed before show so the window never appears first at a default spot.
  restorePosition();
  show();
  return true;
}

void CProgressWnd::GoModal() {
  // A GoModal without an earlier Create first creates the window over the active window, titled
  // Progress, with a segmented bar.
  if (!exists_) Create(QApplication::activeWindow(), QStringLiteral("Progress"), false);
  // Walks up from the owner's window through each parent's window while each is enabled, ending on
  // the topmost window of that enabled run. Disabling it also disables its children, while this
  // window has no parent and stays usable.
  for (QWidget* window = owner_ ? owner_->window() : nullptr; window && window->isEnabled();) {
    disabledWindow_ = window;
    QWidget* parent = window->parentWidget();
    window = parent ? parent->window() : nullptr;
  }
  if (disabledWindow_) disabledWindow_->setEnabled(false);
  setEnabled(true);
  // The filter is installed only once, even when GoModal is called again.
  if (!modal_) qApp->installEventFilter(this);
  modal_ = true;
}

void CProgressWnd::SetRange(int lower, int upper) {
  lower_ = lower;
  upper_ = upper;
  bar_->setRange(lower, upper);
}

void CProgressWnd::SetStep(int step) { step_ = step; }

void CProgressWnd::SetText(std::string_view text) {
  SetText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void CProgressWnd::SetText(const QString& text) {
  if (!exists_) return;
  // Text is cut to 511 characters, and the accessible name repeats it so screen readers hear each
  // update.
  text_->setText(text.left(511));
  text_->setAccessibleName(text_->text());
}

int CProgressWnd::SetPosition(int position) {
  const int previous = position_;
  if (!exists_) return previous;
  // A window hidden by Hide comes back on the next position.
  if (isHidden()) Show();
  position_ = position;
  const int percent = roundedPercent(position, lower_, upper_);
  // The title is rewritten only when the rounded percentage changes, giving for example Saving
  // [42%].
  if (percent != percentShown_) {
    percentShown_ = percent;
    setWindowTitle(QStringLiteral("%1 [%2%]").arg(title_).arg(percent));
  }
  bar_->setValue(position);
  return previous;
}

void CProgressWnd::Show() {
  if (exists_ && isHidden()) show();
}

void CProgressWnd::Hide() {
  if (exists_ && isVisible()) hide();
}

void CProgressWnd::PeekAndPump() {
  if (modal_ && exists_ && isVisible() && !hasFocus()) setFocus();
  // After a cancel no more events are processed here, so further input waits in the queue until
  // the event loop runs again.
  if (!cancelled_) QCoreApplication::processEvents();
}

void CProgressWnd::DestroyWindow() {
  if (!exists_) return;
  savePosition();
  if (modal_) {
    modal_ = false;
    qApp->removeEventFilter(this);
    // Only the window that GoModal disabled is re-enabled, and the pointer is cleared so this
    // happens once.
    if (disabledWindow_) disabledWindow_->setEnabled(true);
    disabledWindow_ = nullptr;
  }
  exists_ = false;
  hide();
}

void CProgressWnd::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    cancel();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool CProgressWnd::eventFilter(QObject* watched, QEvent* event) {
  // Installed on the application while modal, the filter sees key presses for every object. It
  // swallows Escape by returning true and passes every other event on.
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) {
    return QWidget::eventFilter(watched, event);
  }
  cancel();
  return true;
}

void CProgressWnd::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps Qt from closing the widget, so the close box acts exactly like
  // Cancel.
  event->ignore();
  cancel();
}

void CProgressWnd::cancel() {
  if (!exists_) return;
  savePosition();
  cancelled_ = true;
  hide();
  // Outside the modal state exists_ stays true, and the window is torn down later.
  if (modal_) DestroyWindow();
  if (QWidget* main = owner_ ? owner_->window() : nullptr) main->activateWindow();
}

// Writes the position only when it moved: the settings store rewrites and
// syncs its whole file on every change, which every save would pay for.
void CProgressWnd::savePosition() {
  if (pos() == storedPosition_) return;
  storedPosition_ = pos();
  QSettings settings = progressSettings();
  settings.beginGroup(QStringLiteral("Settings"));
  settings.setValue(QStringLiteral("X"), pos().x());
  settings.setValue(QStringLiteral("Y"), pos().y());
}

void CProgressWnd::restorePosition() {
  QSettings settings = progressSettings();
  settings.beginGroup(QStringLiteral("Settings"));
  const int x = settings.value(QStringLiteral("X"), -1).toInt();
  const int y = settings.value(QStringLiteral("Y"), -1).toInt();
  // Recording what was read lets savePosition skip the write when the window was not moved.
  storedPosition_ = QPoint(x, y);
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect();
  // A stored -1, or a point outside the primary screen's width and height measured from the
  // origin, falls back to centring over the owner's window, or over the screen when there is no
  // owner.
  if (x >= 0 && x < area.width() && y >= 0 && y < area.height()) {
    move(x, y);
    return;
  }
  const QRect over = owner_ ? owner_->window()->frameGeometry() : area;
  move(over.center() - rect().center());
}

}  // namespace ostrin::ui

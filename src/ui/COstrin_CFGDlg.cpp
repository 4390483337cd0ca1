/*
 * Builds and runs the tool's main window: category buttons that open the editor dialogs, the
 * data-file group, the controller group whose buttons hand work to the session's comms worker, and
 * the status log with its progress bar. The constructor ties the window to the current Session: it
 * points the link at the chosen port, installs a GuiFrontEnd so that core code reports here, and
 * starts the worker. The worker's job notices come back queued onto this thread to enable or
 * disable the controller buttons. Closing passes through MayExit, which lists work that would be
 * lost, and stopController, which stops the worker and shuts the port.
 */
#include "ui/COstrin_CFGDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QVBoxLayout>
#include <optional>
#include <vector>

#include "editors/DataFile.h"
#include "datafile/DataFileName.h"
#include "datafile/FileIo.h"
#include "datafile/IniDocument.h"
#include "editors/AnalogDialog.h"
#include "editors/ConfigurationCheck.h"
#include "editors/CourtesyTonesDialog.h"
#include "editors/DtmfMemoriesDialog.h"
#include "editors/IdsDialog.h"
#include "editors/LogicAlarmsDialog.h"
#include "editors/MacrosDialog.h"
#include "editors/MessageMacrosDialog.h"
#include "editors/PortSwitchesDialog.h"
#include "editors/SchedClockDialog.h"
#include "editors/SpecialCodesDialog.h"
#include "editors/TimersDialog.h"
#include "link/SerialLink.h"
#include "model/ParameterStore.h"
#include "protocol/CommsWorker.h"
#include "protocol/Maintenance.h"
#include "protocol/Session.h"
#include "protocol/TransferButtons.h"
#include "ui/ApplicationIcon.h"
#include "ui/CAboutDlg.h"
#include "ui/CompareWindow.h"
#include "ui/ControlIds.h"
#include "ui/CoreText.h"
#include "ui/CProgressWnd.h"
#include "ui/GuiFrontEnd.h"
#include "ui/MainWindowToolTips.h"
#include "ui/OutcomeLine.h"
#include "ui/PortComboBox.h"
#include "ui/Prompts.h"

namespace ostrin::ui {
namespace {

// Enter presses the push button that has the focus; with the focus elsewhere
// it presses EXIT, the window's default button.
QPushButton* button(QWidget* parent, int id, const QString& caption) {
  // Identify attaches the control id that FindControl and the tab-order list later look up, and
  // gives the button its accessible name.
  auto* b = Identify(new QPushButton(caption, parent), id, OneLine(caption));
  b->setAutoDefault(true);
  return b;
}

QGroupBox* group(const QString& title) {
  auto* box = new QGroupBox(title);
  box->setAccessibleName(title);
  return box;
}

// The label of a box: its buddy, read out with it by screen readers.
QLabel* buddyLabel(const QString& text, QWidget* box) {
  auto* label = new QLabel(text);
  label->setBuddy(box);
  return label;
}

// The port choice is kept in QSettings under the organisation name with an empty application name.
QSettings portSettings() { return QSettings(QString::fromLatin1(PortSettingsOrganisation), QString()); }

// The port number of a Windows-style name "COMn" (read from its fourth character on).
int comNumber(const QString& name) { return name.mid(3).toInt(); }
bool isComName(const QString& name) { return name.startsWith(QLatin1String("COM"), Qt::CaseInsensitive); }

// The question Open DATA File asks before it takes a file that exists but holds
// no configuration (an empty, text or binary file) or cannot be read; nothing
// for a configuration, and for a new file (a name that does not exist yet).
std::optional<QString> questionBeforeOpening(const QString& path) {
  // A path that does not exist asks nothing here; OpenDataFileNamed asks about creating it
  // instead.
  if (!QFileInfo::exists(path)) return std::nullopt;
  const auto bytes = ReadWholeFile(path.toStdString());
  // A readable configuration opens without a question. An unreadable file and a file without a
  // configuration both ask, and differ only in the reason given.
  if (bytes && HoldsConfiguration(IniDocument::Parse(*bytes))) return std::nullopt;
  const QString what = bytes ? QStringLiteral("holds no Ostrin configuration") : QStringLiteral("cannot be read");
  return QStringLiteral("\"%1\" %2. OK opens it with every value at its default, and a save then writes the "
                        "configuration into it; Cancel keeps the data file in use.")
      .arg(QFileInfo(path).fileName(), what);
}

}  // namespace

// The array order is the on-screen order and the start of the tab order; the ids are not sorted.
// Because the array is a function-local static, the references to its entries that the button
// lambdas capture stay valid for the whole process.
const std::array<CategoryButton, 11>& CategoryButtons() {
  static const std::array<CategoryButton, 11> buttons{{
      {1009, "Timers", OpenDialog<Timers_Dialog>},
      {1008, "Courtesy Tones", OpenDialog<Courtesy_Tones>},
      {1007, "Macros", OpenDialog<Macros_Dialog>},
      {1006, "Scheduler/Clock", OpenDialog<Sched_Clock_Dialog>},
      {1005, "Analog", OpenDialog<Analog>},
      {1004, "IDs", OpenDialog<IDs>},
      {1003, "Messages", OpenDialog<Message_Macros>},
      {1012, "DTMF", OpenDialog<DTMF_Memory>},
      {1002, "Logic Alarms", OpenDialog<Logic_Alarms_Dialog>},
      {1001, "Special Codes", OpenDialog<Special_Codes_Dialog>},
      {1000, "Port Switches", OpenDialog<Port_Switches>},
  }};
  return buttons;
}

COstrin_CFGDlg::COstrin_CFGDlg(PortLister listPorts, const QString& preselectedPort, QWidget* parent)
    : QDialog(parent), frontEnd_(std::make_unique<GuiFrontEnd>(*this)), listPorts_(std::move(listPorts)) {
  setWindowTitle(QStringLiteral("Ostrin Configuration Tool v1.1.17 by Zelquin"));
  setAccessibleName(windowTitle());
  setWindowFlag(Qt::WindowMinMaxButtonsHint);
  setWindowIcon(ApplicationIcon());
  buildControls();
  // The start port is chosen before currentTextChanged is connected, so the start selection does
  // not write the settings through portSelected; the link's port name is set directly on the next
  // line instead.
  selectStartPort(preselectedPort);
  CurrentSession().Link().SetPortName(comPort_->SelectedLocation().toStdString());
  connect(comPort_, &QComboBox::currentTextChanged, this, &COstrin_CFGDlg::portSelected);
  SetTransferProgress(0);
  SetPendingCount(0);
  dataFileName_->setText(FromCoreText(CurrentDataFileName()));
  AppendStatus(QStringLiteral("Vexil v1.1.17\r\n"));
  ResetStore();
  InstallFrontEnd(frontEnd_.get());
  // The worker tells of its jobs from its own thread: carried into this one.
  CurrentSession().Worker().SetJobsObserver(
      [this] { QMetaObject::invokeMethod(this, &COstrin_CFGDlg::updateControllerButtons, Qt::QueuedConnection); });
  CurrentSession().Worker().Start();
  // The category buttons start disabled; EnableCategoryButtons turns them on, which opening a data
  // file does.
  setCategoryButtonsEnabled(false);
}

// The worker is stopped while the front end is still installed, and only then is the front end
// removed.
COstrin_CFGDlg::~COstrin_CFGDlg() {
  stopController();
  InstallFrontEnd(nullptr);
}

// Stops the comms worker and closes the port. A report of the worker still
// waiting for this thread is given up (the front end is closing), so the
// worker ends without this thread pumping events.
void COstrin_CFGDlg::stopController() {
  frontEnd_->StartClosing();
  CommsWorker& worker = CurrentSession().Worker();
  worker.Stop();
  // The observer is cleared only after Stop, so the worker does not keep posting calls into a
  // window that is going away.
  worker.SetJobsObserver(nullptr);
  CurrentSession().Link().Shutdown();  // the window is gone: the next window opens its own port
}

void COstrin_CFGDlg::buildControls() {
  auto* exit = button(this, MainId::Exit, QStringLiteral("EXIT"));
  // Being the default button, EXIT takes Enter whenever the focus is not on another push button.
  exit->setDefault(true);
  connect(exit, &QPushButton::clicked, this, &COstrin_CFGDlg::exitProgram);
  // The About item's command id, on a button: X11 has no system menu to carry it.
  auto* about = button(this, MainId::About, QStringLiteral("About Ostrin_CFG..."));
  // The About box lives on the stack and runs with exec, with this window as its parent.
  connect(about, &QPushButton::clicked, this, [this] { CAboutDlg(this).exec(); });

  auto* columns = new QHBoxLayout;
  columns->addWidget(buildCategoryGroup());
  auto* middle = new QVBoxLayout;
  middle->addWidget(buildDataFileGroup());
  middle->addWidget(buildControllerGroup());
  columns->addLayout(middle);
  columns->addWidget(buildStatusGroup(), 1);

  outcome_ = new OutcomeLine(this);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(about);
  bottom->addWidget(outcome_, 1);
  bottom->addWidget(exit);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addLayout(bottom);
  // The tab order is set once every control exists, because FindControl looks the controls up by
  // id.
  followLayoutInTabOrder();
  AddMainWindowToolTips(this);
}

// Tab walks the window as it is read: the category column, the data file and
// the controller groups, the status log, then About and EXIT.
void COstrin_CFGDlg::followLayoutInTabOrder() {
  std::vector<int> order;
  for (const CategoryButton& category : CategoryButtons()) order.push_back(category.id);
  order.insert(order.end(), {MainId::OpenDataFile, MainId::SaveDataFile, MainId::DataFileName, MainId::ShowFullPath,
                             MainId::PendingCount, MainId::ComPort, MainId::UploadAll, MainId::Download,
                             MainId::Commit, MainId::DownloadAllYes, MainId::GetVersion, MainId::IgnoreVersion,
                             MainId::Restart, MainId::SetClock, MainId::DefaultAll, MainId::EraseAll,
                             CompareId::Button, MainId::StatusLog, MainId::Percentage, MainId::EraseStatus,
                             MainId::CancelComms, MainId::About, MainId::Exit});
  // Each neighbouring pair is linked, so Tab moves from order[0] to order[1] and so on, from the
  // first category button to EXIT.
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(FindControl(this, order[i - 1]), FindControl(this, order[i]));
  }
}

QWidget* COstrin_CFGDlg::buildCategoryGroup() {
  auto* box = group(QStringLiteral("Select Configuration Category:"));
  auto* grid = new QVBoxLayout(box);
  for (const CategoryButton& category : CategoryButtons()) {
    auto* b = button(box, category.id, QString::fromLatin1(category.caption));
    b->setMinimumHeight(30);
    // category refers into the static array, so capturing it by reference stays valid for the life
    // of the window.
    connect(b, &QPushButton::clicked, this, [this, &category] { openCategory(category); });
    grid->addWidget(b);
  }
  grid->addStretch(1);
  return box;
}

QWidget* COstrin_CFGDlg::buildDataFileGroup() {
  auto* box = group(QStringLiteral("Data File"));
  auto* open = button(box, MainId::OpenDataFile, QStringLiteral("Open\nDATA\nFile"));
  auto* save = button(box, MainId::SaveDataFile, QStringLiteral("Save\nDATA\nFile"));
  auto* fullPath = button(box, MainId::ShowFullPath, QStringLiteral("Show Full Path"));
  connect(open, &QPushButton::clicked, this, &COstrin_CFGDlg::openDataFile);
  connect(save, &QPushButton::clicked, this, &COstrin_CFGDlg::saveDataFile);
  connect(fullPath, &QPushButton::clicked, this, &COstrin_CFGDlg::showFullPath);

  // Both fields are read-only displays: the code sets their texts, and the user never edits them.
  dataFileName_ = Identify(new QLineEdit(box), MainId::DataFileName, QStringLiteral("Data File:"));
  dataFileName_->setReadOnly(true);
  dataFileName_->setMinimumWidth(180);
  pendingCount_ = Identify(new QLineEdit(box), MainId::PendingCount, QStringLiteral("Number of Pending Changes:"));
  pendingCount_->setReadOnly(true);
  pendingCount_->setMaximumWidth(70);

  auto* grid = new QGridLayout(box);
  grid->addWidget(open, 0, 0, 3, 1);
  grid->addWidget(save, 0, 1, 3, 1);
  grid->addWidget(buddyLabel(QStringLiteral("Data File:"), dataFileName_), 0, 2);
  grid->addWidget(dataFileName_, 0, 3);
  grid->addWidget(fullPath, 1, 3);
  grid->addWidget(buddyLabel(QStringLiteral("Number of\nPending Changes:"), pendingCount_), 2, 2);
  grid->addWidget(pendingCount_, 2, 3, Qt::AlignLeft);
  return box;
}

QWidget* COstrin_CFGDlg::buildControllerGroup() {
  auto* box = group(QStringLiteral("Ostrin"));
  auto* portBox = group(QStringLiteral("COM Port Selection:"));
  // The port box gets the lister so that it can enumerate the available ports itself.
  comPort_ = Identify(new PortComboBox(listPorts_, portBox), MainId::ComPort, QStringLiteral("COM Port Selection:"));
  comPort_->setMinimumWidth(200);
  // Enter in the port box takes the typed port; it does not press EXIT.
  comPort_->installEventFilter(this);
  (new QVBoxLayout(portBox))->addWidget(comPort_);

  auto* downloadAll = group(QStringLiteral("Download All Parameters"));
  downloadAllYes_ = Identify(new QCheckBox(QStringLiteral("Yes"), downloadAll), MainId::DownloadAllYes,
                             QStringLiteral("Download All Parameters: Yes"));
  (new QVBoxLayout(downloadAll))->addWidget(downloadAllYes_);

  auto* fwVersion = group(QStringLiteral("FW Version"));
  ignoreVersion_ = Identify(new QCheckBox(QStringLiteral("Ignore"), fwVersion), MainId::IgnoreVersion,
                            QStringLiteral("FW Version: Ignore"));
  auto* getVersion = button(fwVersion, MainId::GetVersion, QStringLiteral("Get Version"));
  connect(getVersion, &QPushButton::clicked, this, [] { GetVersionButton(); });
  auto* fwLayout = new QHBoxLayout(fwVersion);
  fwLayout->addWidget(getVersion);
  fwLayout->addWidget(ignoreVersion_);

  auto* defaultBox = group(QStringLiteral("Default All CFG"));
  auto* defaultAll = button(defaultBox, MainId::DefaultAll, QStringLiteral("DEFAULT"));
  (new QVBoxLayout(defaultBox))->addWidget(defaultAll);
  auto* eraseBox = group(QStringLiteral("ERASE All NVM"));
  auto* eraseAll = button(eraseBox, MainId::EraseAll, QStringLiteral("ERASE"));
  (new QVBoxLayout(eraseBox))->addWidget(eraseAll);
  auto* upload = button(box, MainId::UploadAll, QStringLiteral("Upload ALL\nFrom Ostrin"));
  auto* download = button(box, MainId::Download, QStringLiteral("Download\nTo Ostrin"));
  auto* commit = button(box, MainId::Commit, QStringLiteral("Commit Ostrin Changes"));
  auto* restart = button(box, MainId::Restart, QStringLiteral("Restart Ostrin"));
  auto* setClock = button(box, MainId::SetClock, QStringLiteral("Set Clock"));
  connect(defaultAll, &QPushButton::clicked, this, [] { DefaultAllButton(); });
  connect(eraseAll, &QPushButton::clicked, this, [] { EraseAllButton(); });
  // The Ignore box is read at each click, not when the button is built, so its current state
  // always applies.
  connect(upload, &QPushButton::clicked, this, [this] { UploadAllButton(ignoreVersion_->isChecked()); });
  connect(download, &QPushButton::clicked, this, [this] {
    // The check runs over the same set the download would send: every parameter when Yes is
    // ticked, otherwise only the pending ones. When it fails, a message has been shown and nothing
    // is queued.
    if (!ValuesFitTheController(downloadAllYes_->isChecked())) return;
    DownloadButton(ignoreVersion_->isChecked(), downloadAllYes_->isChecked());
  });
  connect(commit, &QPushButton::clicked, this, [this] { CommitButton(ignoreVersion_->isChecked()); });
  connect(restart, &QPushButton::clicked, this, [] { RestartButton(); });
  connect(setClock, &QPushButton::clicked, this, [] { SetClockButton(); });
  auto* compare = button(box, CompareId::Button, QStringLiteral("Compare with Ostrin"));
  connect(compare, &QPushButton::clicked, this, [this] { CompareButton(ignoreVersion_->isChecked()); });

  auto* grid = new QGridLayout(box);
  grid->addWidget(portBox, 0, 0, 1, 2);
  grid->addWidget(upload, 1, 0);
  grid->addWidget(download, 1, 1);
  grid->addWidget(downloadAll, 2, 1);
  grid->addWidget(commit, 2, 0);
  grid->addWidget(fwVersion, 3, 0, 1, 2);
  grid->addWidget(restart, 4, 0);
  grid->addWidget(setClock, 4, 1);
  grid->addWidget(defaultBox, 5, 0);
  grid->addWidget(eraseBox, 5, 1);
  grid->addWidget(compare, 6, 0, 1, 2);
  return box;
}

QWidget* COstrin_CFGDlg::buildStatusGroup() {
  auto* box = group(QStringLiteral("Communication Status"));
  statusLog_ = Identify(new QPlainTextEdit(box), MainId::StatusLog, QStringLiteral("Communication Status"));
  statusLog_->setReadOnly(true);
  statusLog_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  statusLog_->setLineWrapMode(QPlainTextEdit::NoWrap);
  statusLog_->setMinimumWidth(420);
  // A range of 0 to 100 matches the percentages that SetTransferProgress receives.
  progressBar_ = Identify(new QProgressBar(box), MainId::ProgressBar, QStringLiteral("Transfer progress"));
  progressBar_->setRange(0, 100);
  progressBar_->setTextVisible(false);
  progressBar_->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: rgb(0, 255, 0); }"));
  percentage_ = Identify(new QLineEdit(box), MainId::Percentage, QStringLiteral("Transfer percentage"));
  percentage_->setReadOnly(true);
  percentage_->setMaximumWidth(60);
  auto* erase = button(box, MainId::EraseStatus, QStringLiteral("Erase Status Window"));
  connect(erase, &QPushButton::clicked, this, &COstrin_CFGDlg::eraseStatusWindow);
  auto* cancel = button(box, MainId::CancelComms, QStringLiteral("Cancel  Comms"));
  // Cancel goes straight to the worker and is not among the buttons that updateControllerButtons
  // disables, so it can still be pressed while a job runs.
  connect(cancel, &QPushButton::clicked, this, [] { CurrentSession().Worker().CancelComms(); });

  auto* progressRow = new QHBoxLayout;
  progressRow->addWidget(progressBar_, 1);
  progressRow->addWidget(percentage_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(erase);
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(statusLog_, 1);
  layout->addLayout(progressRow);
  layout->addLayout(buttons);
  return box;
}

// A port given from outside takes precedence over the remembered one.
void COstrin_CFGDlg::selectStartPort(const QString& preselectedPort) {
  if (preselectedPort.isEmpty()) {
    selectRememberedPort();
  } else {
    comPort_->SelectLocation(preselectedPort);
  }
}

// The remembered port: a COMn number as on Windows (the first entry that
// begins with its name), or a device path or network URL, kept in the list
// while no enumeration lists it.
void COstrin_CFGDlg::selectRememberedPort() {
  QSettings settings = portSettings();
  QString text = QStringLiteral("COM1");
  // The first run stores port 1. portSelected writes only when the key already exists, so creating
  // it here is what lets later selections be remembered.
  if (!settings.contains(QString::fromLatin1(PortSettingsKey))) {
    settings.setValue(QString::fromLatin1(PortSettingsKey), 1);
  } else {
    const QVariant value = settings.value(QString::fromLatin1(PortSettingsKey));
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    if (isNumber) {
      // Only the low byte is kept: a stored 260 selects COM4.
      text = QStringLiteral("COM%1").arg(number & 0xFF);
    } else if (const QString path = value.toString().trimmed(); !path.isEmpty()) {
      comPort_->SelectLocation(path);
      return;
    }
  }
  // When no entry starts with the COM name, the first entry is used; an empty list leaves nothing
  // selected.
  if (!comPort_->SelectByPrefix(text) && comPort_->count() > 0) comPort_->setCurrentIndex(0);
}

void COstrin_CFGDlg::portSelected() {
  const QString name = comPort_->SelectedLocation();
  // The link follows every change of selection, whether or not the settings are updated below.
  CurrentSession().Link().SetPortName(name.toStdString());
  QSettings settings = portSettings();
  if (!settings.contains(QString::fromLatin1(PortSettingsKey))) return;
  if (isComName(name)) {
    // A COM name is stored as its number (COM3 as 3), the Windows form; any other name is stored
    // as its text.
    settings.setValue(QString::fromLatin1(PortSettingsKey), comNumber(name) & 0xFF);
  } else {
    settings.setValue(QString::fromLatin1(PortSettingsKey), name);
  }
}

// The log follows its last line but keeps its start column in view: moving
// the text cursor to the end would scroll sideways to a long line's end.
void COstrin_CFGDlg::AppendStatus(const QString& text) {
  QString lines = text;
  // Core texts end their lines with "\r\n", as the start-up line does; converting them keeps the
  // CR from showing up as an extra line break.
  lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  QTextCursor end(statusLog_->document());
  end.movePosition(QTextCursor::End);
  end.insertText(lines);
  // The vertical bar goes to the last line and the horizontal bar back to the first column.
  statusLog_->verticalScrollBar()->setValue(statusLog_->verticalScrollBar()->maximum());
  statusLog_->horizontalScrollBar()->setValue(statusLog_->horizontalScrollBar()->minimum());
}

QString COstrin_CFGDlg::StatusText() const {
  // Queued reports are drawn first, so the returned text includes reports that have arrived but
  // are not yet shown.
  frontEnd_->DrawQueuedReports();
  return statusLog_->toPlainText();
}

void COstrin_CFGDlg::SetTransferProgress(int percent) {
  progressBar_->setValue(percent);
  // The text mirrors the bar: 42 shows as "42%".
  percentage_->setText(QStringLiteral("%1%").arg(percent));
}

void COstrin_CFGDlg::SetPendingCount(int count) { pendingCount_->setText(QString::number(count)); }

void COstrin_CFGDlg::EnableCategoryButtons() { setCategoryButtonsEnabled(true); }

void COstrin_CFGDlg::setCategoryButtonsEnabled(bool enabled) {
  for (const CategoryButton& category : CategoryButtons()) FindControl(this, category.id)->setEnabled(enabled);
}

void COstrin_CFGDlg::openCategory(const CategoryButton& button) {
  // Once openDialog returns, the main window is raised again and the pending count is read afresh,
  // since the dialog may have changed it.
  button.openDialog(this);
  activateWindow();
  SetPendingCount(CountPending());
}

void COstrin_CFGDlg::openDataFile() {
  const auto path = CurrentPrompts().OpenDataFileName(this);
  if (path) openChosenDataFile(*path);
}

bool COstrin_CFGDlg::OpenDataFileNamed(const QString& path) {
  // The path is made absolute so that the question and OpenDataFile both see the full name.
  const QString absolute = QFileInfo(path).absoluteFilePath();
  if (!QFileInfo::exists(absolute)) {
    const QString create = QStringLiteral("%1\nThis file does not exist.\nDo you want to create it?").arg(absolute);
    // Cancel leaves the data file in use unchanged and returns false.
    if (!CurrentPrompts().OkCancel(this, create, QStringLiteral("Open"))) return false;
  }
  return openChosenDataFile(absolute);
}

bool COstrin_CFGDlg::openChosenDataFile(const QString& path) {
  const auto question = questionBeforeOpening(path);
  if (question && !CurrentPrompts().OkCancel(this, *question, QStringLiteral("Open DATA File"))) return false;
  // The field shows only the file name; Show Full Path gives the full path.
  dataFileName_->setText(QFileInfo(path).fileName());
  OpenDataFile(path.toStdString());
  EnableCategoryButtons();
  return true;
}

void COstrin_CFGDlg::saveDataFile() {
  const auto path = CurrentPrompts().SaveDataFileName(this);
  if (!path) {
    activateWindow();
    return;
  }
  // The progress window is created, made modal, shown and given its range and step before
  // SaveDataFile receives it.
  CProgressWnd progress;
  progress.Create(this, QStringLiteral("Save ALL"), true);
  progress.GoModal();
  progress.Show();
  progress.SetRange(0, 100);
  progress.SetStep(1);
  const QString previousName = dataFileName_->text();
  // The new name is shown while saving and the old one is put back if the save fails, so the field
  // names the file actually in use.
  dataFileName_->setText(QFileInfo(*path).fileName());
  const SaveResult result = SaveDataFile(path->toStdString(), &progress);
  progress.Hide();
  // PeekAndPump runs the events that are waiting after the hide, before the result message
  // appears.
  progress.PeekAndPump();
  if (result.ok()) {
    CurrentPrompts().Message(
        this, QStringLiteral("INFORMATION: Data File in use is now %1").arg(QFileInfo(*path).fileName()), QString());
  } else {
    dataFileName_->setText(previousName);
    CurrentPrompts().Message(this, QStringLiteral("ERROR: Data File was not saved.\n%1").arg(FromCoreText(result.reason)),
                             QString());
  }
  progress.DestroyWindow();
  activateWindow();
}

void COstrin_CFGDlg::showFullPath() { CurrentPrompts().Message(this, FromCoreText(CurrentDataFileName()), QString()); }

void COstrin_CFGDlg::AnnounceOutcome(const QString& text) {
  frontEnd_->DrawQueuedReports();
  outcome_->Announce(text);
}

void COstrin_CFGDlg::eraseStatusWindow() {
  frontEnd_->DrawQueuedReports();
  statusLog_->clear();
  SetTransferProgress(0);
}

void COstrin_CFGDlg::exitProgram() {
  // Nothing happens if the user cancels the loss warning. Otherwise the dialog is accepted, and
  // then the worker is stopped and the port shut down.
  if (!MayExit()) return;
  accept();
  stopController();
}

void COstrin_CFGDlg::reject() {
  if (!MayExit()) return;
  // Esc or the close box comes here instead of exitProgram. The front end starts closing at once,
  // and the destructor stops the worker later.
  frontEnd_->StartClosing();
  QDialog::reject();
}

// A value that a record's message cannot carry would reach the controller cut
// or wrapped while the download reports success: nothing is sent instead.
bool COstrin_CFGDlg::ValuesFitTheController(bool downloadAll) {
  std::vector<ParameterNumber> numbers;
  // The numbers follow TransferOrder, so problems are reported in transfer order.
  for (const ParameterNumber n : TransferOrder()) {
    if (downloadAll || IsPending(n)) numbers.push_back(n);
  }
  const std::vector<ConfigurationProblem> problems = CheckConfiguration(numbers);
  if (problems.empty()) return true;
  QStringList lines;
  for (const ConfigurationProblem& problem : problems) lines << FromCoreText(problem.Text());
  CurrentPrompts().Message(this,
                           QStringLiteral("The Ostrin cannot hold these values; nothing was sent:\n\n%1\n\n"
                                          "Correct them in their category dialogs, then download again.")
                               .arg(lines.join(QLatin1Char('\n'))),
                           QStringLiteral("Download To Ostrin"));
  return false;
}

QString COstrin_CFGDlg::WorkLostOnExit() const {
  QStringList lost;
  // Each kind of loss adds one line; an empty result means nothing would be lost.
  if (CurrentSession().Worker().JobRunning()) {
    lost << QStringLiteral("A transfer with the Ostrin is running and would be cut off.");
  }
  if (const int pending = CountPending(); pending > 0) {
    lost << QStringLiteral("%1 pending change(s) have not been written to the Ostrin.").arg(pending);
  }
  if (CurrentDataFile().unsavedStoreData) {
    lost << QStringLiteral("Parameters read from the Ostrin or edited have not been saved to a data file.");
  }
  return lost.join(QLatin1Char('\n'));
}

bool COstrin_CFGDlg::MayExit() {
  const QString lost = WorkLostOnExit();
  if (lost.isEmpty()) return true;
  return CurrentPrompts().OkCancel(
      this, lost + QStringLiteral("\n\nPress OK to exit anyway, or Cancel to return to the tool."),
      QStringLiteral("EXIT"));
}

bool COstrin_CFGDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == comPort_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Consumed here, the key never reaches the dialog, so EXIT, the default button, is not
    // pressed.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  return QDialog::eventFilter(watched, event);
}

// The buttons that would start an exchange competing with a running job stand
// disabled while it runs.
void COstrin_CFGDlg::updateControllerButtons() {
  frontEnd_->DrawQueuedReports();  // a job's last reports show before its end does
  const bool idle = !CurrentSession().Worker().JobRunning();
  // The buttons change only when the idle state flips, so repeated notices with no change do no
  // further work after drawing the reports.
  if (controllerButtonsEnabled_ == idle) return;
  controllerButtonsEnabled_ = idle;
  for (const int id : {MainId::GetVersion, MainId::Restart, MainId::SetClock, MainId::DefaultAll, MainId::EraseAll,
                       MainId::UploadAll, MainId::Download, MainId::Commit, CompareId::Button}) {
    FindControl(this, id)->setEnabled(idle);
  }
  // Only on becoming idle, with the current Ignore box state.
  if (idle) OpenComparisonIfRead(this, ignoreVersion_->isChecked());
}

}  // namespace ostrin::ui

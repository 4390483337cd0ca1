/*
 * Shows how a configuration read from the Ostrin differs from the tool's stored keys, with one
 * table row per differing key, and lets the operator act on the result. Write these to Ostrin
 * checks that the differing parameters fit, saves the Ostrin's configuration as a backup beside
 * the data file, marks the differences pending and downloads them. Take the Ostrin's values copies
 * the image into the store without writing anything. OpenComparisonIfRead is the entry point: it
 * takes the image the comms worker holds and opens the window, which deletes itself when closed.
 */
#include "ui/CompareWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "datafile/DataFileName.h"
#include "editors/ConfigurationBackup.h"
#include "editors/ConfigurationCheck.h"
#include "model/FrontEnd.h"
#include "protocol/CommsWorker.h"
#include "protocol/TransferButtons.h"
#include "ui/ControlIds.h"
#include "ui/CoreText.h"
#include "ui/Prompts.h"
#include "protocol/Session.h"

namespace ostrin::ui {
namespace {

const QString Caption = QStringLiteral("Compare with Ostrin");


QPushButton* button(QWidget* parent, int id, const QString& caption, const QString& tip) {
  auto* b = Identify(new QPushButton(caption, parent), id, caption);
  b->setToolTip(tip);
  return b;
}

// Cells are enabled and selectable but never editable, because the flags leave out ItemIsEditable.
QTableWidgetItem* cell(const QString& text, const QString& tip = QString()) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (!tip.isEmpty()) item->setToolTip(tip);
  return item;
}

// Rebuilds an INI document from the saved key list, so the backup holds the Ostrin's keys by
// section and key.
IniDocument documentOf(const SavedKeys& keys) {
  IniDocument document;
  for (const IniDocument::Entry& entry : keys) document.Write(entry.section, entry.key, entry.value);
  return document;
}

}  // namespace

// Member initialisers run in declaration order, so controllerKeys_ and differences_ can read
// controller_ only because it is declared before them and is moved in first.
CompareWindow::CompareWindow(QWidget* parent, ConfigurationImage controller, bool ignoreVersion)
    : QDialog(parent),
      controller_(std::move(controller)),
      controllerKeys_(KeysOfImage(controller_)),
      differences_(CompareSavedKeys(controllerKeys_, StoreKeys())),
      ignoreVersion_(ignoreVersion) {
  setWindowTitle(Caption);
  Identify(this, CompareId::Window, Caption);
  // With no differences the summary says so and both acting buttons are disabled, which leaves
  // only Close.
  const bool same = differences_.empty();
  auto* summary = Identify(new QLabel(this), CompareId::Summary, QStringLiteral("Summary"));
  summary->setText(same ? QStringLiteral("The Ostrin holds the configuration of the tool.")
                        : QStringLiteral("%1 key(s) differ between the Ostrin and the tool.").arg(differences_.size()));
  table_ = Identify(new QTableWidget(this), CompareId::Table, QStringLiteral("Differences"));
  fillTable();

  auto* write = button(this, CompareId::WriteThese, QStringLiteral("Write these to Ostrin"),
                       QStringLiteral("Back up the Ostrin's configuration beside the data file, then write only "
                                      "these parameters to it"));
  auto* take = button(this, CompareId::TakeValues, QStringLiteral("Take the Ostrin's values"),
                      QStringLiteral("Replace the tool's values with the Ostrin's; nothing is written"));
  auto* close = button(this, CompareId::Close, QStringLiteral("Close"),
                       QStringLiteral("Close the comparison; nothing changes"));
  write->setEnabled(!same);
  take->setEnabled(!same);
  connect(write, &QPushButton::clicked, this, &CompareWindow::writeThese);
  connect(take, &QPushButton::clicked, this, &CompareWindow::takeValues);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(write);
  buttons->addWidget(take);
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary);
  layout->addWidget(table_, 1);
  layout->addLayout(buttons);
  resize(900, 480);
}

// A value's cell shows it in words; its tip, as the data file holds it.
void CompareWindow::fillTable() {
  table_->setColumnCount(4);
  table_->setHorizontalHeaderLabels(
      {QStringLiteral("Category"), QStringLiteral("Key"), QStringLiteral("Ostrin"), QStringLiteral("Tool")});
  table_->setRowCount(static_cast<int>(differences_.size()));
  int row = 0;
  // d.a fills the Ostrin column and d.b fills the Tool column, matching the order in which the two
  // key lists were passed to CompareSavedKeys.
  for (const KeyDifference& d : differences_) {
    table_->setItem(row, CategoryColumn, cell(FromCoreText(d.CategoryName())));
    table_->setItem(row, KeyColumn, cell(FromCoreText("[" + d.section + "] " + d.key)));
    table_->setItem(row, OstrinColumn, cell(FromCoreText(d.Words(d.a)), FromCoreText(KeyDifference::Text(d.a))));
    table_->setItem(row, StoreColumn, cell(FromCoreText(d.Words(d.b)), FromCoreText(KeyDifference::Text(d.b))));
    ++row;
  }
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->resizeColumnsToContents();
}

// Collects the parameter number of each differing key that has a description, listing each number
// once even when several of its keys differ. Keys without a description add nothing, so valuesFit
// never checks them.
std::vector<ParameterNumber> CompareWindow::differingParameters() const {
  std::vector<ParameterNumber> numbers;
  for (const KeyDifference& d : differences_) {
    const DataFileKey* described = d.Described();
    if (described && std::find(numbers.begin(), numbers.end(), described->number) == numbers.end()) {
      numbers.push_back(described->number);
    }
  }
  return numbers;
}

bool CompareWindow::valuesFit(const std::vector<ParameterNumber>& numbers) {
  // Only the parameters that differ are checked.
  const std::vector<ConfigurationProblem> problems = CheckConfiguration(numbers);
  if (problems.empty()) return true;
  QStringList lines;
  // Each problem becomes one line of the message.
  for (const ConfigurationProblem& problem : problems) lines << FromCoreText(problem.Text());
  CurrentPrompts().Message(this,
                           QStringLiteral("The Ostrin cannot hold these values; nothing was sent:\n\n%1")
                               .arg(lines.join(QLatin1Char('\n'))),
                           Caption);
  return false;
}

bool CompareWindow::backUpController() {
  // Without a chosen data file there is no folder for the backup, so the write is refused before
  // anything is sent.
  if (!DataFileChosen()) {
    CurrentPrompts().Message(this,
                             QStringLiteral("Open or save a data file first: the Ostrin's configuration is saved "
                                            "beside it as a backup before anything is written."),
                             Caption);
    return false;
  }
  // The backup goes in the folder of the data file's absolute path, so a relative name resolves
  // against the current working directory.
  const std::string folder = std::filesystem::absolute(CurrentDataFileName()).parent_path().string();
  std::string reason;
  const auto path = WriteBackupFile(folder, documentOf(controllerKeys_), reason);
  // An empty result means the backup failed, and reason says why; the write stops there.
  if (!path) {
    CurrentPrompts().Message(
        this, QStringLiteral("The Ostrin's configuration could not be saved as a backup; nothing was sent.\n%1")
                  .arg(FromCoreText(reason)),
        Caption);
    return false;
  }
  CurrentFrontEnd().AppendStatus("The Ostrin's configuration is saved in " + *path + "\r\n");
  return true;
}

void CompareWindow::writeThese() {
  // Order matters here. A value that does not fit stops everything before a backup file is
  // written, and a failed backup stops everything before any key is marked pending.
  if (!valuesFit(differingParameters()) || !backUpController()) return;
  CurrentFrontEnd().SetPendingCount(MarkDifferencesPending(controller_));
  // The window closes only when DownloadButton returns true. Otherwise it stays open, and the keys
  // already marked pending stay marked.
  if (DownloadButton(ignoreVersion_, false)) accept();
}

void CompareWindow::takeValues() {
  // Nothing is sent to the Ostrin. The pending count is recounted from the store, the category
  // buttons are enabled and the outcome is announced.
  TakeIntoStore(controller_);
  CurrentFrontEnd().SetPendingCount(CountPending());
  CurrentFrontEnd().EnableCategoryButtons();
  CurrentFrontEnd().AnnounceOutcome("The Ostrin's values taken into the tool");
  accept();
}

void OpenComparisonIfRead(QWidget* mainWindow, bool ignoreVersion) {
  std::optional<ConfigurationImage> controller = CurrentSession().Worker().TakeControllerImage();
  // Returns silently when the worker has no image to give, so neither a window nor an outcome
  // appears.
  if (!controller) return;
  CurrentFrontEnd().AnnounceOutcome("Compare with Ostrin complete");
  auto* window = new CompareWindow(mainWindow, std::move(*controller), ignoreVersion);
  // open() shows the window modal to its parent without blocking this call, and WA_DeleteOnClose
  // frees the window when it closes, so nothing has to keep the pointer.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->open();
}

}  // namespace ostrin::ui

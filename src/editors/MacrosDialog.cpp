/*
 * Edits the macros one page of rows at a time, each row holding a macro's function numbers and
 * DTMF code. Beside them are a port's receiver macros, the ports a chosen macro may run from, and
 * a list of functions to insert. Each part is shown from the store and taken back into it through
 * paired show and take methods. The page buttons take the current page before switching and show
 * the new one after. Double-clicking a function, or pressing Enter or Space on it, inserts its
 * number into the steps box last edited or chosen.
 */
#include "editors/MacrosDialog.h"

#include <QEvent>
#include <QFontDatabase>
#include <QListWidget>
#include <QScrollBar>
#include <algorithm>

#include "datafile/DataFileName.h"
#include "editors/MacrosFile.h"
#include "model/ParameterStore.h"
#include "protocol/ValueRanges.h"
#include "speech/MacroFunctionCatalogue.h"
#include "ui/ControlIds.h"
#include "ui/ListInsertKeys.h"
#include "ui/Prompts.h"
#include "protocol/Session.h"

namespace ostrin::ui {

namespace {

// These are the control ids for the nine page buttons, then for each row its number, steps and
// code boxes.
constexpr std::array<int, 9> subsetIds{1168, 1169, 1206, 1170, 1171, 1172, 1173, 1174, 1175};
constexpr std::array<int, 10> numberIds{1176, 1179, 1181, 1183, 1185, 1187, 1189, 1191, 1193, 1195};
constexpr std::array<int, 10> stepsIds{1177, 1180, 1182, 1184, 1186, 1188, 1190, 1192, 1194, 1196};
constexpr std::array<int, 10> codeIds{1178, 1197, 1198, 1199, 1200, 1201, 1202, 1203, 1204, 1205};

// A row box is read as at most this many characters.
constexpr int rowTextLimit = 63;

}  // namespace

Macros_Dialog::Macros_Dialog(QWidget* parent) : CategoryDialog(parent, MacrosDescription()) {
  buildControls();
  if (!CurrentDataFile().controllerDataLoaded) Category().load();
  ShowMacroPage();
}

// The rows now show other macros after a subset is chosen: a double-clicked
// function waits until one of them is edited, instead of going into a macro
// that was never touched.
void Macros_Dialog::buildControls() {
  QStringList captions;
  // Captions run 1-10 through 81-90; for k = 8, 10k + 1 = 81 and 10k + 10 = 90.
  for (int k = 0; k < 9; ++k) captions << QStringLiteral("%1-%2").arg(10 * k + 1).arg(10 * k + 10);
  QHBoxLayout* subsets = PageButtons(subsetIds, captions, QStringLiteral("Macros "), CurrentSession().Dialogs().macroSubset,
                                     [this] { TakeMacroPage(); }, [this] {
                                       ShowMacroPage();
                                       lastStepsBox_ = nullptr;
                                     });

  const ChangeButtons buttons = SaveAndCancelButtons(1, 2, DefaultButton::Cancel, [this] { TakeMacroPage(); });
  auto* erase = Button(1208, QStringLiteral("Erase All Macros"));
  connect(erase, &QPushButton::clicked, this, [this] {
    CurrentPrompts().Message(this, QStringLiteral("Not yet Implimented."), windowTitle());
  });
  // The erase button goes first in the button row, ahead of the buttons already there.
  buttons.row->insertWidget(0, erase);
  QWidget* note = Note(QStringLiteral("ONLY decimal values can be entered !!!"));
  // The left column gets weight 3 against the function list's 2, so spare width is split 3:2.
  setLayout(Column({Row({{Column({subsets, buildRows(), note, buildReceiverMacros(), buildPortAssignments(), Stretch}), 3},
                         {buildFunctionList(), 2}}),
                    buttons.row}));
}

// Two groups with the same row structure side by side, so that each DTMF
// code box lines up with its macro's row.
QLayout* Macros_Dialog::buildRows() {
  auto* macroColumn = new QVBoxLayout;
  auto* codeColumn = new QVBoxLayout;
  for (std::size_t r = 0; r < RowCount; ++r) {
    numberBoxes_[r] = Edit(numberIds[r], QStringLiteral("Row %1 Macro Number").arg(r + 1));
    // The macro number is for display only; it follows the page and cannot be edited.
    numberBoxes_[r]->setReadOnly(true);
    // Wide enough for four digits plus 12 pixels of margin.
    numberBoxes_[r]->setMaximumWidth(numberBoxes_[r]->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    stepsBoxes_[r] = Edit(stepsIds[r], QString());
    // The filter lets eventFilter make this box the insert target on the events
    // ChoosesInsertTarget accepts.
    stepsBoxes_[r]->installEventFilter(this);
    // textEdited fires only on user edits, not on setText, so showing a page never makes a row the
    // insert target.
    connect(stepsBoxes_[r], &QLineEdit::textEdited, this, [this, r] { lastStepsBox_ = stepsBoxes_[r]; });
    codeBoxes_[r] = Edit(codeIds[r], QString());
    Inputs().ExpectLength(stepsBoxes_[r], rowTextLimit);  // a row is read as its first 63 characters
    // The first step shares its 16-bit word with the macro's allowed ports, so it has 13 bits.
    Inputs().ExpectNumberList(stepsBoxes_[r], QStringLiteral("function numbers"), MacroStepCount,
                              RangeOf(RangedField::FirstMacroStep).range, RangeOf(RangedField::MacroStep).range,
                              Latin1(NoMacroStepsText));
    Inputs().ExpectLength(codeBoxes_[r], MacroCodeLength);
    macroColumn->addLayout(Row({numberBoxes_[r], {stepsBoxes_[r], 1}}));
    codeColumn->addWidget(codeBoxes_[r]);
  }
  QGroupBox* macros = Group(QStringLiteral("Macros"));
  macros->setLayout(macroColumn);
  QGroupBox* codes = Group(QStringLiteral("DTMF Code"));
  codes->setLayout(codeColumn);
  // The macro group gets four parts of the width to the code group's one.
  return Row({{macros, 4}, {codes, 1}});
}

QWidget* Macros_Dialog::buildFunctionList() {
  auto* functions = Identify(new QListWidget(this), 1207, QStringLiteral("Function List"));
  functions->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  functions->setSelectionMode(QAbstractItemView::SingleSelection);
  std::size_t widest = 0;
  for (const std::string& line : MacroFunctionDisplayLines()) {
    functions->addItem(Latin1(line));
    widest = std::max(widest, line.size());
  }
  // Wide enough for all but a few long lines in the fixed font (those scroll),
  // beside the scroll bar; the full width would crowd out the macro rows.
  const int charWidth = functions->fontMetrics().horizontalAdvance(QLatin1Char('M'));
  // For example, with a widest line of 60 characters the list is 49 'M' widths wide, plus the
  // scroll bar's width and 8 pixels.
  functions->setMinimumWidth(charWidth * static_cast<int>(std::min<std::size_t>(widest, 48) + 1) +
                             functions->verticalScrollBar()->sizeHint().width() + 8);
  functions->setToolTip(QStringLiteral("Double-click a function, or press Enter or Space on it, to add its number "
                                       "to the macro row last edited."));
  connect(functions, &QListWidget::itemDoubleClicked, this, &Macros_Dialog::insertFunction);
  // Enter or Space on a row inserts its function just as a double-click does.
  InsertOnEnterOrSpace(functions, [this, functions](int row) { insertFunction(functions->item(row)); });
  return Group(QStringLiteral("Function List"),
               {Row({Label(QStringLiteral("Number:")), {Label(QStringLiteral("Function:")), 1}}), {functions, 1}});
}

// A receiver macro chosen is stored at once.
QWidget* Macros_Dialog::buildReceiverMacros() {
  auto* group = Group(QStringLiteral("Receiver Macros"));
  auto* grid = new QGridLayout(group);
  receiverPort_ = NumberCombo(1295, QStringLiteral("Port:"), 1, 3);
  LabeledRow(grid, 0, QStringLiteral("Port:"), receiverPort_);
  for (int row = 1; row <= 2; ++row) {
    const NumberKey& key = ReceiverMacroKeys()[std::size_t(row - 1)];
    auto* list = static_cast<QComboBox*>(Field(key, ReceiverFields));
    LabeledRow(grid, row, CaptionEnd(key.control.caption) + ':', list);
    WhenChosen(list, [this](int) { takeReceiverMacros(); });
  }
  grid->addWidget(Note(QStringLiteral("NOTE: To use Receiver Macros, you MUST enable via Macro command. "
                                      "(See Macro FN:s 358-363)")),
                  3, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  // Changing the port only shows that port's values; they are stored when a receiver list is
  // chosen.
  WhenChosen(receiverPort_, [this](int) { showReceiverMacros(); });
  return group;
}

QWidget* Macros_Dialog::buildPortAssignments() {
  auto* group = Group(QStringLiteral("Macro Port Assignments"));
  auto* grid = new QGridLayout(group);
  assignedMacro_ = NumberCombo(1298, QStringLiteral("Macro Number:"), 1, MacroCount);
  allowedPorts_ = Combo(1299, QStringLiteral("Ports Allowed To Run From:"), {});
  for (const AllowedPortsChoice& choice : AllowedPortsChoices) allowedPorts_->addItem(choice.listText, choice.attributes);
  LabeledRow(grid, 0, QStringLiteral("Macro Number:"), assignedMacro_);
  LabeledRow(grid, 1, QStringLiteral("Ports Allowed\nTo Run From:"), allowedPorts_);
  grid->setColumnStretch(1, 1);
  WhenChosen(assignedMacro_, [this](int) { showAllowedPorts(); });
  WhenChosen(allowedPorts_, [this](int) { takeAllowedPorts(); });
  return group;
}

// The chosen item's data is converted through MacroNumber, as the rows convert their macro
// numbers.
int Macros_Dialog::assignedMacroNumber() const { return MacroNumber(assignedMacro_->currentData().toInt()); }

void Macros_Dialog::ShowMacroPage() {
  // Row r shows macro first + r, and its accessible names carry that macro number so each box can
  // be told apart.
  const int first = firstMacro();
  for (std::size_t r = 0; r < RowCount; ++r) {
    const int macro = first + static_cast<int>(r);
    const MacroRecord record = GetMacro(MacroNumber(macro));
    numberBoxes_[r]->setText(NumberText(macro));
    stepsBoxes_[r]->setText(Latin1(MacroStepsText(record.steps)));
    codeBoxes_[r]->setText(Latin1(MacroCodeText(record)));
    stepsBoxes_[r]->setAccessibleName(QStringLiteral("Macro %1 Function Numbers").arg(macro));
    codeBoxes_[r]->setAccessibleName(QStringLiteral("Macro %1 DTMF Code").arg(macro));
  }
  showReceiverMacros();
  showAllowedPorts();
}

void Macros_Dialog::TakeMacroPage() {
  const int first = firstMacro();
  for (std::size_t r = 0; r < RowCount; ++r) {
    const int number = MacroNumber(first + static_cast<int>(r));
    MacroRecord record = GetMacro(number);
    const std::string steps = BoxBytes(stepsBoxes_[r], rowTextLimit);
    // Text equal to the no-steps placeholder stores an empty step list rather than being parsed.
    record.steps = steps == NoMacroStepsText ? MacroSteps{} : MacroTextToSteps(steps);
    SetMacroCodeFromText(record, BoxBytes(codeBoxes_[r], rowTextLimit));
    SetMacro(number, record);
  }
  // The receiver lists and the allowed-ports choice are stored along with the page, so Save and
  // page switches keep them too.
  takeReceiverMacros();
  takeAllowedPorts();
}

// With no port chosen the receiver lists show and store nothing.
void Macros_Dialog::showReceiverMacros() {
  // Port p's fields are read relative to 1000 x p; for example, the base is 3000 for port 3.
  if (receiverPort_->currentIndex() >= 0) ShowFields(ReceiverFields, 1000 * receiverPort_->currentData().toInt());
}

void Macros_Dialog::takeReceiverMacros() {
  if (receiverPort_->currentIndex() >= 0) TakeFields(ReceiverFields, 1000 * receiverPort_->currentData().toInt());
}

// Attributes that no choice has show "All Ports"; no choice stores them as "All Ports".
void Macros_Dialog::showAllowedPorts() {
  const std::uint32_t attributes = MacroAttributes(GetMacro(assignedMacroNumber()));
  // findData gives -1 for unmatched attributes, and max turns that into index 0.
  ShowValues([&] { allowedPorts_->setCurrentIndex(std::max(0, allowedPorts_->findData(attributes))); });
}

void Macros_Dialog::takeAllowedPorts() {
  MacroRecord record = GetMacro(assignedMacroNumber());
  SetMacroAttributes(record, allowedPorts_->currentIndex() < 0 ? 0 : allowedPorts_->currentData().toUInt());
  // The record is read fresh so that only its attributes change; its steps and code stay as
  // stored.
  SetMacro(assignedMacroNumber(), record);
}

// The function's number goes in at the cursor as a piece of its own: blanks
// are added where it would run into the neighbouring text, and an empty row
// ("NONE STORED") is replaced.
void Macros_Dialog::insertFunction(QListWidgetItem* item) {
  if (lastStepsBox_ == nullptr || item == nullptr) return;
  QLineEdit* box = lastStepsBox_;
  // Clearing the placeholder first makes the inserted number the row's only content.
  if (box->text() == Latin1(NoMacroStepsText)) box->clear();
  const QString text = box->text();
  const int at = box->cursorPosition();
  QString piece = NumberText(BoxNumber(item->text()));
  // For example, in "12 34" with the cursor after "12", number 7 gets only a leading blank, since
  // the next character is already a blank, giving "12 7 34".
  if (at > 0 && text.at(at - 1) != QLatin1Char(' ')) piece.prepend(QLatin1Char(' '));
  if (at < text.size() && text.at(at) != QLatin1Char(' ')) piece.append(QLatin1Char(' '));
  // Deselecting first keeps insert from replacing selected text.
  box->deselect();
  box->insert(piece);
}

bool Macros_Dialog::eventFilter(QObject* watched, QEvent* event) {
  if (ChoosesInsertTarget(event, lastStepsBox_ != nullptr)) {
    for (QLineEdit* box : stepsBoxes_) {
      // Only a steps box can become the target; events on other watched objects pass through
      // unchanged.
      if (box == watched) lastStepsBox_ = box;
    }
  }
  // The event always goes on to the base filter; this override never consumes it itself.
  return CategoryDialog::eventFilter(watched, event);
}

}  // namespace ostrin::ui

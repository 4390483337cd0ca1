/*
 * Shows ten DTMF memories at a time, picked by four group buttons. The chosen group is kept in the
 * session's dialog state, so it survives between openings. Switching groups first keeps the
 * visible lines into the store, then shows the new group. The Save button also keeps the current
 * group before its save. The digit list inserts tokens into the lines the VocabularyList tracks,
 * and the timing fields come from the category's DtmfTimingKeys table.
 */
#include "editors/DtmfMemoriesDialog.h"

#include <QListWidget>

#include "datafile/DataFileName.h"
#include "editors/DtmfMemoriesFile.h"
#include "editors/VocabularyList.h"
#include "model/ParameterStore.h"
#include "speech/CodeText.h"
#include "speech/SpeechTables.h"
#include "ui/ControlIds.h"
#include "protocol/Session.h"

namespace ostrin::ui {

namespace {

// Control ids of the four group buttons, in group order.
constexpr std::array<int, 4> groupIds{1317, 1318, 1319, 1320};
constexpr qsizetype lineLimit = 63;  // a line is read up to its 63rd character

// A digit's token: its character.
QString digitToken(int row) { return TokenText(DtmfDigitsToText(CodeList{1, {row}})); }

int memoryNumber(int group, int line) { return FirstDtmfMemory + 10 * group + line; }

}  // namespace

DTMF_Memory::DTMF_Memory(QWidget* parent) : CategoryDialog(parent, DtmfMemoriesDescription()) {
  auto* groups = Group(QStringLiteral("DTMF Memory SubSet Select"));
  const QStringList captions{"01-10", "11-20", "21-30", "31-40"};
  // Leaving a group calls keepGroup on the old group; showGroup then fills the boxes from the new
  // one.
  groups->setLayout(PageButtons(groupIds, captions, groups->title() + ": ", CurrentSession().Dialogs().dtmfMemorySubset,
                                [this] { keepGroup(CurrentSession().Dialogs().dtmfMemorySubset); }, [this] { showGroup(CurrentSession().Dialogs().dtmfMemorySubset); }));

  auto* memories = new QGridLayout;
  auto* list = Identify(new QListWidget(this), 1321, QStringLiteral("Digits:"));
  // Each entry is a digit followed by a space.
  for (const char digit : DtmfDigitTable) list->addItem(QString(QLatin1Char(digit)) + QLatin1Char(' '));
  auto* digits = new VocabularyList(list, digitToken);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    numbers_[i] = Edit(1297 + static_cast<int>(i), QStringLiteral("Memory number of line %1").arg(i + 1));
    numbers_[i]->setReadOnly(true);
    // Wide enough for five zeros, which is more than the largest number shown.
    numbers_[i]->setMaximumWidth(numbers_[i]->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    lines_[i] = Edit(1307 + static_cast<int>(i), QStringLiteral("DTMF digits of line %1").arg(i + 1));
    Inputs().ExpectLength(lines_[i], static_cast<int>(lineLimit));
    // Typed text is checked as DTMF digits, and the empty-memory text is also accepted.
    Inputs().ExpectCodes(lines_[i], TypedCodeKind::DtmfDigits, QString::fromLatin1(EmptyDtmfMemoryText));
    digits->Track(lines_[i]);
    memories->addWidget(numbers_[i], static_cast<int>(i), 0);
    memories->addWidget(lines_[i], static_cast<int>(i), 1);
  }
  memories->addLayout(Column({LabelFor(QStringLiteral("Digits:"), list), list}), 0, 2, static_cast<int>(lines_.size()), 1);
  memories->setColumnStretch(1, 1);

  const ChangeButtons buttons =
      SaveAndCancelButtons(1, 2, DefaultButton::Save, [this] { keepGroup(CurrentSession().Dialogs().dtmfMemorySubset); });
  buttons.row->insertWidget(0, buildTimings());
  setLayout(Column({groups, memories, buttons.row}));
  // If the controller data has not been loaded, the category is read from the data file before
  // anything is shown.
  if (!CurrentDataFile().controllerDataLoaded) Category().load();
  showGroup(CurrentSession().Dialogs().dtmfMemorySubset);
}

// "These are limited to 0-255 msecs": a value past that is refused, not cut.
QWidget* DTMF_Memory::buildTimings() {
  auto* timing = Group(QStringLiteral("DTMF Parameters"));
  auto* grid = new QGridLayout(timing);
  int row = 0;
  for (const NumberKey& key : DtmfTimingKeys()) FieldRow(grid, row++, key, QStringLiteral(":"));
  grid->addWidget(Note(QStringLiteral("These are limited to 0-255 msecs")), row, 0, 1, 3);
  return timing;
}

void DTMF_Memory::showGroup(int group) {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    lines_[i]->setText(Latin1(DtmfMemoryText(GetDtmfMemory(memoryNumber(group, static_cast<int>(i))))));
    // Numbers run on from group to group: group 1 shows 11 to 20.
    numbers_[i]->setText(NumberText(10 * group + 1 + static_cast<int>(i)));
  }
  // The timing fields use base 0, so their offsets are their parameter numbers.
  ShowFields(0, 0);
}

void DTMF_Memory::keepGroup(int group) {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // At most lineLimit bytes of each box are read before being converted into a memory.
    SetDtmfMemory(memoryNumber(group, static_cast<int>(i)), DtmfMemoryFromText(BoxBytes(lines_[i], lineLimit)));
  }
  TakeFields(0, 0);
}

}  // namespace ostrin::ui

/*
 * Shows ten of the 70 message macros at a time, each as an editable line of words, beside a
 * fixed-pitch list of the message vocabulary. The shared messageMacroSubset decides which ten are
 * shown. keepGroup parses the visible lines into the store and is handed to the page buttons and
 * to the save button. showGroup rewrites the lines and their numbers from the store for the subset
 * in force. Erase All empties all 70 macros as a baseline change and then refreshes the visible
 * lines.
 */
#include "editors/MessageMacrosDialog.h"

#include <QFontDatabase>
#include <QListWidget>

#include "datafile/DataFileName.h"
#include "editors/MessageMacrosFile.h"
#include "editors/VocabularyList.h"
#include "model/ParameterStore.h"
#include "speech/CodeText.h"
#include "speech/SpeechTables.h"
#include "ui/ControlIds.h"
#include "protocol/Session.h"

namespace ostrin::ui {

namespace {

constexpr std::array<int, 7> groupIds{1209, 1210, 1211, 1212, 1235, 1236, 1237};
constexpr qsizetype lineLimit = 63;  // a line is read up to its 63rd character

// A word's token: spaces inside it written as underscores.
QString wordToken(int row) {
  // The row indexes MessageWordTable in the list's order, so the clicked row picks the word. Its
  // code goes through the same text conversion as a macro line, as a one-code list.
  return TokenText(MessageCodesToText(CodeList{1, {MessageWordTable[static_cast<std::size_t>(row)].code}}));
}

int macroNumber(std::size_t line) { return FirstMessageMacro + 10 * CurrentSession().Dialogs().messageMacroSubset + static_cast<int>(line); }

}  // namespace

// Escape and the close box close the dialog without "Cancel Changes": no flag is cleared.
Message_Macros::Message_Macros(QWidget* parent)
    : CategoryDialog(parent, MessageMacrosDescription(), Escape::Closes) {
  buildControls();
  // The store is filled from the data file only while no controller data is loaded, and before
  // showGroup reads from it.
  if (!CurrentDataFile().controllerDataLoaded) Category().load();
  showGroup();
}

void Message_Macros::buildControls() {
  const QString title = QStringLiteral("Message MACRO SubSet Select");
  auto* groups = Group(title);
  const QStringList captions{"01-10", "11-20", "21-30", "31-40", "41-50", "51-60", "61-70"};
  // The same two steps the dialog uses elsewhere are given to the page buttons: storing the
  // visible lines and showing the selected ten.
  groups->setLayout(PageButtons(groupIds, captions, title + ": ", CurrentSession().Dialogs().messageMacroSubset, [this] { keepGroup(); },
                                [this] { showGroup(); }));

  auto* list = Identify(new QListWidget(this), 1234, QStringLiteral("Vocabulary  List"));
  // Fixed-pitch, so the right-aligned codes of "%3d  %s" line up in a column.
  list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  for (const MessageWord& entry : MessageWordTable) {
    list->addItem(QStringLiteral("%1  %2").arg(entry.code, 3).arg(Latin1(entry.word)));
  }
  auto* vocabulary = new VocabularyList(list, wordToken);

  auto* macros = new QGridLayout;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    numbers_[i] = Edit(1214 + static_cast<int>(i), QStringLiteral("Macro number of line %1").arg(i + 1));
    numbers_[i]->setReadOnly(true);
    numbers_[i]->setMaximumWidth(numbers_[i]->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    lines_[i] = Edit(1224 + static_cast<int>(i), QStringLiteral("Words of line %1").arg(i + 1));
    lines_[i]->setMinimumWidth(lines_[i]->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('M'))));
    vocabulary->Track(lines_[i]);
    // Uses the same 63-character limit that keepGroup reads with.
    Inputs().ExpectLength(lines_[i], static_cast<int>(lineLimit));
    Inputs().ExpectCodes(lines_[i], TypedCodeKind::MessageWords, QString::fromLatin1(EmptyMessageMacroText));
    macros->addWidget(numbers_[i], static_cast<int>(i), 0);
    macros->addWidget(lines_[i], static_cast<int>(i), 1);
  }
  macros->addLayout(Column({Row({Label(QStringLiteral("Number:")), {LabelFor(QStringLiteral("Vocabulary  List"), list), 1}}), list}), 0, 2,
                    static_cast<int>(lines_.size()), 1);
  macros->setColumnStretch(1, 1);

  auto* erase = Button(1213, QStringLiteral("Erase All Macros"));
  const ChangeButtons buttons = SaveAndCancelButtons(4, 3, DefaultButton::Cancel, [this] { keepGroup(); });
  connect(erase, &QPushButton::clicked, this, &Message_Macros::eraseAll);
  buttons.row->insertWidget(0, erase);
  setLayout(Column({groups, macros, buttons.row}));
}

void Message_Macros::showGroup() {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    lines_[i]->setText(Latin1(MessageMacroText(GetMessageMacro(macroNumber(i)))));
    // Numbers count from 1 across all 70, so subset 6 shows 61..70.
    numbers_[i]->setText(NumberText(macroNumber(i) - FirstMessageMacro + 1));
  }
}

void Message_Macros::keepGroup() {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // Each line is cut to lineLimit characters before it is parsed. A line reading exactly "NONE
    // STORED" stores the empty macro.
    SetMessageMacro(macroNumber(i), MessageMacroFromText(BoxBytes(lines_[i], lineLimit)));
  }
}

// The emptied macros become the baseline: no question, and no new pending changes.
void Message_Macros::eraseAll() {
  {
    // The inner braces end the scope before showGroup, so only the 70 erasing writes fall under
    // it.
    BaselineLoadScope baseline;
    for (int k = 0; k < MessageMacroCount; ++k) SetMessageMacro(FirstMessageMacro + k, MessageMacroRecord{});
  }
  showGroup();
}

}  // namespace ostrin::ui

/*
 * Edits one radio port at a time: its ID lists as text boxes, its CW and speech settings, and, for
 * each voice ID, an extra choice plus two special bits. The port buttons keep the current port
 * into the store before showing the next one. showPort and keepPort both offset every parameter by
 * base(). Each ID box feeds idTextChanged, which updates the word counter unless the session's
 * dialog state says to skip that box's first change.
 */
#include "editors/IdsDialog.h"

#include <QListWidget>
#include <algorithm>

#include "datafile/DataFileName.h"
#include "editors/IdsFile.h"
#include "editors/VocabularyList.h"
#include "model/ParameterStore.h"
#include "speech/CodeText.h"
#include "speech/SpeechTables.h"
#include "ui/ControlIds.h"
#include "protocol/Session.h"

namespace ostrin::ui {

namespace {

// One tag per ID box, by the box's index in IdListKeys.
constexpr std::array<const char*, 8> counterTags{"IID1", "IID2", "IID3", "PID1", "PID2", "PID3", "CWID1", "CWID2"};
// Control ids of the first special check box for voice IDs 1 to 3, in order (special2Ids holds the
// second).
constexpr std::array<int, 3> special1Ids{1277, 1275, 1279};
constexpr std::array<int, 3> special2Ids{1276, 1278, 1280};

const IdListKey& listKey(std::size_t box) { return IdListKeys()[box]; }
// Parses the box text as the kind of codes that box's key holds.
CodeList idCodes(std::size_t box, const QLineEdit* line) { return IdTextCodes(listKey(box), BoxBytes(line)); }

// A voice word's token: spaces inside it written as underscores.
QString wordToken(int row) { return TokenText(VoiceCodesToText(CodeList{1, {row}})); }

}  // namespace

IDs::IDs(QWidget* parent) : CategoryDialog(parent, IdsDescription()) {
  // counter_ is created by buildControls, so its text can only be set after this call.
  buildControls();
  counter_->setText(QStringLiteral("...Select ID..."));
  // If the controller data has not been loaded, the category is read from the data file before the
  // first port is shown.
  if (!CurrentDataFile().controllerDataLoaded) Category().load();
  showPort();
}

void IDs::buildControls() {
  auto* ports = Group(QStringLiteral("Radio Port Selection"));
  ports->setLayout(PageButtons(std::array{1163, 1164, 1165}, {"Port 1", "Port 2", "Port 3"}, QString(), selectedPort_,
                               [this] { keepPort(); }, [this] { showPort(); }));

  auto* list = Identify(new QListWidget(this), 1166, QStringLiteral("Vocabulary List"));
  for (const std::string_view word : VoiceWordTable) list->addItem(Latin1(word));
  auto* vocabulary = new VocabularyList(list, wordToken);

  auto* idGrid = new QGridLayout;
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    const QString caption = QString::fromLatin1(listKey(i).caption);
    ids_[i] = Edit(listKey(i).id, caption);
    // About the width of forty wide characters.
    ids_[i]->setMinimumWidth(ids_[i]->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('M'))));
    vocabulary->Track(ids_[i]);
    Inputs().ExpectCodes(ids_[i], listKey(i).kind == CodeKind::VoiceId ? TypedCodeKind::VoiceWords : TypedCodeKind::CwText);
    // i is captured by value, so each box reports its own index.
    connect(ids_[i], &QLineEdit::textChanged, this, [this, i] { idTextChanged(i); });
    LabeledRow(idGrid, static_cast<int>(i), caption, ids_[i]);
  }
  idGrid->setColumnStretch(1, 1);
  counter_ = Edit(1167, QStringLiteral("Words (max 22)"));
  counter_->setReadOnly(true);

  const std::span<const NumberKey> values = IdNumberKeys();  // CW speed, tone 1, tone 2, speech IDs, constant ID
  auto* cw = Group(QStringLiteral("CW"));
  auto* cwGrid = new QGridLayout(cw);
  for (int v = 0; v < 3; ++v) FieldRow(cwGrid, v, values[std::size_t(v)]);
  auto* speech = Group(QStringLiteral("Speech IDs"), {Field(values[3])});
  auto* constant = Group(QStringLiteral("Constant ID"),
                         {Field(values[4]), Note(QStringLiteral("NOTE: Enabling Constant ID means that an ID will be sent "
                                                                "every Pending ID timer interval regardless of the actual "
                                                                "repeater activity"))});
  QLayout* extras = buildExtras();
  const ChangeButtons buttons = SaveAndCancelButtons(1, 2, DefaultButton::Save, [this] { keepPort(); });
  setLayout(Column({ports,
                    Row({{idGrid, 1}, Column({LabelFor(QStringLiteral("Vocabulary List"), list), {list, 1}, LabelFor(QStringLiteral("Words (max 22)"), counter_), counter_})}),
                    Row({{cw, 0, Qt::AlignTop}, Column({speech, constant, Stretch}), {extras, 1}}), buttons.row}));
}

// Each voice ID's extra: a list of its choice, and the two specials as check boxes.
QLayout* IDs::buildExtras() {
  auto* extras = Group(QStringLiteral("ID Extras"));
  auto* extrasGrid = new QGridLayout(extras);
  auto* specials = Group(QStringLiteral("ID Extra Specials"));
  auto* specialsGrid = new QGridLayout(specials);
  for (std::size_t j = 0; j < extras_.size(); ++j) {
    const FieldControl& field = IdExtraKeys()[j].control;
    const QString voiceId = QStringLiteral("Voice ID %1").arg(j + 1);
    const QString special = QStringLiteral("ID Extra Specials: %1: ").arg(voiceId);
    Extra& extra = extras_[j];
    extra.choice = Combo(field.id, QString::fromLatin1(field.caption), {});
    // Each item's data is its choice index, which showPort matches against the stored extra.
    for (std::size_t c = 0; c < IdExtraChoices.size(); ++c) extra.choice->addItem(IdExtraChoices[c], int(c));
    extra.special1 = Check(special1Ids[j], QStringLiteral("1"), special + '1');
    extra.special2 = Check(special2Ids[j], QStringLiteral("2"), special + '2');
    const int row = static_cast<int>(j);
    extrasGrid->addWidget(LabelFor(voiceId, extra.choice), row, 0);
    extrasGrid->addWidget(extra.choice, row, 1);
    specialsGrid->addWidget(LabelFor(voiceId, extra.special1), row, 0);
    specialsGrid->addWidget(extra.special1, row, 1);
    specialsGrid->addWidget(extra.special2, row, 2);
  }
  specialsGrid->addWidget(Note(QStringLiteral("[1] Say if NVM Parameters were Restored or Recovered")), 3, 0, 1, 3);
  specialsGrid->addWidget(Note(QStringLiteral("[2] Say NVM Parameters Status")), 4, 0, 1, 3);
  specialsGrid->addWidget(Note(QStringLiteral("NOTE: ID Extra Specials indicate NVM Parameter Status and are always "
                                              "added to the END of a voice ID.")),
                          5, 0, 1, 3);
  return Column({extras, specials});
}

// Setting a box's text is a change notification even when the text stays the
// same, so the boxes' first-change flags and the counter see every show.
void IDs::showPort() {
  const int b = base();
  const PortListBlock lists = GetPortLists(b);
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    const QString text = Latin1(IdListText(lists, listKey(i)));
    if (ids_[i]->text() == text) {
      idTextChanged(i);
    } else {
      ids_[i]->setText(text);
    }
  }
  ShowFields(0, b);
  for (std::size_t j = 0; j < extras_.size(); ++j) {
    const std::int32_t extra = GetValue(b + IdExtraKeys()[j].offset).current;
    // The mask removes the special bits. findData returns -1 for a stored choice with no entry,
    // which leaves the box with no selection.
    extras_[j].choice->setCurrentIndex(extras_[j].choice->findData(extra & IdExtraChoiceMask));
    extras_[j].special1->setChecked((extra & IdExtraSpecial1Bit) != 0);
    extras_[j].special2->setChecked((extra & IdExtraSpecial2Bit) != 0);
  }
}

// A voice ID keeps at most 22 words; an ID extra whose stored choice has no
// entry in the list keeps that choice.
void IDs::keepPort() {
  const int b = base();
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    CodeList codes = idCodes(i, ids_[i]);
    // Voice IDs are cut to VoiceListCapacity codes; CW IDs keep their full length.
    if (listKey(i).kind == CodeKind::VoiceId) codes.count = std::min(codes.count, VoiceListCapacity);
    SetPortList(b + listKey(i).offset, codes);
  }
  TakeFields(0, b);
  for (std::size_t j = 0; j < extras_.size(); ++j) {
    const int number = b + IdExtraKeys()[j].offset;
    const QComboBox* choice = extras_[j].choice;
    // For example, choice 2 with box 1 checked stores 2 | IdExtraSpecial1Bit.
    std::int32_t extra = choice->currentIndex() >= 0 ? choice->currentData().toInt() : GetValue(number).current & IdExtraChoiceMask;
    if (extras_[j].special1->isChecked()) extra |= IdExtraSpecial1Bit;
    if (extras_[j].special2->isChecked()) extra |= IdExtraSpecial2Bit;
    SetValue(number, extra);
  }
}

void IDs::idTextChanged(std::size_t box) {
  // Each box's flag in the session swallows one change and is then cleared, so later changes
  // update the counter.
  if (CurrentSession().Dialogs().skipFirstChange[box]) {
    CurrentSession().Dialogs().skipFirstChange[box] = false;
    return;
  }
  // For example, the box at index 4 holding five codes shows "PID2:5".
  counter_->setText(QStringLiteral("%1:%2").arg(QString::fromLatin1(counterTags[box])).arg(idCodes(box, ids_[box]).count));
}

}  // namespace ostrin::ui

#include "editors/IdsDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "datafile/DataFileName.h"
#include "editors/IdsFile.h"
#include "editors/VocabularyList.h"
#include "model/ParameterStore.h"
#include "speech/CodeText.h"
#include "speech/SpeechTables.h"
#include "ui/ControlIds.h"

namespace ostrin::ui {

std::array<bool, 8> SkipFirstChange{true, true, true, true, true, true, true, true};

namespace {

constexpr std::size_t voiceBoxes = 6;  // the first six ID boxes are voice IDs, the last two CW IDs
constexpr std::array<const char*, 8> counterTags{"IID1", "IID2", "IID3", "PID1", "PID2", "PID3", "CWID1", "CWID2"};
constexpr std::array<int, 3> special1Ids{1277, 1275, 1279};
constexpr std::array<int, 3> special2Ids{1276, 1278, 1280};
constexpr qsizetype textLimit = 255;

QString latin1(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

CodeList idCodes(std::size_t box, const QLineEdit* line) {
  const std::string text = line->text().toLatin1().left(textLimit).toStdString();
  return box < voiceBoxes ? VoiceTextToCodes(text) : CwTextToCodes(text);
}

template <int Capacity>
CodeList asCodeList(const FixedCodeList<Capacity>& stored) {
  CodeList list;
  list.count = std::clamp(stored.count, 0, Capacity);
  std::copy(stored.codes.begin(), stored.codes.end(), list.codes.begin());
  return list;
}

QString idText(const PortListBlock& lists, std::size_t box) {
  if (box < voiceBoxes) return latin1(VoiceCodesToText(asCodeList(lists.voice[box])));
  return latin1(CwCodesToText(asCodeList(lists.cw[box - voiceBoxes])));
}

// A voice word's token: spaces inside it written as underscores.
QString wordToken(int row) {
  CodeList word;
  word.count = 1;
  word.codes[0] = row;
  return TokenText(VoiceCodesToText(word));
}

}  // namespace

IDs::IDs(QWidget* parent) : CategoryDialog(parent, IdsDescription()) {
  buildControls();
  counter_->setText(QStringLiteral("...Select ID..."));
  if (!ControllerDataLoaded) Category().load();
  showPort();
}

void IDs::buildControls() {
  auto* ports = Group(QStringLiteral("Radio Port Selection"));
  ports->setLayout(PageButtons(std::array{1163, 1164, 1165}, {"Port 1", "Port 2", "Port 3"}, QString(), selectedPort_,
                               [this] { keepPort(); }, [this] { showPort(); }));

  auto* list = new QListWidget(this);
  Identify(list, 1166, QStringLiteral("Vocabulary List"));
  for (const std::string_view word : VoiceWordTable) list->addItem(latin1(std::string(word)));
  vocabulary_ = new VocabularyList(list, wordToken);

  auto* idGrid = new QGridLayout;
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    const IdListKey& row = IdListKeys()[i];
    ids_[i] = Edit(row.id, QString::fromLatin1(row.caption));
    ids_[i]->setMinimumWidth(ids_[i]->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('M'))));
    vocabulary_->Track(ids_[i]);
    Inputs().ExpectCodes(ids_[i], i < voiceBoxes ? TypedCodeKind::VoiceWords : TypedCodeKind::CwText);
    connect(ids_[i], &QLineEdit::textChanged, this, [this, i] { idTextChanged(i); });
    AddRow(idGrid, static_cast<int>(i), QString::fromLatin1(row.caption), ids_[i]);
  }
  idGrid->setColumnStretch(1, 1);

  counter_ = Edit(1167, QStringLiteral("Words (max 22)"));
  counter_->setReadOnly(true);
  auto* vocabularyColumn = new QVBoxLayout;
  vocabularyColumn->addWidget(new QLabel(QStringLiteral("Vocabulary List"), this));
  vocabularyColumn->addWidget(list, 1);
  vocabularyColumn->addWidget(new QLabel(QStringLiteral("Words (max 22)"), this));
  vocabularyColumn->addWidget(counter_);

  const std::span<const NumberKey> values = IdNumberKeys();  // CW speed, tone 1, tone 2, speech IDs, constant ID
  auto* cw = Group(QStringLiteral("CW"));
  auto* cwGrid = new QGridLayout(cw);
  for (int v = 0; v < 3; ++v) AddFieldRow(cwGrid, v, values[std::size_t(v)]);
  auto* speech = Group(QStringLiteral("Speech IDs"));
  (new QVBoxLayout(speech))->addWidget(Field(values[3]));
  auto* constant = Group(QStringLiteral("Constant ID"));
  auto* constantColumn = new QVBoxLayout(constant);
  constantColumn->addWidget(Field(values[4]));
  constantColumn->addWidget(Note(QStringLiteral("NOTE: Enabling Constant ID means that an ID will be sent every Pending "
                                                "ID timer interval regardless of the actual repeater activity")));

  QLayout* extras = buildExtras();
  const ChangeButtons buttons = SaveAndCancelButtons(1, 2, DefaultButton::Save, &IDs::saveChanges);

  auto* top = new QHBoxLayout;
  top->addLayout(idGrid, 1);
  top->addLayout(vocabularyColumn);
  auto* switches = new QVBoxLayout;
  switches->addWidget(speech);
  switches->addWidget(constant);
  switches->addStretch(1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(cw, 0, Qt::AlignTop);
  bottom->addLayout(switches);
  bottom->addLayout(extras, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ports);
  layout->addLayout(top);
  layout->addLayout(bottom);
  layout->addLayout(buttons.row);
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
    extras_[j].choice = Combo(field.id, QString::fromLatin1(field.caption), {});
    for (std::size_t c = 0; c < IdExtraChoices.size(); ++c) extras_[j].choice->addItem(IdExtraChoices[c], int(c));
    extras_[j].special1 = Check(special1Ids[j], QStringLiteral("1"), QStringLiteral("ID Extra Specials: %1: 1").arg(voiceId));
    extras_[j].special2 = Check(special2Ids[j], QStringLiteral("2"), QStringLiteral("ID Extra Specials: %1: 2").arg(voiceId));
    const int row = static_cast<int>(j);
    extrasGrid->addWidget(new QLabel(voiceId, extras), row, 0);
    extrasGrid->addWidget(extras_[j].choice, row, 1);
    specialsGrid->addWidget(new QLabel(voiceId, specials), row, 0);
    specialsGrid->addWidget(extras_[j].special1, row, 1);
    specialsGrid->addWidget(extras_[j].special2, row, 2);
  }
  specialsGrid->addWidget(Note(QStringLiteral("[1] Say if NVM Parameters were Restored or Recovered")), 3, 0, 1, 3);
  specialsGrid->addWidget(Note(QStringLiteral("[2] Say NVM Parameters Status")), 4, 0, 1, 3);
  specialsGrid->addWidget(Note(QStringLiteral("NOTE: ID Extra Specials indicate NVM Parameter Status and are always "
                                              "added to the END of a voice ID.")),
                          5, 0, 1, 3);
  auto* column = new QVBoxLayout;
  column->addWidget(extras);
  column->addWidget(specials);
  return column;
}

// Setting a box's text is a change notification even when the text stays the
// same, so the boxes' first-change flags and the counter see every show.
void IDs::showPort() {
  const int b = base();
  const PortListBlock lists = GetPortLists(b);
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    const QString text = idText(lists, i);
    if (ids_[i]->text() == text) {
      idTextChanged(i);
    } else {
      ids_[i]->setText(text);
    }
  }
  ShowFields(0, b);
  for (std::size_t j = 0; j < extras_.size(); ++j) {
    const std::int32_t extra = GetValue(b + IdExtraKeys()[j].offset).current;
    extras_[j].choice->setCurrentIndex(extras_[j].choice->findData(extra & IdExtraChoiceMask));
    extras_[j].special1->setChecked((extra & IdExtraSpecial1Bit) != 0);
    extras_[j].special2->setChecked((extra & IdExtraSpecial2Bit) != 0);
  }
}

// An ID extra whose stored choice has no entry in the list keeps that choice.
void IDs::keepPort() {
  const int b = base();
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    CodeList codes = idCodes(i, ids_[i]);
    if (i < voiceBoxes) codes.count = std::min(codes.count, VoiceListCapacity);
    SetPortList(b + IdListKeys()[i].offset, codes);
  }
  TakeFields(0, b);
  for (std::size_t j = 0; j < extras_.size(); ++j) {
    const int number = b + IdExtraKeys()[j].offset;
    const QComboBox* choice = extras_[j].choice;
    std::int32_t extra = choice->currentIndex() >= 0 ? choice->currentData().toInt() : GetValue(number).current & IdExtraChoiceMask;
    if (extras_[j].special1->isChecked()) extra |= IdExtraSpecial1Bit;
    if (extras_[j].special2->isChecked()) extra |= IdExtraSpecial2Bit;
    SetValue(number, extra);
  }
}

void IDs::idTextChanged(std::size_t box) {
  if (SkipFirstChange[box]) {
    SkipFirstChange[box] = false;
    return;
  }
  counter_->setText(QStringLiteral("%1:%2").arg(QString::fromLatin1(counterTags[box])).arg(idCodes(box, ids_[box]).count));
}

void OpenIdsDialog(QWidget* parent) { IDs(parent).exec(); }

}  // namespace ostrin::ui

#include "editors/SpecialCodesDialog.h"

#include "datafile/DataFileName.h"
#include "editors/SpecialCodesFile.h"
#include "model/ParameterStore.h"

namespace ostrin::ui {
namespace {

constexpr int rangeWidth = 3;

// The box's field width: 8 for an unlock code, the code text's width otherwise.
int widthOf(ParameterNumber number) { return number % 1000 == UnlockCodeOffset ? UnlockCodeLength : CodeTextWidth(number); }

}  // namespace

Special_Codes_Dialog::Special_Codes_Dialog(QWidget* parent) : CategoryDialog(parent, SpecialCodesDescription()) {
  buildControls();
  if (!CurrentDataFile().controllerDataLoaded) Category().load();
  showCodes();
}

// The boxes are made in the order of the columns, top to bottom, which is the order Tab visits them.
void Special_Codes_Dialog::buildControls() {
  const std::span<const CodeTextKey> texts = SpecialCodeTextKeys();
  const std::span<const CodeTextKey> ends = PreAccessRangeKeys();
  const std::span<const NumberKey> values = SpecialValueKeys();  // the terminator, three switches, the mute digit
  // A longer code would be cut to its field, a range number past a byte wrapped.
  const auto box = [this](const CodeTextKey& row) {
    QLineEdit* code = codes_[row.id] = Edit(row.id, QString::fromLatin1(row.caption));
    const bool rangeEnd = row.number == PreAccessRangeNumber;  // read as its first three characters
    Inputs().ExpectLength(code, rangeEnd ? rangeWidth : widthOf(row.number));
    if (rangeEnd) Inputs().ExpectNumber(code, RangeOf(RangedField::PreAccessRangeStart).range);
    return code;
  };
  auto* codes = Group(QStringLiteral("Unlock, Lock, Terminator"));
  auto* codeGrid = new QGridLayout(codes);
  for (int row = 0; row < 4; ++row) {
    const CodeTextKey& key = texts[std::size_t(row)];
    LabeledRow(codeGrid, row, CaptionEnd(key.caption), box(key),
               Note(row < 3 ? QStringLiteral("1 to 8 characters") : QStringLiteral("1 to 4 characters")));
  }
  const QString terminator = QString::fromLatin1(values[0].control.caption);  // shown as its character
  terminator_ = Edit(1265, terminator);
  Inputs().ExpectLength(terminator_, 1);
  LabeledRow(codeGrid, 4, terminator, terminator_, Note(QStringLiteral("single character")));
  auto* padTest = Group(QStringLiteral("DTMF Pad Test"));
  LabeledRow(new QGridLayout(padTest), 0, CaptionEnd(texts[4].caption), box(texts[4]),
             Note(QStringLiteral("1 to 5 characters")));
  QWidget* voice = Group(QStringLiteral("Voice Command Responses"), {Field(values[1])});

  QWidget* preAccess = Group(QStringLiteral("DTMF Pre-Access Code"), {box(texts[5])});
  auto* range = Group(QStringLiteral("DTMF Pre-Access Macro Range"));
  auto* rangeGrid = new QGridLayout(range);
  for (int row = 0; row < 2; ++row) {
    LabeledRow(rangeGrid, row, CaptionEnd(ends[std::size_t(row)].caption) + ':', box(ends[std::size_t(row)]));
  }
  rangeGrid->addWidget(Note(QStringLiteral("(Inclusive)")), 2, 1);
  QWidget* dr1x = Group(QStringLiteral("DR1X Mode Select"), {Field(values[2])});
  QWidget* mute = Group(QStringLiteral("DTMF Mute Select"), {Field(values[4])});
  QWidget* linked = Group(QStringLiteral("Trigger IDs on Linked ports"), {Field(values[3])});

  const ChangeButtons buttons = SaveAndCancelButtons(1, 2, DefaultButton::Save, [this] { takeCodes(); });
  setLayout(Column({Row({Column({codes, padTest, voice, Stretch}), Column({preAccess, range, dr1x, mute, linked, Stretch})}),
                    buttons.row}));
}

void Special_Codes_Dialog::showCodes() {
  for (const CodeTextKey& row : SpecialCodeTextKeys()) codes_[row.id]->setText(Latin1(StoredCodeText(row.number)));
  const PreAccessRangeRecord range = GetPreAccessRange();
  codes_[PreAccessRangeKeys()[0].id]->setText(Latin1(FieldText(range.currentStart, rangeWidth)));
  codes_[PreAccessRangeKeys()[1].id]->setText(Latin1(FieldText(range.currentStop, rangeWidth)));
  terminator_->setText(Latin1(TerminatorText(GetValue(TerminatorNumber).current)));
  ShowFields(0, 0);
}

// An empty terminator box and a mute choice with neither button keep the stored values.
void Special_Codes_Dialog::takeCodes() {
  for (const CodeTextKey& row : SpecialCodeTextKeys()) StoreCodeText(row.number, BoxBytes(codes_[row.id]));
  const std::span<const CodeTextKey> ends = PreAccessRangeKeys();
  SetCodeText(PreAccessRangeNumber, BoxBytes(codes_[ends[0].id]), BoxBytes(codes_[ends[1].id]));
  if (!terminator_->text().isEmpty()) SetValue(TerminatorNumber, TerminatorCode(BoxBytes(terminator_)));
  TakeFields(0, 0);
}

}  // namespace ostrin::ui

/*
 * A dialog for one courtesy tone at a time: a list picks the tone, and a grid shows that tone's
 * fields across four segments. The constructor builds the controls, loads the category from the
 * data file unless the controller's data are loaded, and shows the selected tone. The tone's
 * fields are shown and taken with a base number of CourtesyToneNumber(selectedTone_, 0). Turning
 * to another tone goes through TurnTo with the take and show steps.
 */
#include "editors/CourtesyTonesDialog.h"

#include <array>
#include <span>

#include "datafile/DataFileName.h"
#include "model/ParameterStore.h"

namespace ostrin::ui {
namespace {

constexpr int segmentCount = 4;

// The rows of the grid: a field of the four segments, as the keys follow one another.
constexpr std::array<const char*, 4> rowLabels{"Delay To This Segment", "Duration", "Tone1", "Tone2"};

}  // namespace

Courtesy_Tones::Courtesy_Tones(QWidget* parent) : CategoryDialog(parent, CourtesyTonesDescription()) {
  buildControls();
  if (!CurrentDataFile().controllerDataLoaded) Category().load();
  showCourtesyTone();
}

void Courtesy_Tones::buildControls() {
  // Control id 1146; the entries 1..CourtesyToneCount have indexes 0..CourtesyToneCount-1, which
  // match selectedTone_.
  toneSelect_ = Combo(1146, QStringLiteral("Courtesy Tone Select"), NumberItems(1, CourtesyToneCount));
  WhenChosen(toneSelect_, [this](int index) { toneChosen(index); });
  QLayout* selectRow = Row({LabelFor(QStringLiteral("Courtesy Tone Select"), toneSelect_), toneSelect_,
                            {Note(QStringLiteral("NOTE: Setting Segment 1, Tone 1 to less than 41 will cause Ostrin "
                                                 "to use Message macro 1 - 40 for Courtesy Tone")),
                             1}});

  auto* segments = Group(QStringLiteral("Segments"));
  auto* grid = new QGridLayout(segments);
  for (int s = 0; s < segmentCount; ++s) {
    grid->addWidget(Label(QStringLiteral("Segment %1").arg(s + 1)), 0, 1 + s, Qt::AlignHCenter);
  }
  const std::span<const NumberKey> keys = CourtesyToneKeys();
  for (int field = 0; field < CourtesyToneFieldCount; ++field) {
    // Fields run segment by segment within a row: field 5 lands on row 2 (Duration) in the column
    // of segment 2.
    const int row = 1 + field / segmentCount;
    const NumberKey& key = keys[static_cast<std::size_t>(field)];
    QWidget* box = Field(key);
    grid->addWidget(box, row, 1 + field % segmentCount);
    // Only the first segment's box carries the row's label and unit.
    if (field % segmentCount != 0) continue;
    // The row's label belongs to its first segment's box; each box's name says its segment.
    grid->addWidget(LabelFor(QString::fromLatin1(rowLabels[std::size_t(row - 1)]), box), row, 0, Qt::AlignRight);
    grid->addWidget(Label(QString::fromLatin1(key.control.unit)), row, 1 + segmentCount);
  }

  // Save takes the boxes into the tone now shown.
  const ChangeButtons buttons = SaveAndCancelButtons(1, 2, DefaultButton::Save, [this] { takeCourtesyTone(); });
  setLayout(Column({selectRow, segments, buttons.row}));
}

void Courtesy_Tones::showCourtesyTone() { ShowFields(0, CourtesyToneNumber(selectedTone_, 0)); }

void Courtesy_Tones::takeCourtesyTone() { TakeFields(0, CourtesyToneNumber(selectedTone_, 0)); }

// Choosing the tone already shown keeps the boxes as typed, without a take.
void Courtesy_Tones::toneChosen(int index) {
  // Index -1 comes from a list without a selection and is ignored.
  if (index == selectedTone_ || index < 0) return;
  if (!TurnTo(selectedTone_, index, [this] { takeCourtesyTone(); }, [this] { showCourtesyTone(); })) {
    // When TurnTo refuses, the list goes back to the tone still shown.
    toneSelect_->setCurrentIndex(selectedTone_);
  }
}

}  // namespace ostrin::ui

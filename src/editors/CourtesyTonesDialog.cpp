#include "editors/CourtesyTonesDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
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
  toneSelect_->setCurrentIndex(0);
  selectedTone_ = 0;
  if (!CurrentDataFile().controllerDataLoaded) Category().load();
  showCourtesyTone();
}

void Courtesy_Tones::buildControls() {
  toneSelect_ = Combo(1146, QStringLiteral("Courtesy Tone Select"), NumberItems(1, CourtesyToneCount));
  connect(toneSelect_, &QComboBox::activated, this, &Courtesy_Tones::toneChosen);
  auto* selectRow = new QHBoxLayout;
  selectRow->addWidget(new QLabel(QStringLiteral("Courtesy Tone Select"), this));
  selectRow->addWidget(toneSelect_);
  selectRow->addWidget(Note(QStringLiteral("NOTE: Setting Segment 1, Tone 1 to less than 41 will cause Ostrin to use "
                                           "Message macro 1 - 40 for Courtesy Tone")),
                       1);

  auto* segments = Group(QStringLiteral("Segments"));
  auto* grid = new QGridLayout(segments);
  for (int s = 0; s < segmentCount; ++s) {
    grid->addWidget(new QLabel(QStringLiteral("Segment %1").arg(s + 1), segments), 0, 1 + s, Qt::AlignHCenter);
  }
  const std::span<const NumberKey> keys = CourtesyToneKeys();
  for (int field = 0; field < CourtesyToneFieldCount; ++field) {
    const int row = 1 + field / segmentCount;
    const NumberKey& key = keys[static_cast<std::size_t>(field)];
    grid->addWidget(Field(key), row, 1 + field % segmentCount);
    if (field % segmentCount != 0) continue;
    grid->addWidget(new QLabel(QString::fromLatin1(rowLabels[static_cast<std::size_t>(row - 1)]), segments), row, 0,
                    Qt::AlignRight);
    grid->addWidget(new QLabel(QString::fromLatin1(key.control.unit), segments), row, 1 + segmentCount);
  }

  const ChangeButtons buttons = SaveAndCancelButtons(1, 2, DefaultButton::Save, &Courtesy_Tones::saveChanges);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(selectRow);
  layout->addWidget(segments);
  layout->addLayout(buttons.row);
}

void Courtesy_Tones::showCourtesyTone() { ShowFields(0, CourtesyToneNumber(selectedTone_, 0)); }

void Courtesy_Tones::takeCourtesyTone() { TakeFields(0, CourtesyToneNumber(selectedTone_, 0)); }

// Choosing the tone already shown keeps the boxes as typed, without a take.
void Courtesy_Tones::toneChosen(int index) {
  if (index == selectedTone_ || index < 0) return;
  if (!InputsFit()) {  // the tone shown stays until its boxes are corrected
    toneSelect_->setCurrentIndex(selectedTone_);
    return;
  }
  takeCourtesyTone();
  selectedTone_ = index;
  showCourtesyTone();
}

void Courtesy_Tones::saveChanges() {
  RunSave([this] { takeCourtesyTone(); });
}

void Courtesy_Tones::reject() {
  RunCancel();
}

void OpenCourtesyTonesDialog(QWidget* parent) { Courtesy_Tones(parent).exec(); }

}  // namespace ostrin::ui

#include "editors/PortSwitchesDialog.h"

#include <string_view>

#include "datafile/DataFileName.h"
#include "editors/PortSwitchesFile.h"
#include "ui/ControlIds.h"
#include "ui/ScreenFitScrollArea.h"

namespace ostrin::ui {
namespace {

// The "RSSI Threshold" group of each port and its two boxes. No parameter is
// behind them: they stay empty and are never stored or saved, so they take no
// input, and nothing an operator types can be silently dropped.
constexpr PortIds rssiGroupIds{1040, 1061, 1082};
constexpr std::array<PortIds, 2> rssiBoxIds{{{1041, 1062, 1083}, {1042, 1063, 1084}}};

// "Timer Starts" stands in the column itself, above the box of the switch
// before it; every other switch with a group of its own sits in a box of that title.
constexpr std::string_view unboxedKey = "Timer_Starts_After";

int portBase(int port) { return 1000 * (port + 1); }

}  // namespace

QWidget* Port_Switches::buildPort(int port) {
  auto* box = Group(QStringLiteral("Port %1").arg(port + 1));
  auto* column = new QVBoxLayout(box);
  QWidget* accessMode = Field(PortAccessModeKey(), port, port);
  column->addLayout(Row({LabelFor(QStringLiteral("Access Mode"), accessMode), {accessMode, 1}}));

  for (const NumberKey& row : PortSwitchKeys()) {
    QWidget* field = Field(row, port, port);
    const QString caption = QString::fromLatin1(row.control.caption);
    if (row.key == unboxedKey) {
      column->insertWidget(column->count() - 1, field);
    } else if (row.control.widget == Widget::Check && !caption.contains(QStringLiteral(": "))) {
      column->addWidget(field);
    } else {
      // A check box in a box is read out by its own text, the box says the rest.
      if (auto* check = qobject_cast<QCheckBox*>(field)) check->setAccessibleName(check->text());
      column->addWidget(Group(caption.section(QStringLiteral(": "), 0, 0), {field}));
    }
  }
  column->addWidget(buildRssiThreshold(port));
  column->addStretch(1);
  return box;
}

QWidget* Port_Switches::buildRssiThreshold(int port) {
  const auto p = static_cast<std::size_t>(port);
  auto* box = Identify(Group(QStringLiteral("RSSI Threshold")), rssiGroupIds[p], QStringLiteral("RSSI Threshold"));
  box->setToolTip(QStringLiteral("Not set from this dialog"));
  auto* row = new QHBoxLayout(box);
  for (std::size_t i = 0; i < rssiBoxIds.size(); ++i) {
    QLineEdit* edit = Edit(rssiBoxIds[i][p], QStringLiteral("RSSI Threshold %1").arg(i + 1));
    edit->setReadOnly(true);
    edit->setEnabled(false);
    row->addWidget(edit);
  }
  return box;
}

Port_Switches::Port_Switches(QWidget* parent)
    : CategoryDialog(parent, PortSwitchesDescription(), Escape::Closes) {
  auto* portColumns = new QHBoxLayout;
  for (int port = 0; port < 3; ++port) portColumns->addWidget(buildPort(port));

  const std::span<const NumberKey> generalKeys = PortSwitchGeneralKeys();
  QWidget* first = Field(generalKeys[0], GeneralFields);
  QWidget* units = Field(generalKeys[1], GeneralFields);
  QLayout* general = Row({first, Group(QString::fromLatin1(generalKeys[1].control.caption), {units}), Stretch});

  // Escape and the close box close the dialog without "Cancel Changes".
  const ChangeButtons buttons = SaveAndCancelButtons(1101, 1, DefaultButton::Cancel, [this] { takeAll(); });

  // The three port columns are taller than a laptop screen: they scroll, and
  // Save and Cancel stay in view below them.
  setLayout(Column({{new ScreenFitScrollArea(Column({portColumns, general}), this), 1}, buttons.row}));
  if (!CurrentDataFile().controllerDataLoaded) Category().load();
  for (int port = 0; port < 3; ++port) ShowFields(port, portBase(port));
  ShowFields(GeneralFields, 0);
  SizeToItsHint(this);
}

void Port_Switches::takeAll() {
  for (int port = 0; port < 3; ++port) TakeFields(port, portBase(port));
  TakeFields(GeneralFields, 0);
}

}  // namespace ostrin::ui

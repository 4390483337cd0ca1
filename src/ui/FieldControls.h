// The control of a described field (editors/CategoryKeys.h) in a category
// dialog: made from its description, showing a value, and read back.
#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <span>

#include "editors/CategoryKeys.h"
#include "ui/InputChecks.h"

namespace ostrin::ui {

// The control of the field, a child of parent, with its id (or its id in the
// port column 0..2) as accessible description and FieldAccessibleName as
// accessible name: a number box, whose range the checks expect; a list of
// the choices or numbers with their values as item data; a check box; or the
// radio buttons in a widget of their own, one above the other. Null for a
// field without a control of its own.
QWidget* MakeFieldControl(QWidget* parent, InputChecks& checks, const FieldControl& field,
                          std::span<const char* const> choices, int column);

// What a screen reader says for the field's control: its caption read as one
// phrase with its unit after a comma ("Hang Timers #1, 1/10 seconds" of
// "Hang Timers: #1" in 1/10 seconds); the caption alone where it has no unit.
QString FieldAccessibleName(const FieldControl& field);

// Shows the value in the field's control.
void ShowFieldValue(QWidget* control, const FieldControl& field, std::int32_t value);

// The value the control holds; nothing where it holds none to store (a list
// or radio buttons without a selection keep the stored value).
std::optional<std::int32_t> FieldControlValue(QWidget* control, const FieldControl& field);

}  // namespace ostrin::ui

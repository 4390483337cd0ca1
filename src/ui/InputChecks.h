// What the boxes of a dialog must hold before the dialog takes them into the
// store: a whole number within the range its field carries to the controller,
// words and digits that all convert, a code no longer than its field. Without
// these checks a typed value would be cut, wrapped or dropped without a word.
// A disabled box is not taken, so it is not checked.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "protocol/ValueRanges.h"
#include "speech/CodeText.h"

class QLineEdit;
class QWidget;

namespace ostrin::ui {

class InputChecks {
 public:
  // The problem of a box's text, or an empty text when it is fine.
  using Problem = std::function<QString(const QString& text)>;

  // True when the dialog would take the box now; a box it leaves alone is not checked.
  using Taken = std::function<bool()>;

  void Expect(const QLineEdit* box, Problem problem, Taken taken = nullptr);
  // A whole number (blanks around it allowed) within the range.
  void ExpectNumber(const QLineEdit* box, ValueRange range, Taken taken = nullptr);
  // Tokens that all name a code of the kind, no more than its list keeps;
  // emptyText (such as "NONE STORED") stands for an empty list.
  void ExpectCodes(const QLineEdit* box, TypedCodeKind kind, const QString& emptyText = QString());
  // Whole numbers separated by blanks: at most maxCount of them (`what` names
  // them: "function numbers"), the first within firstRange and the others
  // within range; emptyText (such as "NONE STORED") stands for none.
  void ExpectNumberList(const QLineEdit* box, const QString& what, int maxCount, ValueRange firstRange,
                        ValueRange range, const QString& emptyText);
  // At most maxLength characters.
  void ExpectLength(const QLineEdit* box, int maxLength);

  // One line per enabled box whose text has a problem: the box's name, its
  // text in quotes, and the problem. Empty when every box is fine.
  QStringList Problems() const;

 private:
  struct Check {
    const QLineEdit* box;
    Problem problem;
    Taken taken;
  };
  std::vector<Check> checks_;
};

// The problem of a number's text against its range ("is outside 0..65535").
QString NumberProblem(const QString& text, ValueRange range);

}  // namespace ostrin::ui

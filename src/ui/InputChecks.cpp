/*
 * Registers a validator for each box and collects the complaints. Each Expect variant wraps its
 * rule into a Problem function, stored with the box and an optional Taken predicate. Problems
 * later runs these functions over the boxes' current texts in the order they were registered,
 * skips boxes that are disabled or not taken, and formats one line for each box that fails. The
 * helpers turn code checks and ranges into the phrases that end those lines.
 */
#include "ui/InputChecks.h"

#include <QLineEdit>

namespace ostrin::ui {
namespace {

QString rangeText(ValueRange range) { return QString::fromStdString(RangeText(range)); }

QString kindText(TypedCodeKind kind) {
  switch (kind) {
    case TypedCodeKind::VoiceWords: return QStringLiteral("voice words");
    case TypedCodeKind::MessageWords: return QStringLiteral("message words");
    case TypedCodeKind::CwText: return QStringLiteral("CW characters");
    case TypedCodeKind::DtmfDigits: return QStringLiteral("DTMF digits");
  }
  return QString();
}

QString unknownText(TypedCodeKind kind) {
  switch (kind) {
    case TypedCodeKind::VoiceWords: return QStringLiteral("is not a word of the voice vocabulary");
    case TypedCodeKind::MessageWords: return QStringLiteral("is not a word of the message vocabulary");
    case TypedCodeKind::CwText: return QStringLiteral("is not a CW character");
    case TypedCodeKind::DtmfDigits: return QStringLiteral("is not a DTMF digit (0-9, A-D, *, #, one per place)");
  }
  return QString();
}

QString codesProblem(const QString& text, TypedCodeKind kind) {
  // toLatin1 turns characters that have no Latin-1 form into '?' before the check.
  const QByteArray bytes = text.toLatin1();
  const TypedCodeCheck check = CheckTypedCodes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), kind);
  QStringList problems;
  for (const std::string& token : check.unknown) {
    problems << QStringLiteral("%1 %2").arg(QString::fromLatin1(token.data(), static_cast<qsizetype>(token.size())),
                                            unknownText(kind));
  }
  // Too many tokens is a problem of its own, reported after the unknown ones: 12 digits against a
  // capacity of 10 give "has 12 DTMF digits, at most 10 are kept".
  if (check.tokens > check.capacity) {
    problems << QStringLiteral("has %1 %2, at most %3 are kept").arg(check.tokens).arg(kindText(kind)).arg(check.capacity);
  }
  // Several problems are joined with "; "; when there are none the text is empty, which means the
  // box is fine.
  return problems.join(QStringLiteral("; "));
}

// The name an operator knows the box by: its own, or that of the list it
// edits, without a caption's closing colon.
QString boxName(const QLineEdit* box) {
  const QWidget* parent = box->parentWidget();
  QString name = box->accessibleName();
  // A typed list's line edit is a child of the list, so when the edit has no name of its own it
  // takes the list's.
  if (name.isEmpty() && parent) name = parent->accessibleName();
  // The closing colon is dropped so that it does not double the ": " that Problems puts after the
  // name.
  if (name.endsWith(QLatin1Char(':'))) name.chop(1);
  return name;
}

}  // namespace

QString NumberProblem(const QString& text, ValueRange range) {
  bool whole = false;
  // " 42 " passes after trimming; "4.2", an empty text and values beyond the range of qlonglong
  // all fail as not whole.
  const qlonglong value = text.trimmed().toLongLong(&whole);
  if (!whole) return QStringLiteral("is not a whole number (%1)").arg(rangeText(range));
  if (!range.Holds(value)) return QStringLiteral("is outside %1").arg(rangeText(range));
  return QString();
}

void InputChecks::Expect(const QLineEdit* box, Problem problem, Taken taken) {
  checks_.push_back({box, std::move(problem), std::move(taken)});
}

void InputChecks::ExpectNumber(const QLineEdit* box, ValueRange range, Taken taken) {
  Expect(box, [range](const QString& text) { return NumberProblem(text, range); }, std::move(taken));
}

void InputChecks::ExpectCodes(const QLineEdit* box, TypedCodeKind kind, const QString& emptyText) {
  Expect(box, [kind, emptyText](const QString& text) {
    // Only a non-empty emptyText is exempt, so a blank box still goes through the code check.
    if (!emptyText.isEmpty() && text == emptyText) return QString();
    return codesProblem(text, kind);
  });
}

void InputChecks::ExpectNumberList(const QLineEdit* box, const QString& what, int maxCount, ValueRange firstRange,
                                   ValueRange range, const QString& emptyText) {
  Expect(box, [=](const QString& text) {
    // Text equal to emptyText passes even when emptyText is empty, so a blank box means no
    // numbers.
    if (text == emptyText) return QString();
    const QStringList numbers = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Too many numbers stops the check before any number is looked at: 5 numbers with maxCount 4
    // give "has 5 function numbers, at most 4 are kept".
    if (numbers.size() > maxCount) {
      return QStringLiteral("has %1 %2, at most %3 are kept").arg(numbers.size()).arg(what).arg(maxCount);
    }
    QStringList problems;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
      // Only the first number is held to firstRange, and each bad number is named before its
      // problem, as in "999 is outside 0..255".
      const QString problem = NumberProblem(numbers[i], i == 0 ? firstRange : range);
      if (!problem.isEmpty()) problems << numbers[i] + QLatin1Char(' ') + problem;
    }
    return problems.join(QStringLiteral("; "));
  });
}

void InputChecks::ExpectLength(const QLineEdit* box, int maxLength) {
  Expect(box, [maxLength](const QString& text) {
    // QString::size counts UTF-16 units, so a character outside the Basic Multilingual Plane
    // counts as two.
    if (text.size() <= maxLength) return QString();
    return QStringLiteral("is longer than %1 characters").arg(maxLength);
  });
}

QStringList InputChecks::Problems() const {
  QStringList lines;
  for (const Check& check : checks_) {
    // When taken is set and returns false, the box is skipped just like a disabled one.
    if (!check.box->isEnabled() || (check.taken && !check.taken())) continue;
    const QString problem = check.problem(check.box->text());
    if (problem.isEmpty()) continue;
    // A failing box gives a line such as: Timeout: "abc" is not a whole number (0..255).
    lines << QStringLiteral("%1: \"%2\" %3").arg(boxName(check.box), check.box->text(), problem);
  }
  return lines;
}

}  // namespace ostrin::ui

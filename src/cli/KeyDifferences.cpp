/*
 * Prints what CompareSavedKeys finds, one line per key on stdout, and returns the count so that
 * callers can treat zero as no difference.
 */
#include "cli/KeyDifferences.h"

#include <iostream>

#include "editors/ConfigurationComparison.h"

namespace ostrin::cli {
namespace {

std::string shown(const KeyDifference& difference, const std::optional<std::string>& side, ValueForm form) {
  // Raw takes the side's text through the static KeyDifference::Text, while Words goes through the
  // difference itself.
  return form == ValueForm::Raw ? KeyDifference::Text(side) : difference.Words(side);
}

}  // namespace

int PrintDifferences(const SavedKeys& a, const SavedKeys& b, ValueForm form) {
  const std::vector<KeyDifference> differences = CompareSavedKeys(a, b);
  for (const KeyDifference& difference : differences) {
    std::cout << "[" << difference.section << "] " << difference.key << ": " << shown(difference, difference.a, form)
              << " -> " << shown(difference, difference.b, form) << '\n';
  }
  return static_cast<int>(differences.size());
}

}  // namespace ostrin::cli

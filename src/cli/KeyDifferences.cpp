#include "cli/KeyDifferences.h"

#include <iostream>
#include <map>
#include <string>

#include "editors/DataFileKeys.h"

namespace ostrin::cli {
namespace {

constexpr std::string_view NoKey = "(none)";

std::string placeOf(const IniDocument::Entry& entry) { return "[" + entry.section + "] " + entry.key; }

std::string shown(const IniDocument::Entry& entry, ValueForm form) {
  return form == ValueForm::Raw ? entry.value : ReadableValue(entry.section, entry.key, entry.value);
}

}  // namespace

int PrintDifferences(const SavedKeys& a, const SavedKeys& b, ValueForm form) {
  std::map<std::string, const IniDocument::Entry*> inB;
  for (const auto& entry : b) inB.emplace(placeOf(entry), &entry);
  int differences = 0;
  auto report = [&differences](const std::string& place, std::string_view va, std::string_view vb) {
    std::cout << place << ": " << va << " -> " << vb << '\n';
    ++differences;
  };
  for (const auto& entry : a) {
    const auto found = inB.find(placeOf(entry));
    if (found == inB.end()) {
      report(placeOf(entry), shown(entry, form), NoKey);
      continue;
    }
    if (found->second->value != entry.value) report(placeOf(entry), shown(entry, form), shown(*found->second, form));
    inB.erase(found);
  }
  for (const auto& entry : b) {
    if (inB.count(placeOf(entry))) report(placeOf(entry), NoKey, shown(entry, form));
  }
  return differences;
}

}  // namespace ostrin::cli

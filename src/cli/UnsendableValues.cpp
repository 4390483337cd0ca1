/*
 * Checks a data file's values against what the controller can hold, and reports or filters out the
 * parameters that fail. RefuseUnsendableValues resets the store, loads the file into it and checks
 * the given numbers. It prints each problem and ends with one summary through Fail.
 * PrintUnsendableValues writes the same lines to stdout instead. WithoutKeysOf maps each problem's
 * parameter to its file places through LocateNumber and drops the matching entries.
 */
#include "cli/UnsendableValues.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>

#include "cli/CliSupport.h"
#include "datafile/Utf8Path.h"
#include "editors/DataFile.h"

namespace ostrin::cli {
namespace {

// "parameter 1023" or "parameters 1023, 1049".
std::string numbersText(const std::vector<ConfigurationProblem>& problems) {
  // The set removes duplicates and sorts, so problems on 1049, 1023 and 1049 give "parameters
  // 1023, 1049".
  std::set<ParameterNumber> numbers;
  for (const ConfigurationProblem& problem : problems) numbers.insert(problem.number);
  std::string text = numbers.size() == 1 ? "parameter " : "parameters ";
  // Only the largest number, the set's last, gets no separator after it.
  for (const ParameterNumber n : numbers) text += std::to_string(n) + (n == *numbers.rbegin() ? "" : ", ");
  return text;
}

}  // namespace

int RefuseUnsendableValues(const std::string& path, std::span<const ParameterNumber> numbers) {
  // The store is reset before the file is loaded into it, so the check reads only this file's
  // values.
  ResetStore();
  OpenDataFile(path);
  const std::vector<ConfigurationProblem> problems = CheckLoadedDataFile(numbers);
  if (problems.empty()) return ExitSuccess;
  for (const ConfigurationProblem& problem : problems) std::cerr << problem.Text() << '\n';
  // One problem gives "1 value", three give "3 values".
  const std::string count = std::to_string(problems.size()) + (problems.size() == 1 ? " value" : " values");
  return Fail(ExitFailed, "nothing was sent: the controller cannot hold " + count + " of " +
                              Utf8FromPath(PathFromUtf8(path).filename()) + " (" + numbersText(problems) + ")");
}

int PrintUnsendableValues(const std::vector<ConfigurationProblem>& problems) {
  for (const ConfigurationProblem& problem : problems) std::cout << problem.Text() << '\n';
  return static_cast<int>(problems.size());
}

// Every place of every problem is gathered first. An entry is then erased when its section and key
// equal any gathered place.
std::vector<IniDocument::Entry> WithoutKeysOf(std::vector<IniDocument::Entry> keys,
                                              const std::vector<ConfigurationProblem>& problems) {
  std::vector<DataFilePlace> places;
  for (const ConfigurationProblem& problem : problems) {
    for (DataFilePlace& place : LocateNumber(problem.number)) places.push_back(std::move(place));
  }
  std::erase_if(keys, [&places](const IniDocument::Entry& entry) {
    return std::find(places.begin(), places.end(), DataFilePlace{entry.section, entry.key}) != places.end();
  });
  return keys;
}

}  // namespace ostrin::cli

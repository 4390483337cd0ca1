// The differences between two configurations, key by key of what Save DATA
// File writes: one line "[Section] Key: <value in A> -> <value in B>" per key
// whose value differs, "(none)" for a key only one side holds. diff, verify
// and sync print them on stdout.
#pragma once

#include "editors/ConfigurationComparison.h"

namespace ostrin::cli {

using ostrin::SavedKeys;

// How a value is printed: in the words the dialogs show it with (voice IDs as
// words, macro steps with their functions' names, ...), or as the data file's text.
enum class ValueForm { Words, Raw };
inline constexpr const char* RawHelp = "print the values as the data file's text instead of in words";

// Prints the differing keys in A's order, then the keys only B holds; returns how many.
int PrintDifferences(const SavedKeys& a, const SavedKeys& b, ValueForm form);

}  // namespace ostrin::cli

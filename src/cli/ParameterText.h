// A parameter's value as a data file saved from the store keeps it: the text
// of the key that holds it ("20", "After COS", "235 38 44"), or the texts of
// its keys in file order, separated by "; ", when it has several (a macro's
// steps, DTMF code and ports; a meter face; a set point). A value that no key
// can hold (an access mode other than its two) is its decimal number.
#pragma once

#include <string>

#include "model/ParameterStore.h"

namespace ostrin::cli {

inline constexpr const char* KeySeparator = "; ";

std::string ParameterDataFileText(ParameterNumber number);

}  // namespace ostrin::cli

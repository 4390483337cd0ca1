// The values of a data file that the controller cannot hold. download, sync
// and write refuse such a file before their first exchange with the
// controller, since its values would arrive cut or wrapped; verify counts each
// of them as a difference.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "datafile/IniDocument.h"
#include "editors/ConfigurationCheck.h"

namespace ostrin::cli {

// Loads the data file into a reset store and checks the values of the
// numbers. When some cannot be held, prints each one's line on stderr
// ("[Port 1] Timeout_Timer=99999 is outside 0..65535") and a last line saying
// that nothing was sent and which parameters are affected, and returns
// ExitFailed; otherwise ExitSuccess. The store keeps the file's configuration.
int RefuseUnsendableValues(const std::string& path, std::span<const ParameterNumber> numbers = TransferOrder());

// Prints each problem's line on stdout, as verify prints a difference, and
// returns how many there are.
int PrintUnsendableValues(const std::vector<ConfigurationProblem>& problems);

// The keys without those of the parameters with problems: what the data file
// would make of them is cut, and may spill into another key of the same
// parameter (a macro's first step into its allowed ports).
std::vector<IniDocument::Entry> WithoutKeysOf(std::vector<IniDocument::Entry> keys,
                                              const std::vector<ConfigurationProblem>& problems);

}  // namespace ostrin::cli

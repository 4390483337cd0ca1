#include "model/ParameterStore.h"

namespace ostrin {

ParameterStore& ToolStore() {
  // Made on first use, so that every caller, a static initialiser included,
  // finds it ready.
  static ParameterStore store;
  return store;
}

}  // namespace ostrin

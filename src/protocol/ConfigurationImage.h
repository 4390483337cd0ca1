// A configuration as the controller would hold it: for every number of the
// transfer order, the read reply that would carry the store's current value.
// Putting an image back into the store goes through the same decoding as a
// read from the controller, so two configurations compare as the controller
// sees them, and every record whose value changes becomes pending. An image
// is also what a read of every parameter brings from the controller.
#pragma once

#include <map>

#include "model/ParameterStore.h"
#include "protocol/Messages.h"

namespace ostrin {

class ConfigurationImage {
 public:
  // The image of the store as it is now.
  static ConfigurationImage OfStore();

  // Keeps the controller's accepted read reply of the number.
  void Keep(ParameterNumber number, const Message& reply) { replies_[number] = reply; }

  // Stores every value of the image as a change (the store's change rule
  // marks each record whose value differs as pending). Nothing is sent or logged.
  void StoreAsChanges() const;

 private:
  std::map<ParameterNumber, Message> replies_;
};

}  // namespace ostrin

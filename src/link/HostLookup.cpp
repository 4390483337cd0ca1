/*
 * Resolves host:service to TCP addresses: first as a numeric address in the calling thread,
 * otherwise with getaddrinfo on a detached thread that the caller waits on for at most the
 * time-out. The caller and the thread share a PendingLookup through a shared_ptr. A lookup still
 * running after the caller has given up therefore writes into state that stays alive until the
 * thread ends.
 */
#include "link/HostLookup.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace ostrin {
namespace {

addrinfo tcpHints(int flags) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  hints.ai_flags = flags;
  return hints;
}

// Shared by the caller and the lookup thread; the last one frees it.
struct PendingLookup {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  int result = 0;
  AddressList addresses;
};

std::string describeFailure(const std::string& host, int result) {
  if (result == EAI_NONAME || result == EAI_NODATA || result == EAI_FAIL) return "the host " + host + " is not known";
  return "cannot look up the host " + host + ": " + ::gai_strerror(result);
}

}  // namespace

AddressList LookUpHost(const std::string& host, const std::string& service, std::chrono::milliseconds timeout,
                       std::string& error) {
  addrinfo* found = nullptr;
  const addrinfo numeric = tcpHints(AI_NUMERICHOST | AI_NUMERICSERV);
  // A literal address with a numeric service resolves without a name server, so it needs no
  // thread.
  if (::getaddrinfo(host.c_str(), service.c_str(), &numeric, &found) == 0) return AddressList(found);

  auto pending = std::make_shared<PendingLookup>();
  try {
    // Host and service are captured by value because a late lookup may outlive the caller's
    // strings.
    std::thread([pending, host, service] {
      addrinfo* list = nullptr;
      const addrinfo hints = tcpHints(AI_NUMERICSERV);
      const int result = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
      const std::lock_guard<std::mutex> lock(pending->mutex);
      pending->result = result;
      // Only a successful call's list is kept; after a failure the addresses stay null.
      pending->addresses.reset(result == 0 ? list : nullptr);
      pending->finished = true;
      pending->done.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    error = "cannot look up the host " + host + ": no thread for the lookup";
    return nullptr;
  }
  std::unique_lock<std::mutex> lock(pending->mutex);
  // The predicate also covers a lookup that finished before the wait began, so its notify is not
  // missed.
  if (!pending->done.wait_for(lock, timeout, [&] { return pending->finished; })) {
    // The seconds are truncated: a 1500 ms time-out reads "within 1 s".
    error = "no answer about the host " + host + " within " +
            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(timeout).count()) + " s";
    return nullptr;
  }
  if (pending->result != 0) {
    error = describeFailure(host, pending->result);
    return nullptr;
  }
  return std::move(pending->addresses);
}

}  // namespace ostrin

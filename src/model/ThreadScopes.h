// The scopes of one kind that threads hold open on one store: a list linked
// through the scope objects themselves, which live on their threads' stacks,
// so that entering and leaving allocates nothing and scopes nest freely (a
// thread that enters twice is listed twice). The owner locks around every call.
#pragma once

#include <thread>

namespace ostrin {

struct ThreadScopeEntry {
  std::thread::id thread;
  ThreadScopeEntry* next = nullptr;
};

class ThreadScopes {
 public:
  // Lists the entry for the calling thread.
  void Enter(ThreadScopeEntry& entry) {
    entry.thread = std::this_thread::get_id();
    entry.next = head_;
    head_ = &entry;
  }
  // Takes the entry out of the list; does nothing when it is not listed.
  void Leave(ThreadScopeEntry& entry) {
    for (ThreadScopeEntry** link = &head_; *link != nullptr; link = &(*link)->next) {
      if (*link == &entry) {
        *link = entry.next;
        return;
      }
    }
  }
  bool Empty() const { return head_ == nullptr; }
  // Whether the calling thread holds at least one scope of this kind.
  bool HeldHere() const {
    if (head_ == nullptr) return false;
    const std::thread::id self = std::this_thread::get_id();
    for (const ThreadScopeEntry* e = head_; e != nullptr; e = e->next) {
      if (e->thread == self) return true;
    }
    return false;
  }

 private:
  ThreadScopeEntry* head_ = nullptr;
};

}  // namespace ostrin

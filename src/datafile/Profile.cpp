#include "datafile/Profile.h"

#include "datafile/DataFileName.h"

namespace ostrin {
namespace {

// The innermost profile session of the calling thread. Per thread, not per
// tool session: a category's load or save nests in the Open or Save DATA File
// that the same thread runs, while the GUI thread and the comms worker each
// keep their own; the object lives on that thread's stack.
thread_local ProfileSession* activeSession = nullptr;

// The default as the platform's profile functions return it: without its
// trailing blanks, as a value read from the file is. A default saved and read
// back is then the same text (the blank " " of "DTMF Pre Access" reads "" both ways).
std::string withoutTrailingBlanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

IniDocument parseFile(const std::string& path) {
  const auto bytes = ReadWholeFile(path);
  return bytes ? IniDocument::Parse(*bytes) : IniDocument{};
}

}  // namespace

ProfileSession::ProfileSession() : outer_(activeSession) {
  if (outer_) {
    document_ = outer_->document_;
  } else {
    path_ = CurrentDataFileName();
    if (path_ != NotYetDefined) ownDocument_ = parseFile(path_);
    document_ = &ownDocument_;
  }
  activeSession = this;
}

ProfileSession::ProfileSession(IniDocument& document)
    : outer_(activeSession), document_(&document), inMemory_(true) {
  activeSession = this;
}

ProfileSession::~ProfileSession() {
  if (dirty_) Commit();
  activeSession = outer_;
}

SaveResult ProfileSession::Commit() {
  if (outer_ && !inMemory_) {
    outer_->dirty_ = outer_->dirty_ || dirty_;
    dirty_ = false;
    return {SaveResult::Status::Deferred, {}};
  }
  if (inMemory_ || !dirty_) return {};
  dirty_ = false;
  if (path_ == NotYetDefined) return {SaveResult::Status::NoDataFile, {}};
  return WriteFileAtomically(path_, document_->Serialise(),
                             CurrentDataFile().syncToDisk ? FileSync::ToDisk : FileSync::None);
}

std::string ReadProfileText(std::string_view section, std::string_view key,
                            std::string_view defaultText) {
  if (activeSession) {
    auto value = activeSession->document_->Read(section, key);
    return value ? std::move(*value) : withoutTrailingBlanks(defaultText);
  }
  ProfileSession session;
  return ReadProfileText(section, key, defaultText);
}

SaveResult WriteProfileText(std::string_view section, std::string_view key, std::string_view value) {
  if (activeSession) {
    activeSession->document_->Write(section, key, value);
    activeSession->dirty_ = true;
    return {SaveResult::Status::Deferred, {}};
  }
  ProfileSession session;
  WriteProfileText(section, key, value);
  return session.Commit();
}

}  // namespace ostrin

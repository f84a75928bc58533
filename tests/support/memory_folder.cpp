// The folder in memory: its files, its faults, and the operations of the contract.
#include "support/memory_folder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/file_access.h"
#include "platform/files.h"
#include "platform/ftp/ftp_words.h"

namespace testsupport {
namespace {

using platform::RemoteResult;
using platform::RemoteStatus;

// The reply codes the folder gives with its refusals, as an FTP server would.
constexpr int kReplyNoSuchName = 550;
constexpr int kReplyClosing = 421;

// A reply of 0 marks a failure that came without a reply code; the tests' printer leaves the
// number out then.
RemoteResult Failure(RemoteStatus status, int reply = 0) {
  return RemoteResult::Failure(status, reply);
}
RemoteResult NoSuchFile() { return Failure(RemoteStatus::kNoSuchFile, kReplyNoSuchName); }
RemoteResult BadName() { return Failure(RemoteStatus::kBadName); }
RemoteResult LocalFailure() { return Failure(RemoteStatus::kLocalFileError); }

std::int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool IsName(const std::string& name) { return platform::ftp::IsPlainFileName(name); }
// A local name has to pass both tests because Write and ReadWhole use it directly as a path in the
// current directory.
bool IsLocalName(const std::string& name) {
  return IsName(name) && platform::FitsLocalFileNames(name);
}

// The bytes of a regular local file; nothing when there is none or it cannot be read.
std::optional<std::string> ReadLocal(const std::string& name) {
  std::int64_t size = 0;
  std::FILE* file = platform::OpenRegularFile(name, size);
  if (!file) return std::nullopt;
  // The size reported at opening decides how much is read, and a shorter read counts as a failure.
  // An empty file gives an empty string, which differs from nullopt.
  std::string bytes(static_cast<std::size_t>(size), '\0');
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  if (got != bytes.size()) return std::nullopt;
  return bytes;
}

// Writes a new local file of that name (an old one is replaced); false on failure, and then
// no file of that name is left.
bool WriteNew(const std::string& name, const std::string& bytes) {
  std::remove(name.c_str());
  std::FILE* file = platform::CreateNewFile(name);
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose comes first in the condition so that the file is closed even after a short write. Its
  // result counts too, because buffered bytes may reach the disk only then.
  if (std::fclose(file) == 0 && written) return true;
  std::remove(name.c_str());
  return false;
}

}  // namespace

RemoteResult MemoryFolder::ConnectionLost() { return Failure(RemoteStatus::kConnectionLost); }
RemoteResult MemoryFolder::TimedOut() { return Failure(RemoteStatus::kTimedOut); }
// Differs from ConnectionLost in carrying a reply code and text: the server announced the end
// before closing.
RemoteResult MemoryFolder::Busy() {
  return RemoteResult::Failure(RemoteStatus::kConnectionLost, kReplyClosing,
                               "421 Too many connections.");
}
RemoteResult MemoryFolder::Refused() { return Failure(RemoteStatus::kRefused, kReplyNoSuchName); }

// ---- the server's files

void MemoryFolder::Put(const std::string& name, const std::string& bytes,
                       std::optional<std::int64_t> modified) {
  // Replaces the bytes and the time of an existing file. Put goes straight to the map, past Begin,
  // so it is not noted as a call and meets no fault; that lets a hook use it.
  files_[name] = File{bytes, modified.value_or(SecondsNow())};
}

std::optional<std::string> MemoryFolder::Read(const std::string& name) const {
  const File* file = Find(name);
  if (!file) return std::nullopt;
  return file->bytes;
}

bool MemoryFolder::Has(const std::string& name) const { return Find(name) != nullptr; }

void MemoryFolder::Remove(const std::string& name) { files_.erase(name); }

void MemoryFolder::SetTime(const std::string& name, std::int64_t modified) {
  const auto found = files_.find(name);
  // An unknown name is ignored; indexing the map instead would create an empty file.
  if (found != files_.end()) found->second.modified = modified;
}

std::vector<std::string> MemoryFolder::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, file] : files_) names.push_back(name);
  return names;
}

// ---- faults

void MemoryFolder::FailCall(int n, RemoteResult result, Effect effect) {
  // Stores an absolute call number, which Begin compares with the size of calls_ after noting the
  // call. With 3 calls made, n = 1 gives 4, and the next call makes the size 4. Calls stopped by
  // Cancel are not kept in calls_, so they do not use up the number.
  planned_.push_back(Planned{calls_.size() + static_cast<std::size_t>(n), result, effect});
}

void MemoryFolder::FailOperation(Operation operation, RemoteResult result,
                                 const std::string& prefix, int times, Effect effect) {
  rules_.push_back(Rule{operation, prefix, times, result, effect});
}

void MemoryFolder::BeforeEachCall(std::function<void(MemoryFolder&, const Call&)> hook) {
  hook_ = std::move(hook);
}

void MemoryFolder::ClearFaults() {
  planned_.clear();
  rules_.clear();
  hook_ = nullptr;
}

// The way in for each operation of the contract, after its own argument checks. A true result does
// not mean success: with kCarriedOut the operation must go on and still return `failed` at its
// end. Without a fault `failed` holds success, so changing operations can return it in both cases.
bool MemoryFolder::Begin(Operation operation, const std::string& name, RemoteResult& failed,
                         bool& carryOut) {
  carryOut = false;
  if (cancelled_) {
    failed = Failure(RemoteStatus::kCancelled);
    return false;
  }
  calls_.push_back(Call{operation, name});
  const Call& call = calls_.back();
  // The flag keeps the hook from starting itself again if it calls an operation of the folder. The
  // hook gets a copy of the call, since a further entry in calls_ could move the vector's
  // elements.
  if (hook_ && !inHook_) {
    inHook_ = true;
    hook_(*this, Call{call});
    inHook_ = false;
  }
  // Looks again because the hook may have cancelled. The call was already noted, so it is taken
  // back out, and no planned fault or rule is used up.
  if (cancelled_) {
    calls_.pop_back();
    failed = Failure(RemoteStatus::kCancelled);
    return false;
  }
  const auto planned = std::find_if(planned_.begin(), planned_.end(),
                                    [this](const Planned& p) { return p.call == calls_.size(); });
  // A planned fault serves once and goes before the rules, whose counts stay untouched by this
  // call.
  if (planned != planned_.end()) {
    failed = planned->result;
    carryOut = planned->effect == Effect::kCarriedOut;
    planned_.erase(planned);
    return carryOut;
  }
  for (Rule& rule : rules_) {
    // rfind from position 0 tests whether the name starts with the prefix; an empty prefix fits
    // every name, also the "" of a listing. A rule at 0 is used up, and the search goes on to
    // later rules.
    if (rule.operation != operation || rule.times == 0 || name.rfind(rule.prefix, 0) != 0) continue;
    // A negative count is never lowered, so -1 stays in force until ClearFaults. With 2, the first
    // two matching calls fail and the third passes this rule.
    if (rule.times > 0) --rule.times;
    failed = rule.result;
    carryOut = rule.effect == Effect::kCarriedOut;
    return carryOut;
  }
  failed = RemoteResult::Success();
  return true;
}

const MemoryFolder::File* MemoryFolder::Find(const std::string& name) const {
  const auto found = files_.find(name);
  return found == files_.end() ? nullptr : &found->second;
}

// ---- the folder

RemoteResult MemoryFolder::Stat(const std::string& name, platform::RemoteFileInfo& info) {
  info = {};
  // A bad name is turned down before Begin, so it is not noted as a call and uses up no fault.
  if (!IsName(name)) return BadName();
  RemoteResult fault;
  bool carryOut = false;
  // Reading operations stop at any fault, even a carried-out one: they change nothing on the
  // server, so a lost answer leaves nothing to do.
  if (!Begin(Operation::kStat, name, fault, carryOut) || !fault) return fault;
  const File* file = Find(name);
  if (!file) return NoSuchFile();
  info = {static_cast<std::int64_t>(file->bytes.size()), file->modified, platform::kExactTime};
  return RemoteResult::Success();
}

RemoteResult MemoryFolder::List(platform::RemoteListing& entries) {
  entries.clear();
  RemoteResult fault;
  bool carryOut = false;
  if (!Begin(Operation::kList, "", fault, carryOut) || !fault) return fault;
  // Entries come in the map's order, sorted by name, with the second field left at its default.
  for (const auto& [name, file] : files_) entries.push_back({name, {}});
  return RemoteResult::Success();
}

RemoteResult MemoryFolder::ReadFrom(const std::string& name, std::int64_t offset,
                                    std::string& bytes, std::size_t limit) {
  bytes.clear();
  if (!IsName(name)) return BadName();
  if (offset < 0) return LocalFailure();
  RemoteResult fault;
  bool carryOut = false;
  if (!Begin(Operation::kReadFrom, name, fault, carryOut) || !fault) return fault;
  const File* file = Find(name);
  if (!file) return NoSuchFile();
  const auto size = static_cast<std::int64_t>(file->bytes.size());
  // An offset equal to the size is allowed and gives no bytes with success. With rangesRefused,
  // offset 0 still works, so a caller can fall back to reading from the start.
  if (offset > size || (rangesRefused && offset > 0)) return Failure(RemoteStatus::kRangeRefused);
  bytes = file->bytes.substr(static_cast<std::size_t>(offset));
  // Keeps the end of the range, not its beginning. For a 10-byte file, offset 2 and limit 3,
  // substr gives 8 bytes, the first 5 are erased and bytes 7 to 9 remain.
  if (bytes.size() > limit) bytes.erase(0, bytes.size() - limit);
  return RemoteResult::Success();
}

RemoteResult MemoryFolder::ReadWhole(const std::string& name, const std::string& localName) {
  if (!IsName(name) || !IsLocalName(localName)) return BadName();
  RemoteResult fault;
  bool carryOut = false;
  if (!Begin(Operation::kReadWhole, name, fault, carryOut) || !fault) return fault;
  const File* file = Find(name);
  if (!file) return NoSuchFile();
  // The bytes go to a side file first, so a failed write does not touch localName. For "a.dat" it
  // is ".a.dat.memory-part".
  const std::string part = "." + localName + ".memory-part";
  if (!WriteNew(part, file->bytes)) return LocalFailure();
  if (platform::ReplaceLocalFile(part, localName)) return RemoteResult::Success();
  std::remove(part.c_str());
  return LocalFailure();
}

RemoteResult MemoryFolder::Write(const std::string& localName, const std::string& name) {
  if (!IsName(name) || !IsLocalName(localName)) return BadName();
  // Read before Begin: a missing local file is no call to the server, and a hook that changes the
  // local file comes too late to alter what is sent.
  const std::optional<std::string> bytes = ReadLocal(localName);
  if (!bytes) return LocalFailure();
  RemoteResult fault;
  bool carryOut = false;
  if (!Begin(Operation::kWrite, name, fault, carryOut)) return fault;
  if (readOnly) return Refused();
  Put(name, *bytes);
  return fault;
}

RemoteResult MemoryFolder::Delete(const std::string& name) {
  if (!IsName(name)) return BadName();
  RemoteResult fault;
  bool carryOut = false;
  if (!Begin(Operation::kDelete, name, fault, carryOut)) return fault;
  // `fault` is true when it holds success. A missing file then gives kNoSuchFile, but if the
  // answer was lost the caller sees that loss, as it could not learn the server's reply.
  if (!Has(name)) return fault ? NoSuchFile() : fault;
  if (readOnly) return Refused();
  files_.erase(name);
  return fault;
}

RemoteResult MemoryFolder::Rename(const std::string& from, const std::string& to) {
  if (!IsName(from) || !IsName(to)) return BadName();
  RemoteResult fault;
  bool carryOut = false;
  if (!Begin(Operation::kRename, from, fault, carryOut)) return fault;
  const auto found = files_.find(from);
  if (found == files_.end()) return fault ? NoSuchFile() : fault;
  if (readOnly || renamesRefused) return Refused();
  // Taken out and erased before it is stored again, so renaming a file to its own name keeps it;
  // storing first and erasing afterwards would lose it. A file already at `to` is replaced, and
  // the modification time moves along.
  File moved = std::move(found->second);
  files_.erase(found);
  files_[to] = std::move(moved);
  return fault;
}

}  // namespace testsupport

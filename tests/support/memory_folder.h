// A server's folder in memory, for tests of the game logic that run in milliseconds: files
// with their bytes and modification times, kept to the contract of
// platform/remote_folder.h (the same contract suite runs against it and against a real FTP
// server), and faults put in at any step: the Nth call, a named operation, a reply that
// announces the end of the connection (421), a time-out, a server that other users change
// between two calls, a request that was carried out but whose answer was lost.
//
// Local files are real files in the current directory, as they are for the program.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/remote_folder.h"

namespace testsupport {

class MemoryFolder final : public platform::RemoteFolder {
 public:
  enum class Operation { kStat, kList, kReadFrom, kReadWhole, kWrite, kDelete, kRename };

  // One call made on the folder: the operation and the server's name it was about ("" for
  // a listing, `from` for a rename).
  struct Call {
    Operation operation;
    std::string name;
  };

  // What a fault does besides giving its result.
  enum class Effect {
    kNothing,   // the request never reached the server: nothing changes
    kCarriedOut,  // the server did it (a write, delete or rename), but its answer was lost
  };

  // The faults that tests put in most.
  static platform::RemoteResult ConnectionLost();
  static platform::RemoteResult TimedOut();
  static platform::RemoteResult Busy();  // "421 Too many connections"
  static platform::RemoteResult Refused();

  // ---- the server's files

  // Places a file; `modified` in seconds since 1970 (by default this computer's time now).
  void Put(const std::string& name, const std::string& bytes,
           std::optional<std::int64_t> modified = std::nullopt);
  std::optional<std::string> Read(const std::string& name) const;
  bool Has(const std::string& name) const;
  void Remove(const std::string& name);
  void SetTime(const std::string& name, std::int64_t modified);
  std::vector<std::string> Names() const;  // sorted

  // ---- the kind of server

  bool readOnly = false;            // writes, deletes and renames are refused (550)
  bool rangesRefused = false;       // a download from an offset past 0 is refused
  bool renamesRefused = false;      // every rename is refused (550), as some servers do

  // ---- faults

  // The `n`th call from now (1: the next one) fails with `result`.
  void FailCall(int n, platform::RemoteResult result, Effect effect = Effect::kNothing);
  // The calls of `operation` on a name that starts with `prefix` fail with `result`, the next
  // `times` of them (-1: all of them).
  void FailOperation(Operation operation, platform::RemoteResult result,
                     const std::string& prefix = "", int times = -1,
                     Effect effect = Effect::kNothing);
  // Runs before every call, with the call: other users changing the folder meanwhile (the
  // hook changes the files with Put, Remove and SetTime). A Cancel during the hook makes the
  // call fail with kCancelled.
  void BeforeEachCall(std::function<void(MemoryFolder&, const Call&)> hook);
  void ClearFaults();

  // Every call so far, in order.
  const std::vector<Call>& Calls() const { return calls_; }
  std::size_t CallCount() const { return calls_.size(); }

  // ---- the folder

  platform::RemoteResult Stat(const std::string& name, platform::RemoteFileInfo& info) override;
  platform::RemoteResult List(platform::RemoteListing& entries) override;
  platform::RemoteResult ReadFrom(const std::string& name, std::int64_t offset, std::string& bytes,
                                  std::size_t limit) override;
  platform::RemoteResult ReadWhole(const std::string& name, const std::string& localName) override;
  platform::RemoteResult Write(const std::string& localName, const std::string& name) override;
  platform::RemoteResult Delete(const std::string& name) override;
  platform::RemoteResult Rename(const std::string& from, const std::string& to) override;
  // A call after Cancel fails with kCancelled before it reaches the files, and is no call.
  void Cancel() override { cancelled_ = true; }
  void ClearCancel() override { cancelled_ = false; }

 private:
  struct File {
    std::string bytes;
    std::int64_t modified = 0;
  };
  struct Rule {
    Operation operation;
    std::string prefix;
    int times;
    platform::RemoteResult result;
    Effect effect;
  };
  struct Planned {
    std::size_t call;  // the number of the call, counted from the folder's first
    platform::RemoteResult result;
    Effect effect;
  };

  // Notes the call, runs the hook and finds its fault; false when the call fails before it
  // reaches the files (`failed` says how). `carryOut` tells a fault of kCarriedOut.
  bool Begin(Operation operation, const std::string& name, platform::RemoteResult& failed,
             bool& carryOut);
  const File* Find(const std::string& name) const;

  std::map<std::string, File> files_;
  std::vector<Call> calls_;
  std::vector<Planned> planned_;
  std::vector<Rule> rules_;
  std::function<void(MemoryFolder&, const Call&)> hook_;
  bool inHook_ = false;
  std::atomic<bool> cancelled_{false};
};

}  // namespace testsupport

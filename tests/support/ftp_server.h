// A real FTP server for a test: pyftpdlib (tests/support/ftp_server.py) with one account
// on a fresh folder of its own, listening on a free loopback port. It can be stopped and
// started again on the same port, made read-only, made to drop idle connections, made to
// refuse REST, made to hang, made to break off chosen requests, made full, and asked which
// commands it received.
//
// On POSIX the test starts the server as a child process of its own. A Windows test runs
// under Wine and cannot start the Linux server itself: it asks the broker that
// scripts/test-windows runs (tests/support/ftp_server_broker.py, its port named by
// GRIDCASTER_WIN_FTP_BROKER) for a server with the same options, and reaches the server's
// folder through Wine's drive Z:. Without a broker running() is false.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ftp/ftp_folder.h"

namespace testsupport {

// True where the test servers come from a broker (Windows) and no broker runs: a test that
// needs a server is skipped then rather than failed.
bool NoServerBroker();

class FtpServer {
 public:
  struct Options {
    std::string user = "fan";
    std::string password = "touch down!";
    bool readOnly = false;
    double idleTimeoutSeconds = 300;
    std::string host = "127.0.0.1";
    bool restart = true;  // false: REST is an unknown command, so no download from an offset
    bool stat = true;     // false: STAT is an unknown command, so no listing in its reply
    bool passive = true;  // false: EPSV and PASV are refused, as by a server that allows
                          // active data connections only
    bool recordCommands = false;  // true: Commands() tells what the server received
    // "COMMAND:PREFIX" rules: that command on a name starting with PREFIX closes the control
    // connection without a reply, as a server does that goes away in the middle.
    std::vector<std::string> breakOn;
    // More than this many of the server's sockets (its listener counts) get "421 Too many
    // connections" at the greeting, as a full server answers; 0 for no such cap.
    int maxConnections = 0;
  };

  FtpServer();
  explicit FtpServer(Options options);
  ~FtpServer();
  FtpServer(const FtpServer&) = delete;
  FtpServer& operator=(const FtpServer&) = delete;

  // True while the server process runs and listens.
  bool running() const { return running_; }
  int port() const { return port_; }
  const Options& options() const { return options_; }
  const std::filesystem::path& root() const { return root_; }

  // Ends the server process and waits for it; open connections are cut.
  void Stop();
  // Starts the server again on the same port (and folder); true once it listens.
  bool Restart();

  // Makes the server hang, as one whose process no longer runs: every command on every
  // connection waits in vain for an answer (it is dropped), though connections stay open.
  void Hang() const;
  // Ends the hang: the commands that come from now on are answered.
  void StopHanging() const;
  // The word of every command that the server received so far, in order ("USER", "PASS",
  // "SIZE" ...), answered or not; empty unless the options record commands.
  std::vector<std::string> Commands() const;

  // The server's files, reached directly in its folder.
  void Put(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Has(const std::string& name) const;

 private:
  // The running server: a child process on POSIX, the broker's connection on Windows.
  struct Process;

  // Starts the server on `port` (0: a free one); true once it listens.
  bool Start(int port);
  // Beside the folder: the file that makes the server hang while it exists, and the
  // record of its commands.
  std::string HangFile() const { return root_.string() + ".hang"; }
  std::string CommandsFile() const { return root_.string() + ".commands"; }

  Options options_;
  std::filesystem::path root_;
  std::unique_ptr<Process> process_;
  bool running_ = false;
  int port_ = 0;
};

// The server's account, for logging in to it on the loopback.
platform::FtpAccount AccountOf(const FtpServer& server);

}  // namespace testsupport

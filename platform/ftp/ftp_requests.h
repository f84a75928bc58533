// The three kinds of FTP request the transport makes: a body-less request (login check,
// existence check, commands such as DELE), a download into a temporary local file, and an
// upload from a local file.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ftp/curl_session.h"

namespace platform::ftp {

// A request without a body on one address, optionally with raw FTP commands sent after
// the login. Succeeds when the server accepted everything.
class BodylessRequest : public Request {
 public:
  BodylessRequest(std::string url, std::vector<std::string> commands);
  ~BodylessRequest() override;
  BodylessRequest(const BodylessRequest&) = delete;
  BodylessRequest& operator=(const BodylessRequest&) = delete;

  bool Prepare(CURL* handle) override;
  RemoteResult Finish(const RemoteResult& transfer) override;

 private:
  std::string url_;
  std::vector<std::string> commands_;
  curl_slist* commandList_ = nullptr;  // kept alive until the request is gone
};

// A download that goes to a temporary file in the current directory and replaces the
// local file only once the transfer completed; otherwise the local file is untouched.
class DownloadRequest : public Request {
 public:
  DownloadRequest(std::string url, std::string localName);
  ~DownloadRequest() override;
  DownloadRequest(const DownloadRequest&) = delete;
  DownloadRequest& operator=(const DownloadRequest&) = delete;

  bool Prepare(CURL* handle) override;
  RemoteResult Finish(const RemoteResult& transfer) override;

 private:
  void DropPartialFile();

  std::string url_;
  std::string localName_;
  std::string partName_;
  std::FILE* part_ = nullptr;
};

// An upload of exactly the bytes that a regular local file holds when it is opened.
class UploadRequest : public Request {
 public:
  explicit UploadRequest(std::string url);
  ~UploadRequest() override;
  UploadRequest(const UploadRequest&) = delete;
  UploadRequest& operator=(const UploadRequest&) = delete;

  // Opens the local file; false when it is missing, unreadable or not a regular file.
  bool OpenSource(const std::string& localName);
  bool Prepare(CURL* handle) override;
  RemoteResult Finish(const RemoteResult& transfer) override;

  struct Source {
    std::FILE* file = nullptr;
    curl_off_t size = 0;
    curl_off_t remaining = 0;
  };

 private:
  std::string url_;
  Source source_;
};

}  // namespace platform::ftp

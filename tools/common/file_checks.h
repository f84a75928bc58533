// The files and folders that the stand-in tools are given on their command lines, checked
// before anything is written: a sample to read, a folder to write play.log in, a file to
// write a log to. Every check answers with a short reason instead of throwing, so a bad
// argument gets a plain message ("no such file", "is a folder, not a file") and nothing
// is touched.
#pragma once

#include <string>

namespace tools {

// Reads the whole file. False when it cannot, with `problem` saying why: "no such file",
// "is a folder, not a file", "cannot be read (<reason>)". Never throws.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& problem);

// True when nothing at all is at `path` (a missing file, as opposed to one that exists
// and cannot be read).
bool IsAbsent(const std::string& path);

// Why `path` cannot be the folder that a file is written into: "no such folder" or "is
// not a folder"; empty when it is a folder.
std::string FolderProblem(const std::string& path);

// Why a file cannot be written at `path`: it is a folder itself, or the folder it would go
// into is missing or is not a folder; empty when writing it may be tried.
std::string OutputFileProblem(const std::string& path);

}  // namespace tools

// Opening local files the way downloads and uploads need it, the same on every system:
// a new file made only where none is, a regular file opened for reading with its size, the
// characters that the system's file names can hold, and the process's own number for the
// names of working files.
//
// Rules: files are opened in binary and are never handed on to a program that this one
// starts; nothing throws; a failure is a null file (or false).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// A new file of that name in the current directory, for writing. Fails when a file (or a
// link, or a folder) of that name is already there, so that nothing else is written through.
std::FILE* CreateNewFile(const std::string& name);

// The regular file of that name, opened for reading, and its size in `size`. Null when it
// is missing, cannot be read, or is no regular file (a folder, a device).
std::FILE* OpenRegularFile(const std::string& name, std::int64_t& size);

// True when this system's file names can hold every character of `name` (Windows' cannot
// hold \ / : * ? " < > |); whether it is a plain name at all is the caller's check.
bool FitsLocalFileNames(std::string_view name);

// This process's number, which no other process running now has.
long ProcessId();

}  // namespace platform

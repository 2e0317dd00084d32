// Orvandel - tests/support/TestFiles.h
// Plain file helpers for tests: whole files as byte strings, directory
// listings and recursive removal. They use POSIX directly and nothing of the
// program, so a test can check the program's files with code of its own.

#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace orvtest {

// Writes bytes to path, replacing the file. False on any failure.
bool writeFile(const std::string& path, const std::string& bytes);

// The whole content of path; empty when it cannot be read (use fileExists to
// tell an empty file from a missing one).
std::string readFile(const std::string& path);

// True when path names an existing file or directory (links not followed).
bool fileExists(const std::string& path);

// Size of the regular file at path, -1 when there is none.
long fileSize(const std::string& path);

// Sets the modification (and access) time of path, in seconds.
bool setFileTime(const std::string& path, std::time_t when);

// Modification time of path in seconds, -1 when it does not exist.
std::time_t fileTime(const std::string& path);

// Names of the entries of dir (without "." and ".."), sorted bytewise.
std::vector<std::string> listDirectory(const std::string& dir);

// Removes path and, for a directory, everything below it. Symbolic links are
// removed themselves, never followed; directories without write or search
// permission are opened up first. True when nothing is left.
bool removeTree(const std::string& path);

// dir + "/" + name.
std::string pathIn(const std::string& dir, const std::string& name);

}  // namespace orvtest

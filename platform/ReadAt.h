// Orvandel - platform/ReadAt.h
// Reading a piece of an open file at an offset, without moving the stream's
// own position and without reading ahead: a letter text costs exactly its
// own bytes and one system call.

#pragma once

#include <cstddef>
#include <cstdio>

namespace orv {

namespace platform {

// Reads up to n bytes at offset of the open file into buf; returns the
// number of bytes read (fewer at the end of the file), 0 for a negative
// offset or on an error.
std::size_t readAt(std::FILE* file, long long offset, void* buf, std::size_t n);

// The bytes handed out so far by readAt and by every FileWindow, all files
// together: what reading letter headers and texts has cost, for tests and
// measurements.
unsigned long long piecesRead();
// Adds n to that count (FileWindow, for the bytes it serves from memory).
void countPiecesRead(std::size_t n);

}  // namespace platform

}  // namespace orv

// The archiver library: one entry that takes an archiver command text and writes an LZH
// archive. It returns 0 on success and non-zero on any failure; it never throws.
#pragma once

#include <cstdint>

// window: the caller's window (unused here; kept for the entry's shape);
// command: zero-terminated command text; output/outputSize: an optional buffer for the
// archiver's messages (may be null with size 0).
int32_t Unlha(void* window, const char* command, char* output, uint32_t outputSize);

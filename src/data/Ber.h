// Compressed integers and length-prefixed byte strings: the two primitives every project
// file and clipboard block is built from.
//
// An integer is a 32-bit word written as 1 to 5 bytes, most significant 7-bit group first,
// every byte but the last with its high bit set. Negative values are written as their
// unsigned bit pattern (five bytes). A string is its byte length as such an integer,
// followed by its bytes as they stand (no terminator, no conversion).
#pragma once

#include "Streams.h"

#include <cstdint>
#include <string>

// Number of bytes (1 to 5) that WriteBER uses for the groups of value.
int BERSize(int32_t value);

// Reads one compressed integer. Runs longer than five bytes are read whole; the groups
// shifted past bit 31 are lost. Raises EReadError at the end of the stream.
int32_t ReadBER(TStream& stream);
// Writes value; withSize first writes the byte count (1 to 5) as one byte.
void WriteBER(TStream& stream, int32_t value, bool withSize = false);

// Reads a length and that many bytes. A negative length or one beyond what is left in the
// stream raises EReadError before anything is allocated; the string is then unchanged.
void ReadBERString(TStream& stream, std::string& str);
void WriteBERString(TStream& stream, const std::string& str);

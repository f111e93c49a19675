// The number reader of highways.in: whitespace-separated signed 32-bit
// integers, read from a file in large blocks or from bytes already in
// memory.  Nothing here allocates; the caller owns the block buffer.
#pragma once

#include "runtime/runtime.h"

#include <cstdint>

// The longest number: after this many characters a number ends and the
// rest of the run is read as the next one.
inline constexpr int max_number_length = 32;

// Ctrl-Z ends the file wherever it stands.
inline constexpr unsigned char end_of_file_byte = 26;

struct Reader {
    rt::Handle handle;  // -1: the whole input is in the buffer already
    char* buffer;       // capacity + 1 bytes: one more for the end mark
    int capacity;
    int fill;           // bytes of the current block
    int next;           // the first byte not yet taken
    bool ended;         // end of file or Ctrl-Z reached: reads yield 0
    bool continues;     // the next read starts inside a run that was cut
    std::int32_t line;  // the line the next byte is on, from 1
    char run[max_number_length];  // a number that crosses a block boundary
};

// The last number read, for a person: where it starts and its text.
struct Number {
    std::int32_t value;
    std::int32_t line;
    bool at_end;       // nothing was left: the value is 0
    const char* text;  // valid until the next read
    int length;
};

// Read from a file opened by the caller, through a buffer of capacity + 1
// bytes.
void reader_start(Reader& in, rt::Handle handle, char* buffer, int capacity);

// Read size bytes in memory; bytes must have room for size + 1.
void reader_start_memory(Reader& in, char* bytes, int size);

// The next number: 0 with number.value set (0 at the end of the file), 106
// when the text does not convert, or the system's error number when
// reading the file fails.
int read_number(Reader& in, Number& number);

// The conversion of one number's text, at most max_number_length
// characters: false when it is not a number.
bool convert_number(const char* text, int length, std::int32_t* value);

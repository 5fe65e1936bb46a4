// The properties the fuzz targets hold the code to. Each takes one input of
// arbitrary bytes and returns an empty text when the property holds, or a
// description of the first thing that broke it. The fuzz targets abort on a
// description; the corpus replay test turns it into a test failure.
#pragma once

#include <string>
#include <string_view>

// The converter: the output is the generated program's grammar and nothing
// else, its call lines give back exactly the input's lines, and it streams in
// bounded memory.
std::string CheckConverterProperty(std::string_view input);

// The second word's number reader agrees with a plain 64-bit reading.
std::string CheckNumberReaderProperty(std::string_view word);

// The key decoder consumes every byte, invents no printable key, and never
// waits on a key that is complete.
std::string CheckKeyDecoderProperty(std::string_view input);

// The entry field keeps its invariants after every key code and only ever
// returns an 8.3 name of the characters it allows, or nothing.
std::string CheckEntryFieldProperty(std::string_view input);

// The colour screen readers: any bytes, as ANSI art or as a screen dump,
// whole or in chunks, draw one canvas within its bounds, and its program is
// the colour program's grammar and draws that canvas back.
std::string CheckColourScreenProperty(std::string_view input);

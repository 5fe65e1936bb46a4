// The control codes of the PC's character set that velk's readers, its
// console and its output act on. As char, since every one of them is below
// 80h and so compares alike with a char and with an unsigned byte.
#pragma once

inline constexpr char Bell = '\x07';
inline constexpr char Backspace = '\x08';
inline constexpr char Tab = '\x09';
inline constexpr char LineFeed = '\x0a';
inline constexpr char CarriageReturn = '\x0d';
// Ctrl-Z: DOS's end of a text file, after which art keeps its SAUCE record.
inline constexpr char EndOfText = '\x1a';
inline constexpr char Escape = '\x1b';
inline constexpr char Delete = '\x7f';

// The key codes getkey returns: a PC keyboard's, whatever terminal sends them.
// An extended key comes as Extended, and the next getkey gives its scan code.
#pragma once

#include <cstdint>

namespace KeyCode {
inline constexpr std::uint8_t Extended = 0;
inline constexpr std::uint8_t Backspace = 8;
inline constexpr std::uint8_t Tab = 9;
inline constexpr std::uint8_t Enter = 13;
inline constexpr std::uint8_t Escape = 27;
}  // namespace KeyCode

// An extended key's scan code by itself and with one of Shift, Ctrl or Alt
// held: on a PC each is a key of its own.
struct ExtendedKey {
  std::uint8_t Plain;
  std::uint8_t Shift;
  std::uint8_t Ctrl;
  std::uint8_t Alt;
};

// The PC's extended keys. Shift does not change a grey key.
namespace ExtendedKeys {
// clang-format off
//                                    Plain Shift  Ctrl   Alt
inline constexpr ExtendedKey F1       {  59,   84,   94,  104};
inline constexpr ExtendedKey F2       {  60,   85,   95,  105};
inline constexpr ExtendedKey F3       {  61,   86,   96,  106};
inline constexpr ExtendedKey F4       {  62,   87,   97,  107};
inline constexpr ExtendedKey F5       {  63,   88,   98,  108};
inline constexpr ExtendedKey F6       {  64,   89,   99,  109};
inline constexpr ExtendedKey F7       {  65,   90,  100,  110};
inline constexpr ExtendedKey F8       {  66,   91,  101,  111};
inline constexpr ExtendedKey F9       {  67,   92,  102,  112};
inline constexpr ExtendedKey F10      {  68,   93,  103,  113};
inline constexpr ExtendedKey F11      { 133,  135,  137,  139};
inline constexpr ExtendedKey F12      { 134,  136,  138,  140};
inline constexpr ExtendedKey Home     {  71,   71,  119,  151};
inline constexpr ExtendedKey Up       {  72,   72,  141,  152};
inline constexpr ExtendedKey PageUp   {  73,   73,  132,  153};
inline constexpr ExtendedKey Left     {  75,   75,  115,  155};
inline constexpr ExtendedKey Right    {  77,   77,  116,  157};
inline constexpr ExtendedKey End      {  79,   79,  117,  159};
inline constexpr ExtendedKey Down     {  80,   80,  145,  160};
inline constexpr ExtendedKey PageDown {  81,   81,  118,  161};
inline constexpr ExtendedKey Insert   {  82,   82,  146,  162};
inline constexpr ExtendedKey Delete   {  83,   83,  147,  163};
// clang-format on
}  // namespace ExtendedKeys

namespace ScanCode {
// The two keys the entry field deletes with.
inline constexpr std::uint8_t Left = ExtendedKeys::Left.Plain;
inline constexpr std::uint8_t Delete = ExtendedKeys::Delete.Plain;
// Any key we cannot name, and the keys a PC has no code for (two modifiers
// at once, Meta, Super): neither Left nor Delete, so it never deletes.
inline constexpr std::uint8_t Unknown = 0;
}  // namespace ScanCode

// One table from errno to error code; every failure of the converter is
// reported through it.
#include "converter/files/error_codes.h"

#include <cerrno>

namespace {

struct CodeForErrno {
  int ErrorNumber;
  std::uint16_t Code;
};

constexpr CodeForErrno Codes[] = {
    {ENOENT, 2},    // file not found
    {ENOTDIR, 3},   // path not found
    {EMFILE, 4},    // too many open files
    {ENFILE, 4},    //
    {EACCES, 5},    // access denied
    {EPERM, 5},     //
    {EISDIR, 5},    //
    {ETXTBSY, 5},   //
    {ENOSPC, 101},  // disk full
    {EDQUOT, 101},  //
    {EFBIG, 101},   //
    {EROFS, 150},   // write-protected medium
    {ENXIO, 152},   // drive not ready
    {ENODEV, 152},  //
};

constexpr std::uint16_t WriteFault = 160;
constexpr std::uint16_t ReadFault = 161;
constexpr std::uint16_t GeneralFailure = 162;

}  // namespace

std::uint16_t ErrorCodeFor(int errorNumber, Transfer transfer) {
  if (errorNumber == EIO) return transfer == Transfer::Reading ? ReadFault : WriteFault;
  for (const CodeForErrno& entry : Codes) {
    if (entry.ErrorNumber == errorNumber) return entry.Code;
  }
  return GeneralFailure;
}

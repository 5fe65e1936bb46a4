// The errno table, row by row, and what a reason outside it becomes.
#include "converter/error_codes.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

struct ErrnoCase {
  const char* name;
  int errorNumber;
  Transfer transfer;
  std::uint16_t code;
};

constexpr ErrnoCase kErrnoCases[] = {
    {"ENOENT", ENOENT, Transfer::Reading, 2},       {"ENOTDIR", ENOTDIR, Transfer::Reading, 3},
    {"EMFILE", EMFILE, Transfer::Reading, 4},       {"ENFILE", ENFILE, Transfer::Writing, 4},
    {"EACCES", EACCES, Transfer::Writing, 5},       {"EPERM", EPERM, Transfer::Writing, 5},
    {"EISDIR", EISDIR, Transfer::Writing, 5},       {"ETXTBSY", ETXTBSY, Transfer::Writing, 5},
    {"ENOSPC", ENOSPC, Transfer::Writing, 101},     {"EDQUOT", EDQUOT, Transfer::Writing, 101},
    {"EFBIG", EFBIG, Transfer::Writing, 101},       {"EROFS", EROFS, Transfer::Writing, 150},
    {"ENXIO", ENXIO, Transfer::Reading, 152},       {"ENODEV", ENODEV, Transfer::Writing, 152},
    {"EIO on a read", EIO, Transfer::Reading, 161}, {"EIO on a write", EIO, Transfer::Writing, 160},
    {"ELOOP", ELOOP, Transfer::Reading, 162},       {"EINVAL", EINVAL, Transfer::Writing, 162},
    {"no error at all", 0, Transfer::Reading, 162},
};

TEST(ErrorCodes, EachReasonMapsToItsCode) {
  for (const ErrnoCase& row : kErrnoCases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ErrorCodeFor(row.errorNumber, row.transfer), row.code);
  }
}

}  // namespace

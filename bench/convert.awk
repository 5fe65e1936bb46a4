# velk's conversion as a user would write it without velk: one awk program,
# a record per line. The benchmark's second yardstick; a test holds it to
# velk's bytes.
#
#   LC_ALL=C awk -v name=SCREENS -v attribute=31 -f bench/convert.awk SCREENS.TXT >SCREENS.TP
#
# A line ends at a carriage return, and a line feed right after one belongs
# to it; a 1Ah ends the input. A line keeps 80 characters; blank lines count
# as rows but are not written; the 26th row, or the row counter wrapping past
# 255, starts the next screen.
BEGIN {
  RS = "\r"
  row = 0
  screen = 1
  printf "\r\nprogram %s;\r\n\r\nuses\r\n  tpcrt;\r\n\r\nBEGIN\r\n  hiddencursor;\r\n  clrscr;\r\n", name
}

{
  line = $0
  if (NR > 1 && substr(line, 1, 1) == "\n") line = substr(line, 2)
  over = index(line, "\032")
  if (over > 0) line = substr(line, 1, over - 1)
  line = substr(line, 1, 80)
  row = (row + 1) % 256
  if (line != "") {
    if (match(line, /[^ ]/)) {
      blanks = RSTART - 1
    } else {
      blanks = length(line)
    }
    literal = substr(line, blanks + 1)
    gsub(/'/, "''", literal)
    if (row > 25 || row == 0) {
      row = 1
      screen = (screen + 1) % 256
      printf "  readln;\r\n  clrscr;\r\n\r\n  (* Screen %3d *)\r\n\r\n", screen
    }
    printf "  fastwrite('%s', %2d,%2d, %s);\r\n", literal, row, blanks + 1, attribute
  }
  if (over > 0) exit
}

END {
  printf "  normvideo;\r\n  readln;\r\n  normalcursor;\r\n  clrscr\r\nEND.\r\n"
}

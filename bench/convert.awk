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
#
# Free Pascal takes no block of more than 65512 registers' worth, four a
# call line and five a screen break, so the program is held until it is
# past that; a longer one draws its screens in groups, each a procedure,
# and a group ends before the first screen break after 128 KiB of its lines.
BEGIN {
  RS = "\r"
  row = 0
  screen = 1
  header = sprintf("\r\nprogram %s;\r\n\r\nuses\r\n  tpcrt;\r\n\r\n", name)
  mainblock = "BEGIN\r\n  hiddencursor;\r\n  clrscr;\r\n"
  held = 1
  pieces = 0
  weight = 0
  groups = 1
  groupbytes = 0
}

function put(text) {
  if (held) {
    piece[++pieces] = text
  } else {
    printf "%s", text
  }
  groupbytes += length(text)
}

function groupstart(group) {
  return sprintf("procedure drawscreens%d;\r\nbegin\r\n", group)
}

function endgroup() {
  groups++
  groupbytes = 0
  if (held) {
    startsgroup[pieces + 1] = groups
  } else {
    printf "end;\r\n\r\n%s", groupstart(groups)
  }
}

# The held program, in groups from here on.
function release(  i) {
  printf "%s%s", header, groupstart(1)
  for (i = 1; i <= pieces; i++) {
    if (i in startsgroup) printf "end;\r\n\r\n%s", groupstart(startsgroup[i])
    printf "%s", piece[i]
  }
  held = 0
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
      if (groupbytes >= 131072) endgroup()
      put(sprintf("  readln;\r\n  clrscr;\r\n\r\n  (* Screen %3d *)\r\n\r\n", screen))
      weight += 5
    }
    put(sprintf("  fastwrite('%s', %2d,%2d, %s);\r\n", literal, row, blanks + 1, attribute))
    weight += 4
    if (held && weight > 65512) release()
  }
  if (over > 0) exit
}

END {
  if (held) {
    printf "%s%s", header, mainblock
    for (i = 1; i <= pieces; i++) printf "%s", piece[i]
  } else {
    printf "end;\r\n\r\n%s", mainblock
    for (i = 1; i <= groups; i++) printf "  drawscreens%d;\r\n", i
  }
  printf "  normvideo;\r\n  readln;\r\n  normalcursor;\r\n  clrscr\r\nEND.\r\n"
}

{ A door's main menu, as a bulletin board ran one: the menu box is
  WELCOME.ANS, drawn in an ANSI editor, with a field for the caller's name
  and one for the minutes left. velk makes a unit of it, and this program
  draws the box where it wants it and fills in the fields:

    velk --unit --ansi WELCOME.ANS
    fpc -Mtp DOOR.PAS
    ./DOOR Ada 42

  The caller's name and the minutes left come from the command line. }
program door;

uses
  tpcrt, welcome;

const
  { Where the box goes: its top left cell. }
  BoxRow = 7;
  BoxColumn = 18;

var
  caller, minutes: string;

begin
  caller := ParamStr(1);
  if caller = '' then
    caller := 'guest';
  minutes := ParamStr(2);
  if minutes = '' then
    minutes := '60';

  hiddencursor;
  blankscreen(7);
  drawwelcome(1, BoxRow, BoxColumn);
  writefield(welcome_user, BoxRow, BoxColumn, caller);
  writefield(welcome_left, BoxRow, BoxColumn, minutes);
  readln;
  normalcursor;
  clrscr;
end.

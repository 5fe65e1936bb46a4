{ The screen operations that the programs velk writes call, for Free Pascal
  on an ANSI terminal. A PC video attribute is shown with exactly the SGR
  sequence that velk itself uses for it, so a converted screen looks the
  same in velk's sample and in the program.

  Compile a generated program with:

    fpc -Mtp -Fu<folder of this file> -FU. MENU.TP

  -FU. puts the compiled unit beside the program: this file's own folder,
  where it is installed, is usually not writable.

  Monochrome terminals are recognised as velk recognises them, as far as a
  unit without a terminfo reader can: NO_COLOR set and not empty, or TERM
  unset, empty or "dumb". A terminal whose terminfo entry has no colours
  (TERM=vt100, for instance) is not detected here; set NO_COLOR=1 for it. }
unit tpcrt;

{$mode tp}

interface

{ Hides the terminal's cursor. }
procedure hiddencursor;

{ Shows the terminal's cursor again. }
procedure normalcursor;

{ Clears the screen in the terminal's default colours; cursor to 1,1. }
procedure clrscr;

{ Puts text into consecutive cells from row, column on, in attribute
  (bits 0-3 foreground, 4-6 background, 7 blink), going on at column 1 of
  the next row past column 80 and stopping at the last cell; a start off
  the screen draws nothing. The cursor and the colours of later text stay
  as they were. }
procedure fastwrite(text: string; row, column, attribute: byte);

{ Sets the colours of later text back to the terminal's defaults. }
procedure normvideo;

implementation

uses
  baseunix;

const
  ScreenRows = 25;
  ScreenColumns = 80;

  { PC colour number (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,
    6 brown, 7 light grey) to the ANSI colour number that shows it. }
  PcToAnsiColor: array[0..7] of byte = (0, 4, 2, 6, 1, 5, 3, 7);

  Escape = #27;

type
  { One screen operation, gathered so that it reaches the terminal in a
    single write and never interleaved with anything else. }
  TSequence = record
    Length: integer;
    Bytes: array[1..1024] of char;
  end;

var
  Monochrome: boolean;

procedure Append(var sequence: TSequence; const piece: string);
var
  index: integer;
begin
  for index := 1 to System.Length(piece) do
    if sequence.Length < SizeOf(sequence.Bytes) then
    begin
      Inc(sequence.Length);
      sequence.Bytes[sequence.Length] := piece[index];
    end;
end;

function Decimal(value: integer): string;
var
  digits: string;
begin
  Str(value, digits);
  Decimal := digits;
end;

{ Writes the sequence to standard output, after whatever the program itself
  has written, so the screen shows it before readln waits for a key. }
procedure Send(const sequence: TSequence);
var
  written, result: integer;
begin
  Flush(Output);
  written := 0;
  while written < sequence.Length do
  begin
    result := fpWrite(1, sequence.Bytes[written + 1], sequence.Length - written);
    if result > 0 then
      written := written + result
    else if fpGetErrno <> ESysEINTR then
      exit;
  end;
end;

procedure SendText(const text: string);
var
  sequence: TSequence;
begin
  sequence.Length := 0;
  Append(sequence, text);
  Send(sequence);
end;

{ The SGR sequence that selects the attribute, starting from the terminal's
  defaults. Without colours, bright shows as bold, a light grey background
  as reverse video and blink as blink; black on black, bright or blinking,
  shows nothing at all. }
function AttributeSgr(attribute: byte): string;
var
  foreground, background: byte;
  sgr: string;
begin
  foreground := attribute and $07;
  background := (attribute shr 4) and $07;
  sgr := Escape + '[0';
  if not Monochrome then
  begin
    if (attribute and $08) <> 0 then
      sgr := sgr + ';' + Decimal(90 + PcToAnsiColor[foreground])
    else
      sgr := sgr + ';' + Decimal(30 + PcToAnsiColor[foreground]);
    sgr := sgr + ';' + Decimal(40 + PcToAnsiColor[background]);
    if (attribute and $80) <> 0 then
      sgr := sgr + ';5';
  end
  else if (foreground = 0) and (background = 0) then
    sgr := sgr + ';8'
  else
  begin
    if (attribute and $08) <> 0 then
      sgr := sgr + ';1';
    if background = 7 then
      sgr := sgr + ';7';
    if (attribute and $80) <> 0 then
      sgr := sgr + ';5';
  end;
  AttributeSgr := sgr + 'm';
end;

{ The variable's value, or empty when it is not set. }
function EnvironmentValue(const name: string): string;
var
  terminated, found: string;
  value: PChar;
begin
  terminated := name + #0;
  value := fpGetEnv(@terminated[1]);
  found := '';
  if value <> nil then
    while (value^ <> #0) and (System.Length(found) < 255) do
    begin
      found := found + value^;
      Inc(value);
    end;
  EnvironmentValue := found;
end;

function TerminalIsMonochrome: boolean;
var
  terminal: string;
begin
  terminal := EnvironmentValue('TERM');
  TerminalIsMonochrome := (EnvironmentValue('NO_COLOR') <> '') or (terminal = '') or
    (terminal = 'dumb');
end;

procedure hiddencursor;
begin
  SendText(Escape + '[?25l');
end;

procedure normalcursor;
begin
  SendText(Escape + '[?25h');
end;

procedure clrscr;
begin
  SendText(Escape + '[0m' + Escape + '[H' + Escape + '[2J');
end;

procedure normvideo;
begin
  SendText(Escape + '[0m');
end;

function CursorPosition(row, column: byte): string;
begin
  CursorPosition := Escape + '[' + Decimal(row) + ';' + Decimal(column) + 'H';
end;

{ A cell holds a character; a control byte would move the terminal's cursor
  instead and shift everything after it. }
function CellCharacter(character: char): char;
begin
  if (character < ' ') or (character = #127) then
    CellCharacter := ' '
  else
    CellCharacter := character;
end;

procedure fastwrite(text: string; row, column, attribute: byte);
var
  sequence: TSequence;
  index: integer;
begin
  if (System.Length(text) = 0) or (row < 1) or (row > ScreenRows) or (column < 1) or
    (column > ScreenColumns) then
    exit;
  sequence.Length := 0;
  Append(sequence, Escape + '7');
  Append(sequence, CursorPosition(row, column));
  Append(sequence, AttributeSgr(attribute));
  { Text past column 80 goes on at column 1 of the next row, as on a PC
    screen; every row is positioned by hand, since terminals wrap each in
    their own way, and the last cell must never make the screen scroll. }
  index := 1;
  while (index <= System.Length(text)) and ((column <= ScreenColumns) or (row < ScreenRows)) do
  begin
    if column > ScreenColumns then
    begin
      Inc(row);
      column := 1;
      Append(sequence, CursorPosition(row, column));
    end;
    Append(sequence, CellCharacter(text[index]));
    Inc(column);
    Inc(index);
  end;
  Append(sequence, Escape + '[0m');
  Append(sequence, Escape + '8');
  Send(sequence);
end;

begin
  Monochrome := TerminalIsMonochrome;
end.

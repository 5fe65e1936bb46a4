{ The screen operations that the programs velk writes call, for Free Pascal
  on an ANSI terminal. A PC video attribute is shown with exactly the SGR
  sequence that velk itself uses for it, so a converted screen looks the
  same in velk's sample and in the program.

  Compile a generated program with:

    fpc -Mtp -Fu<folder of this file> -FU. MENU.TP

  -FU. puts the compiled unit beside the program: this file's own folder,
  where it is installed, is usually not writable.

  Each byte shows as its code page 437 glyph, as on a PC screen: in UTF-8
  when the locale names it (the first of LC_ALL, LC_CTYPE and LANG that is
  set and not empty), otherwise as a one-cell ASCII stand-in. Ctrl-C,
  Ctrl-\, SIGTERM or SIGHUP give the cursor and the default colours back
  before the program ends as the signal ends it.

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

  { The code page 437 chart, row by row as it is printed: row n holds the
    characters 10h*n to 10h*n+0Fh in UTF-8. 00h is a blank, 01h-1Fh and 7Fh
    are the glyphs the PC font has for the control codes, FFh is a no-break
    space. velk's console/code_page_437.cpp holds the same chart. }
  GlyphChart: array[0..15] of string = (
    ' ☺☻♥♦♣♠•◘○◙♂♀♪♫☼',
    '►◄↕‼¶§▬↨↑↓→←∟↔▲▼',
    ' !"#$%&''()*+,-./',
    '0123456789:;<=>?',
    '@ABCDEFGHIJKLMNO',
    'PQRSTUVWXYZ[\]^_',
    '`abcdefghijklmno',
    'pqrstuvwxyz{|}~⌂',
    'ÇüéâäàåçêëèïîìÄÅ',
    'ÉæÆôöòûùÿÖÜ¢£¥₧ƒ',
    'áíóúñÑªº¿⌐¬½¼¡«»',
    '░▒▓│┤╡╢╖╕╣║╗╝╜╛┐',
    '└┴┬├─┼╞╟╚╔╩╦╠═╬╧',
    '╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀',
    'αßΓπΣσµτΦΘΩδ∞φε∩',
    '≡±≥≤⌠⌡÷≈°∙·√ⁿ²■'#$C2#$A0);

  { The same chart for a terminal without UTF-8: a box's corners and joints
    as +, its lines as - or = (double) and |, shades and blocks as #, a
    letter without its accent. Plain ASCII, not the VT100 line-drawing set,
    which a program killed halfway would leave switched on. }
  StandInChart: array[0..15] of string[16] = (
    ' oo*****#o#mfdd*',
    '><|!PS-|^v><L-^v',
    ' !"#$%&''()*+,-./',
    '0123456789:;<=>?',
    '@ABCDEFGHIJKLMNO',
    'PQRSTUVWXYZ[\]^_',
    '`abcdefghijklmno',
    'pqrstuvwxyz{|}~^',
    'CueaaaaceeeiiiAA',
    'EaAooouuyOUcLYPf',
    'aiounNao?--//!<>',
    '###|++++++|+++++',
    '++++-++++++++=++',
    '+++++++++++#####',
    'aBGpSsutFOOd8fen',
    '=+><()/~o..vn2# ');

  { What the terminal is given back when a signal ends the program: the
    default colours and a visible cursor. }
  RestoreLength = 10;
  RestoreBytes: array[1..RestoreLength] of char =
    (#27, '[', '0', 'm', #27, '[', '?', '2', '5', 'h');

  { The signals that end a program while it waits for Enter. }
  EndingSignals: array[1..4] of longint = (SIGINT, SIGQUIT, SIGTERM, SIGHUP);

type
  { One screen operation, gathered so that it reaches the terminal in a
    single write and never interleaved with anything else. }
  TSequence = record
    Length: integer;
    Bytes: array[1..1024] of char;
  end;

var
  Monochrome: boolean;
  Utf8Terminal: boolean;
  { Each byte's UTF-8 glyph, cut out of GlyphChart once. }
  Glyphs: array[0..255] of string[4];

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
    result := fpWrite(1, PChar(@sequence.Bytes[written + 1]), sequence.Length - written);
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

{ Whether a locale name such as en_US.UTF-8, C.utf8 or de_DE.UTF-8@euro
  names the UTF-8 charset: the part between the dot and the @, or the
  whole name when it has no dot, in any case. }
function NamesUtf8(const locale: string): boolean;
var
  charset: string;
  index: integer;
begin
  charset := locale;
  index := Pos('.', charset);
  if index > 0 then
    Delete(charset, 1, index);
  index := Pos('@', charset);
  if index > 0 then
    charset := Copy(charset, 1, index - 1);
  for index := 1 to System.Length(charset) do
    charset[index] := UpCase(charset[index]);
  NamesUtf8 := (charset = 'UTF-8') or (charset = 'UTF8');
end;

{ The first of LC_ALL, LC_CTYPE and LANG that is set and not empty
  decides; none of them means a terminal that shows ASCII only. }
function LocaleIsUtf8: boolean;
var
  locale: string;
begin
  locale := EnvironmentValue('LC_ALL');
  if locale = '' then
    locale := EnvironmentValue('LC_CTYPE');
  if locale = '' then
    locale := EnvironmentValue('LANG');
  LocaleIsUtf8 := NamesUtf8(locale);
end;

procedure CutGlyphsOutOfTheChart;
var
  row, start, finish, code: integer;
begin
  code := 0;
  for row := 0 to 15 do
  begin
    start := 1;
    while start <= System.Length(GlyphChart[row]) do
    begin
      finish := start + 1;
      while (finish <= System.Length(GlyphChart[row])) and
        ((Ord(GlyphChart[row][finish]) and $C0) = $80) do
        Inc(finish);
      Glyphs[code] := Copy(GlyphChart[row], start, finish - start);
      Inc(code);
      start := finish;
    end;
  end;
end;

{ What a cell holding the byte sends: never a control byte, which the
  terminal would act on, nor a lone byte of 80h-FFh, which it would take
  as part of a character of its own; always one character of one cell. }
function CellGlyph(character: char): string;
begin
  if Utf8Terminal then
    CellGlyph := Glyphs[Ord(character)]
  else
    CellGlyph := StandInChart[Ord(character) shr 4][(Ord(character) and 15) + 1];
end;

{ Runs in the signal's handler, so it only makes system calls: the
  terminal's look back, then the signal's own end, with the default action
  and the signal no longer blocked. }
procedure EndBySignal(signal: longint; info: PSigInfo; context: PSigContext); cdecl;
var
  action: SigActionRec;
  signals: TSigSet;
begin
  fpWrite(1, PChar(@RestoreBytes[1]), RestoreLength);
  FillChar(action, SizeOf(action), 0);
  action.sa_handler := SigActionHandler(SIG_DFL);
  fpSigAction(signal, @action, nil);
  fpSigEmptySet(signals);
  fpSigAddSet(signals, signal);
  fpSigProcMask(SIG_UNBLOCK, @signals, nil);
  fpKill(fpGetPid, signal);
end;

{ A signal the program was started with ignored (nohup, a background job)
  stays ignored. }
procedure CatchEndingSignals;
var
  index: integer;
  action, previous: SigActionRec;
begin
  FillChar(action, SizeOf(action), 0);
  action.sa_handler := EndBySignal;
  action.sa_flags := SA_SIGINFO;
  for index := Low(EndingSignals) to High(EndingSignals) do
    if fpSigAction(EndingSignals[index], nil, @previous) = 0 then
      if @previous.sa_handler <> Pointer(SIG_IGN) then
        fpSigAction(EndingSignals[index], @action, nil);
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
    Append(sequence, CellGlyph(text[index]));
    Inc(column);
    Inc(index);
  end;
  Append(sequence, Escape + '[0m');
  Append(sequence, Escape + '8');
  Send(sequence);
end;

begin
  Monochrome := TerminalIsMonochrome;
  Utf8Terminal := LocaleIsUtf8;
  CutGlyphsOutOfTheChart;
  CatchEndingSignals;
end.
